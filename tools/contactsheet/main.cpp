// contactsheet DATA_PICTURES_DIR OUT_PNG: lays out every picture listed in pictures.txt on one
// sheet for review. Each picture is shown at twice its size (very wide ones at half size, said in
// the caption) over a checkerboard where its colour key makes it see-through; an animated picture
// is also shown pattern by pattern, so the animation can be judged frame by frame. Pictures that
// do not exist yet are drawn as grey placeholder boxes.
#include "tools/common/Raster.h"
#include "tools/contactsheet/Font.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tools::Raster;
using tools::Rgb;

// One catalogue line. The picture file holds patterns frames of patternWidth by patternHeight
// placed side by side, so it should be patternWidth * patterns wide and patternHeight high.
struct Entry {
    std::string name, file;
    int patternWidth = 0, patternHeight = 0, patterns = 1;
    std::optional<Rgb> key;  // empty for opaque pictures
};

const Rgb kSheet{46, 50, 60}, kCaption{240, 240, 240}, kDetail{170, 180, 196}, kWarn{255, 110, 90};
const Rgb kCheckA{150, 176, 204}, kCheckB{170, 194, 218}, kPlaceholder{112, 112, 118};
constexpr int kWideLimit = 400;  // pictures wider than this are shown at half size

// Accepts only # followed by exactly six hex digits in either case; "#1a2b3c" builds value
// 0x1a2b3c and gives r 26, g 43, b 60. On failure out is left unchanged.
bool parseColour(const std::string& text, Rgb& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned value = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        char c = text[i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    out = {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>((value >> 8) & 0xff),
           static_cast<std::uint8_t>(value & 0xff)};
    return true;
}

// Each line needs six whitespace-separated fields: name, file, pattern width, pattern height,
// pattern count, and a key that is either the word opaque or a #rrggbb colour; further fields are
// ignored. The first bad line stops reading with an error, and entries from earlier lines stay
// appended.
bool readCatalogue(const std::string& path, std::vector<Entry>& entries) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "contactsheet: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Blank lines and lines whose first non-blank character is # are skipped. Leading blanks
        // on data lines do no harm, since stream extraction skips them.
        std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        std::istringstream fields(line);
        Entry e;
        std::string keyText;
        if (!(fields >> e.name >> e.file >> e.patternWidth >> e.patternHeight >> e.patterns >> keyText) ||
            e.patternWidth <= 0 || e.patternHeight <= 0 || e.patterns <= 0) {
            std::fprintf(stderr, "contactsheet: %s:%d: malformed line\n", path.c_str(), lineNo);
            return false;
        }
        if (keyText != "opaque") {
            Rgb k;
            if (!parseColour(keyText, k)) {
                std::fprintf(stderr, "contactsheet: %s:%d: bad transparent colour %s\n", path.c_str(), lineNo, keyText.c_str());
                return false;
            }
            e.key = k;
        }
        entries.push_back(e);
    }
    return true;
}

// Squares of 6 by 6 pixels alternate between the two blues. They are counted from the drawn area's
// corner, not the sheet's, so every picture's backdrop starts the same way.
Rgb checker(int x, int y) { return ((x / 6) + (y / 6)) % 2 ? kCheckA : kCheckB; }

// Draws the region (sx, sy, sw, sh) of src at (dx, dy), doubled (half = false) or halved.
void drawScaled(Raster& dst, int dx, int dy, const Raster& src, int sx, int sy, int sw, int sh, bool half,
                const std::optional<Rgb>& key) {
    // When doubling, each destination pixel reads source pixel (x / 2, y / 2), so every source
    // pixel becomes a 2x2 block. Key pixels show the checkerboard instead.
    if (!half) {
        for (int y = 0; y < sh * 2; ++y)
            for (int x = 0; x < sw * 2; ++x) {
                Rgb c = src.get(sx + x / 2, sy + y / 2);
                dst.set(dx + x, dy + y, key && c == *key ? checker(x, y) : c);
            }
        return;
    }
    // When halving, each output pixel averages the non-key pixels of a 2x2 source block with
    // truncating integer division. Odd region sizes round up: a width of 5 gives 3 columns, and
    // the last one averages a single source column.
    for (int y = 0; y < (sh + 1) / 2; ++y)
        for (int x = 0; x < (sw + 1) / 2; ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int yy = 0; yy < 2; ++yy)
                for (int xx = 0; xx < 2; ++xx) {
                    int px = sx + 2 * x + xx, py = sy + 2 * y + yy;
                    // Samples past the region's right or bottom edge are left out, which keeps a
                    // pattern from borrowing pixels of its neighbour in the file.
                    if (px >= sx + sw || py >= sy + sh) continue;
                    Rgb c = src.get(px, py);
                    if (key && c == *key) continue;
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++n;
                }
            // A block made only of key pixels shows the checkerboard.
            Rgb c = n ? Rgb{static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n)}
                      : checker(x, y);
            dst.set(dx + x, dy + y, c);
        }
}

void placeholder(Raster& dst, int x, int y, int w, int h) {
    dst.fillRect(x, y, w, h, kPlaceholder);
    // Bevelled edge, with the top and left lines light and the bottom and right dark. The column
    // loop runs last, so the top-right corner ends dark and the bottom-left corner light.
    for (int i = 0; i < w; ++i) {
        dst.set(x + i, y, {150, 150, 156});
        dst.set(x + i, y + h - 1, {80, 80, 86});
    }
    for (int i = 0; i < h; ++i) {
        dst.set(x, y + i, {150, 150, 156});
        dst.set(x + w - 1, y + i, {80, 80, 86});
    }
    const std::string text = "not made yet";
    // Boxes 120 or more wide get double-size text. The caption is centred and drawn only when it
    // fits with 2 pixels spare on each side and 1 above and below.
    int scale = w >= 120 ? 2 : 1;
    if (contactsheet::textWidth(text, scale) <= w - 4 && contactsheet::kGlyphHeight * scale <= h - 2)
        contactsheet::drawText(dst, x + (w - contactsheet::textWidth(text, scale)) / 2,
                               y + (h - contactsheet::kGlyphHeight * scale) / 2, text, {210, 210, 214}, scale);
}

// One picture's block on the sheet: captions, the whole picture, then its patterns one by one.
Raster cell(const Entry& e, const std::string& dir) {
    Raster picture;
    // A missing or unreadable file leaves picture as the empty 0x0 raster, so present is false and
    // placeholders are drawn instead.
    bool present = tools::readPng(dir + "/" + e.file, picture);
    const int fileW = e.patternWidth * e.patterns, fileH = e.patternHeight;
    // For example, 3 patterns of 160x40 give fileW 480, above 400, so the picture is halved and
    // shown 240 wide; a single 64x32 pattern is doubled to 128x64.
    const bool half = fileW > kWideLimit;
    auto shown = [half](int v) { return half ? (v + 1) / 2 : v * 2; };

    std::string title = e.name;
    std::string detail = std::to_string(e.patternWidth) + "x" + std::to_string(e.patternHeight);
    if (e.patterns > 1) detail += ", " + std::to_string(e.patterns) + " patterns";
    detail += half ? ", half size" : ", twice size";
    std::string warning;
    if (!present) warning = "missing: " + e.file;
    else if (picture.width() != fileW || picture.height() != fileH)
        warning = "file is " + std::to_string(picture.width()) + "x" + std::to_string(picture.height()) + ", expected " +
                  std::to_string(fileW) + "x" + std::to_string(fileH);

    const int gap = 6, pad = 8;
    int width = std::max({contactsheet::textWidth(title, 2), contactsheet::textWidth(detail, 1),
                          contactsheet::textWidth(warning, 1), shown(fileW)});
    const bool framesRow = e.patterns > 1;
    int framesWidth = framesRow ? e.patterns * shown(e.patternWidth) + (e.patterns - 1) * gap : 0;
    width = std::max(width, framesWidth);
    // Matches the drawing steps below: 14 for the scale-2 title plus 4, 7 for the detail plus 4,
    // 11 for a warning line, and the picture. The frames row adds a gap, one shown pattern, 3, and
    // a 7-pixel index.
    int height = 14 + 4 + 7 + 4 + (warning.empty() ? 0 : 11) + shown(fileH);
    if (framesRow) height += gap + shown(e.patternHeight) + 3 + 7;

    // pad surrounds the content on all four sides; the panel colour is slightly lighter than the
    // sheet.
    Raster r(width + 2 * pad, height + 2 * pad, {58, 63, 76});
    int y = pad;
    contactsheet::drawText(r, pad, y, title, kCaption, 2);
    y += 18;
    contactsheet::drawText(r, pad, y, detail, kDetail, 1);
    y += 11;
    if (!warning.empty()) {
        contactsheet::drawText(r, pad, y, warning, kWarn, 1);
        y += 11;
    }
    // A picture smaller than expected falls back to placeholders. A larger one is drawn cropped to
    // fileW by fileH from its top-left corner, with the size warning shown above.
    bool usable = present && picture.width() >= fileW && picture.height() >= fileH;
    if (usable) drawScaled(r, pad, y, picture, 0, 0, fileW, fileH, half, e.key);
    else placeholder(r, pad, y, shown(fileW), shown(fileH));
    y += shown(fileH);
    if (framesRow) {
        y += gap;
        for (int i = 0; i < e.patterns; ++i) {
            // Pattern i is read from source column i * patternWidth onward. Each slot is one shown
            // pattern wide plus the gap, and the pattern's index is centred under it.
            int x = pad + i * (shown(e.patternWidth) + gap);
            if (usable) drawScaled(r, x, y, picture, i * e.patternWidth, 0, e.patternWidth, e.patternHeight, half, e.key);
            else placeholder(r, x, y, shown(e.patternWidth), shown(e.patternHeight));
            std::string index = std::to_string(i);
            contactsheet::drawText(r, x + (shown(e.patternWidth) - contactsheet::textWidth(index, 1)) / 2,
                                   y + shown(e.patternHeight) + 3, index, kDetail, 1);
        }
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit status is 2 for wrong usage, 1 for catalogue or write errors and 0 on success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: contactsheet DATA_PICTURES_DIR OUT_PNG\n");
        return 2;
    }
    const std::string dir = argv[1], outPath = argv[2];
    std::vector<Entry> entries;
    if (!readCatalogue(dir + "/pictures.txt", entries)) return 1;
    if (entries.empty()) {
        std::fprintf(stderr, "contactsheet: the catalogue lists no pictures\n");
        return 1;
    }

    std::vector<Raster> cells;
    int widest = 0;
    for (const auto& e : entries) {
        cells.push_back(cell(e, dir));
        widest = std::max(widest, cells.back().width());
    }

    // Flow the cells into rows, left to right, in catalogue order.
    const int margin = 16, spacing = 10, header = 60;
    // At least 1600 wide and always wide enough for the widest cell plus both margins, so every
    // cell fits on a row by itself.
    const int sheetWidth = std::max(1600, widest + 2 * margin);
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    // The first row starts below the header band that holds the title and the description line.
    int x = margin, y = margin + header, rowHeight = 0;
    for (const auto& c : cells) {
        // A new row starts when the cell would cross the right margin, but never before a row's
        // first cell, so each row holds at least one cell. The next row begins spacing below the
        // tallest cell of the current one.
        if (x > margin && x + c.width() > sheetWidth - margin) {
            x = margin;
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += c.width() + spacing;
        rowHeight = std::max(rowHeight, c.height());
    }
    // The sheet ends one margin below the tallest cell of the last row.
    const int sheetHeight = y + rowHeight + margin;

    Raster sheet(sheetWidth, sheetHeight, kSheet);
    contactsheet::drawText(sheet, margin, margin, "trivok pictures", kCaption, 3);
    contactsheet::drawText(sheet, margin, margin + 30,
                           "every picture of data/pictures/pictures.txt at twice its size (wider than 400: half size), "
                           "see-through pixels on a blue checkerboard, animations also pattern by pattern",
                           kDetail, 1);
    // Cells are copied without a colour key and overwrite the sheet background wherever they lie.
    for (std::size_t i = 0; i < cells.size(); ++i) sheet.blit(cells[i], places[i].x, places[i].y);

    if (!tools::writePng(outPath, sheet)) {
        std::fprintf(stderr, "contactsheet: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("contactsheet: %zu pictures on a %dx%d sheet in %s\n", entries.size(), sheetWidth, sheetHeight,
                outPath.c_str());
    return 0;
}
