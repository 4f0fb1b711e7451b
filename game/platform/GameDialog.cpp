// The look the game's own dialogs share.
#include "game/platform/GameDialog.h"

namespace trivok::look {

TextStyle text(int size, Color color) { return TextStyle{"Arial", size, color}; }

// Shades the whole surface, so it must run before the box and text are drawn.
void dim(Surface& surface) { surface.Shade(0, 0, surface.width(), surface.height(), rgb(0, 0, 0), 150); }

// Three nested fills: a 2-pixel frame, a 1-pixel dark red line, then the box colour. For a box 100
// wide the inner fill is 94 wide, starting 3 pixels in.
void box(Surface& surface, const Rect& r) {
    surface.FillRect(r.x, r.y, r.width, r.height, kFrame);
    surface.FillRect(r.x + 2, r.y + 2, r.width - 4, r.height - 4, rgb(90, 0, 0));
    surface.FillRect(r.x + 3, r.y + 3, r.width - 6, r.height - 6, kBox);
}

// The 1-pixel edge is white when chosen and faint otherwise. The caption is centred on one line
// height: a button 30 high puts the text 6 pixels below its top.
void button(Surface& surface, const Rect& r, std::string_view caption, bool chosen, bool hovered) {
    surface.FillRect(r.x, r.y, r.width, r.height, chosen ? kText : kFaint);
    surface.FillRect(r.x + 1, r.y + 1, r.width - 2, r.height - 2, chosen ? kChosen : hovered ? kHover : kButton);
    const TextStyle style = text();
    const int w = surface.TextWidth(caption, style);
    surface.TextOut(r.x + (r.width - w) / 2, r.y + (r.height - kLineHeight) / 2 + 1, caption, style);
}

std::vector<std::string> wrap(Surface& surface, std::string_view cp1252, int width, const TextStyle& style) {
    std::vector<std::string> lines;
    auto fits = [&](const std::string& s) { return surface.TextWidth(s, style) <= width; };
    std::size_t from = 0;
    // The test is <= so that a text ending in a line break yields a last empty line, and an empty
    // text yields one empty line. Example: "a\n" gives {"a", ""}.
    while (from <= cp1252.size()) {
        std::size_t end = cp1252.find('\n', from);
        if (end == std::string_view::npos) end = cp1252.size();
        std::string_view paragraph = cp1252.substr(from, end - from);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        std::string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const std::size_t blank = paragraph.find(' ', at);
            // Two blanks in a row make an empty word, which joins as an extra space.
            const std::string word(paragraph.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at));
            at = blank == std::string_view::npos ? paragraph.size() : blank + 1;
            const std::string joined = line.empty() ? word : line + " " + word;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            if (!line.empty()) lines.push_back(line);
            line.clear();
            // A word wider than the box (a long path) is cut into pieces that fit.
            for (char c : word) {
                // The first character of a piece is always taken even if it alone is too wide, so
                // each piece holds at least one character. The last piece stays in line, so the
                // next word may join it.
                if (!line.empty() && !fits(line + c)) {
                    lines.push_back(line);
                    line.clear();
                }
                line += c;
            }
        }
        lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

}  // namespace trivok::look
