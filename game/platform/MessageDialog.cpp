// The game's message box: layout, keys, pointer and drawing.
#include "game/platform/MessageDialog.h"

#include <algorithm>
#include <cmath>

#include "shared/Text.h"

namespace trivok {
namespace {

// All sizes are in pixels. Every button gets at least kMinButtonWidth, and kMargin separates the
// box edge, the text block and the button row.
constexpr int kMargin = 20, kMaxTextWidth = 560, kButtonHeight = 30, kButtonGap = 12, kMinButtonWidth = 96;
constexpr int kIconSize = 32, kIconGap = 16;
// Lines beyond these are left out: the box stays on the screen whatever the text.
constexpr std::size_t kMaxLines = 18;

struct IconLook {
    Color disk;
    char glyph;
};

// MsgIcon::None gives no look, so draw reserves no icon column and the text starts at the margin.
std::optional<IconLook> iconLook(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Error: return IconLook{rgb(200, 0, 0), '!'};
        case MsgIcon::Warning: return IconLook{rgb(230, 170, 0), '!'};
        case MsgIcon::Information: return IconLook{rgb(40, 90, 200), 'i'};
        case MsgIcon::Confirmation: return IconLook{rgb(40, 90, 200), '?'};
        case MsgIcon::None: break;
    }
    return std::nullopt;
}

// Fills the disk one pixel row at a time, using each row's centre (dy + 0.5) to get its half
// width. For size 32, r is 16: the top row has sqrt(256 - 240.25) ≈ 3.97, which rounds to 4 and
// gives 8 pixels; the row just above the middle has sqrt(255.75) ≈ 16, which gives 32 pixels.
void drawDisk(Surface& surface, int x, int y, int size, Color color) {
    const int r = size / 2;
    for (int dy = -r; dy < r; ++dy) {
        const double mid = dy + 0.5;
        const int half = static_cast<int>(std::lround(std::sqrt(r * r - mid * mid)));
        surface.FillRect(x + r - half, y + r + dy, 2 * half, 1, color);
    }
}

// The first letter of a caption as the key that types it.
KeyCode firstLetter(const std::string& cp1252) { return cp1252.empty() ? 0 : vk::letter(cp1252[0]); }

}  // namespace

// Buttons are always laid out in the fixed order Yes, No, OK, Retry, Cancel, whatever the order of
// the bits. closing_ is the answer that Escape and a close request both give. Text and captions
// are converted to Windows-1252 here, once.
MessageDialog::MessageDialog(const std::string& text, MsgIcon icon, unsigned buttons, const ButtonLabels& labels)
    : text_(utf8ToCp1252(text)), icon_(icon), closing_(closeAnswer(buttons)) {
    const struct {
        unsigned bit;
        MsgAnswer answer;
        const std::string& label;
    } order[] = {{BtnYes, MsgAnswer::Yes, labels.yes},
                 {BtnNo, MsgAnswer::No, labels.no},
                 {BtnOK, MsgAnswer::OK, labels.ok},
                 {BtnRetry, MsgAnswer::Retry, labels.retry},
                 {BtnCancel, MsgAnswer::Cancel, labels.cancel}};
    for (const auto& b : order)
        if (buttons & b.bit) buttons_.push_back({b.answer, utf8ToCp1252(b.label), {}});
    // A box without buttons still needs one way out that a pad can take.
    if (buttons_.empty()) buttons_.push_back({closing_, utf8ToCp1252(labels.ok), {}});
}

// The constructor guarantees at least one button, so n is never zero in the modulo. Moves wrap
// around: with three buttons, Left from focus 0 gives (0 + 3 - 1) % 3 = 2. Tab moves forward, and
// Shift+Tab moves back.
void MessageDialog::key(KeyCode key, ShiftState shift) {
    const std::size_t n = buttons_.size();
    switch (key) {
        case vk::Left:
        case vk::Up: focus_ = (focus_ + n - 1) % n; return;
        case vk::Right:
        case vk::Down: focus_ = (focus_ + 1) % n; return;
        case vk::Tab: focus_ = (focus_ + (shift.shift ? n - 1 : 1)) % n; return;
        case vk::Return:
        case vk::Space: answer_ = buttons_[focus_].answer; return;
        case vk::Escape: answer_ = closing_; return;
        default: break;
    }
    // A letter chooses the button it begins; where two begin with it, it moves between them.
    std::vector<std::size_t> matching;
    // The key != 0 test keeps a button with an empty caption, whose first letter is 0, from
    // matching.
    for (std::size_t i = 0; i < n; ++i)
        if (key != 0 && firstLetter(buttons_[i].caption) == key) matching.push_back(i);
    // A single match answers at once. With several matches, focus moves to the next one after the
    // current focus and wraps: with matches {1, 3}, focus 1 goes to 3 and focus 3 goes back to 1.
    // A letter with no match does nothing.
    if (matching.size() == 1) answer_ = buttons_[matching[0]].answer;
    if (matching.size() > 1) {
        auto next = std::find_if(matching.begin(), matching.end(), [&](std::size_t i) { return i > focus_; });
        focus_ = next == matching.end() ? matching.front() : *next;
    }
}

// Relies on the places stored by the last draw; -1 means the point is on no button.
int MessageDialog::buttonAt(int x, int y) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].place.contains(x, y)) return static_cast<int>(i);
    return -1;
}

// Leaving the buttons clears the hover highlight but keeps the focus where it was, so Return still
// chooses the last button the pointer was on.
void MessageDialog::pointer(int x, int y) {
    hover_ = buttonAt(x, y);
    if (hover_ >= 0) focus_ = static_cast<std::size_t>(hover_);
}

void MessageDialog::click(int x, int y) {
    if (const int b = buttonAt(x, y); b >= 0) answer_ = buttons_[static_cast<std::size_t>(b)].answer;
}

// The layout is worked out again on every draw from the text and captions, and the button places
// it stores are what buttonAt, pointer and click test against.
void MessageDialog::draw(Surface& surface) {
    const TextStyle style = look::text();
    const std::optional<IconLook> icon = iconLook(icon_);
    const int iconWidth = icon ? kIconSize + kIconGap : 0;
    std::vector<std::string> lines = look::wrap(surface, text_, kMaxTextWidth - iconWidth, style);
    if (lines.size() > kMaxLines) {
        lines.resize(kMaxLines);
        lines.back() += "\x85";  // an ellipsis: the rest did not fit
    }
    int textWidth = 0;
    for (const std::string& l : lines) textWidth = std::max(textWidth, surface.TextWidth(l, style));
    int buttonWidth = kMinButtonWidth;
    // All buttons share one width: the widest caption plus 24, but never less than 96.
    for (const Button& b : buttons_) buttonWidth = std::max(buttonWidth, surface.TextWidth(b.caption, style) + 24);
    const int n = static_cast<int>(buttons_.size());
    const int buttonsWidth = n * buttonWidth + (n - 1) * kButtonGap;
    // The text block is at least as tall as the icon, so a one-line message with an icon still
    // fits the disk.
    const int textHeight = std::max(static_cast<int>(lines.size()) * look::kLineHeight, icon ? kIconSize : 0);
    // For example, with an icon, text 300 wide and two 96-wide buttons: max(48 + 300, 2 * 96 + 12)
    // + 40 = 388.
    const int width = std::max(iconWidth + textWidth, buttonsWidth) + 2 * kMargin;
    const int height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;
    // The box is centred on the surface.
    const Rect box{(surface.width() - width) / 2, (surface.height() - height) / 2, width, height};

    look::box(surface, box);
    const int top = box.y + kMargin;
    if (icon) {
        drawDisk(surface, box.x + kMargin, top, kIconSize, icon->disk);
        const TextStyle glyph = look::text(16);
        const std::string g(1, icon->glyph);
        // The glyph is centred across the disk and set 3 pixels below its top.
        surface.TextOut(box.x + kMargin + (kIconSize - surface.TextWidth(g, glyph)) / 2, top + 3, g, glyph);
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        surface.TextOut(box.x + kMargin + iconWidth, top + static_cast<int>(i) * look::kLineHeight, lines[i], style);
    // The row of buttons is centred within the box, below the text block and one margin further
    // down.
    int x = box.x + (width - buttonsWidth) / 2;
    const int y = top + textHeight + kMargin;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i].place = {x, y, buttonWidth, kButtonHeight};
        look::button(surface, buttons_[i].place, buttons_[i].caption, i == focus_, static_cast<int>(i) == hover_);
        x += buttonWidth + kButtonGap;
    }
}

}  // namespace trivok
