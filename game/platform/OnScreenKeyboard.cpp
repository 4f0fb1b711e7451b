// The on-screen keyboard's grid, cursor and drawing.
#include "game/platform/OnScreenKeyboard.h"

#include <array>
#include <string_view>

namespace trivok {
namespace {

// The character keys row by row, Windows-1252; the last row ends in space, delete and OK, two
// columns each.
constexpr std::array<std::string_view, OnScreenKeyboard::kRows> kCharacters = {
    "ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "abcdefghijklm", "nopqrstuvwxyz", "0123456789-._", "\xC4\xD6\xDC\xE4\xF6\xFC\xDF",
};
// The space, delete and OK keys each cover two columns. Only the last row is short enough to hold
// them: its 7 characters are followed by space in columns 7–8, delete in 9–10 and OK in 11–12.
constexpr int kWideSpan = 2;

}  // namespace

OnScreenKeyboard::OnScreenKeyboard(std::string space, std::string erase, std::string ok)
    : space_(std::move(space)), erase_(std::move(erase)), ok_(std::move(ok)) {}

// A column past the row's characters maps onto the wide keys. On the last row (n = 7), column 10
// gives wide = (10 - 7) / 2 = 1 and first = 9, which is delete. Columns 11 and 12 give OK. The
// returned first column lets callers treat both columns of a wide key as one key.
OnScreenKeyboard::Cell OnScreenKeyboard::cellAt(int row, int column) const {
    const std::string_view chars = kCharacters[static_cast<std::size_t>(row)];
    const int n = static_cast<int>(chars.size());
    if (column < n) {
        const char c = chars[static_cast<std::size_t>(column)];
        return {column, 1, {Action::Type, c}, std::string(1, c)};
    }
    const int wide = (column - n) / kWideSpan;
    const int first = n + wide * kWideSpan;
    if (wide == 0) return {first, kWideSpan, {Action::Type, ' '}, space_};
    if (wide == 1) return {first, kWideSpan, {Action::Delete, 0}, erase_};
    return {first, kWideSpan, {Action::Ok, 0}, ok_};
}

OnScreenKeyboard::Press OnScreenKeyboard::current() const { return cellAt(row_, col_).press; }

// Up and Down keep col_ unchanged, so the cursor can land in the second column of a wide key;
// cellAt still resolves that to the wide key. Rows wrap with the modulo. Moving Right from OK
// (first 11, span 2) gives 13 % 13 = 0, the start of the row.
std::optional<OnScreenKeyboard::Press> OnScreenKeyboard::key(KeyCode key) {
    const Cell cell = cellAt(row_, col_);
    switch (key) {
        case vk::Up: row_ = (row_ + kRows - 1) % kRows; break;
        case vk::Down: row_ = (row_ + 1) % kRows; break;
        // Sideways the cursor leaves the whole key, wide or not, and stands on the next one's
        // first column.
        case vk::Left: col_ = cellAt(row_, (cell.first + kColumns - 1) % kColumns).first; break;
        case vk::Right: col_ = cellAt(row_, (cell.first + cell.span) % kColumns).first; break;
        case vk::Return:
        case vk::Space: return cell.press;
        default: break;
    }
    return std::nullopt;
}

// Before the first draw, x_ is -1, so every click misses. The pitch is 40 pixels across and 32
// down: an offset of 85 is in column 2 and on the key (85 % 40 = 5 < 36), while an offset of 77
// falls in a gap (37 ≥ 36).
std::optional<OnScreenKeyboard::Press> OnScreenKeyboard::click(int px, int py) const {
    if (x_ < 0 || px < x_ || py < y_ || px >= x_ + kWidth || py >= y_ + kHeight) return std::nullopt;
    const int column = (px - x_) / (kCellWidth + kGap), row = (py - y_) / (kCellHeight + kGap);
    // The gaps between the keys belong to none.
    if ((px - x_) % (kCellWidth + kGap) >= kCellWidth || (py - y_) % (kCellHeight + kGap) >= kCellHeight) return std::nullopt;
    return cellAt(row, column).press;
}

// Remembers where the keyboard was drawn, for click. Each row is walked key by key, jumping past
// the second column of a wide key, so a wide key is drawn once and is 2 * 40 - 4 = 76 pixels wide.
// The highlight compares first columns, so it marks the whole wide key the cursor is in.
void OnScreenKeyboard::draw(Surface& surface, int x, int y) {
    x_ = x;
    y_ = y;
    const Cell chosen = cellAt(row_, col_);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns;) {
            const Cell cell = cellAt(row, column);
            const Rect place{x + cell.first * (kCellWidth + kGap), y + row * (kCellHeight + kGap),
                             cell.span * (kCellWidth + kGap) - kGap, kCellHeight};
            look::button(surface, place, cell.caption, row == row_ && cell.first == chosen.first, false);
            column = cell.first + cell.span;
        }
}

}  // namespace trivok
