// Drawing into the 800 x 600 surface.
#include "shared/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "shared/Font.h"
#include "shared/Text.h"

namespace trivok {

namespace {

// Pixel rows never overlap between the surface and a picture or a kept copy, so they are copied
// with memcpy: std::copy becomes memmove, which AddressSanitizer carries out a byte at a time, and
// the test build spent two thirds of a level's frame in it.
inline void copyPixels(Color* to, const Color* from, std::size_t count) { std::memcpy(to, from, count * sizeof(Color)); }

// Fills a stretch of pixels: a few by hand, the rest by copying what is filled already. The
// sanitizers check every store of a plain loop, but a memcpy only once.
inline void fillPixels(Color* to, std::size_t count, Color color) {
    // Fills by doubling: 64 pixels are set one by one, then each memcpy copies the whole filled
    // part onto the next stretch. For count 200 that is 64 by hand, then copies of 64 and 72.
    // Because n never exceeds done, source and destination never overlap.
    const std::size_t seed = std::min<std::size_t>(count, 64);
    std::fill(to, to + seed, color);
    for (std::size_t done = seed; done < count;) {
        const std::size_t n = std::min(done, count - done);
        copyPixels(to + done, to, n);
        done += n;
    }
}

}  // namespace

// Pixels start all zero and no fill is pending.
Surface::Surface(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0),
      fonts_(std::make_unique<FontLibrary>()) {}

// Defined here, not in the header, so that FontLibrary is a complete type where the unique_ptr
// deletes it.
Surface::~Surface() = default;

// Only records the colour. A second Fill before anything settles it replaces the first, so only
// the last colour is ever painted.
void Surface::Fill(Color color) { pendingFill_ = color; }

void Surface::FillRect(int x, int y, int width, int height, Color color) {
    // Clamping x1 to at least x0 turns a negative width into an empty rectangle instead of a
    // reversed one.
    const int x0 = std::clamp(x, 0, width_), x1 = std::clamp(x + width, x0, width_);
    const int y0 = std::clamp(y, 0, height_), y1 = std::clamp(y + height, y0, height_);
    // A zero-width rectangle returns without settling a pending fill. A zero-height one settles
    // it, and then no row is filled.
    if (x1 == x0) return;
    settleFill();
    for (int row = y0; row < y1; ++row)
        fillPixels(pixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + x0,
                   static_cast<std::size_t>(x1 - x0), color);
}

void Surface::Shade(int x, int y, int width, int height, Color color, int alpha) {
    const int x0 = std::clamp(x, 0, width_), x1 = std::clamp(x + width, x0, width_);
    const int y0 = std::clamp(y, 0, height_), y1 = std::clamp(y + height, y0, height_);
    // Alpha outside 0 .. 256 is clamped. Each channel is blended on its own.
    const auto a = static_cast<std::uint32_t>(std::clamp(alpha, 0, 256));
    settleFill();
    // For example, channel 200 toward 0 with alpha 64 gives (200 * 192) >> 8 = 150.
    auto blend = [a](std::uint32_t from, std::uint32_t to) { return (from * (256 - a) + to * a) >> 8; };
    for (int row = y0; row < y1; ++row) {
        Color* p = pixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
        for (int col = x0; col < x1; ++col) {
            const Color c = p[col];
            p[col] = rgb(static_cast<std::uint8_t>(blend((c >> 16) & 0xFF, (color >> 16) & 0xFF)),
                         static_cast<std::uint8_t>(blend((c >> 8) & 0xFF, (color >> 8) & 0xFF)),
                         static_cast<std::uint8_t>(blend(c & 0xFF, color & 0xFF)));
        }
    }
}

void Surface::keepPixels(std::vector<Color>& out) const {
    // Settling first makes the copy hold a pending fill as painted pixels.
    settleFill();
    out.resize(pixels_.size());
    copyPixels(out.data(), pixels_.data(), pixels_.size());
}

void Surface::restorePixels(const std::vector<Color>& pixels) {
    // A copy of another size is ignored without any change.
    if (pixels.size() != pixels_.size()) return;
    // The whole surface is overwritten, so a pending fill would only paint over the restored
    // pixels and is dropped.
    pendingFill_.reset();
    copyPixels(pixels_.data(), pixels.data(), pixels_.size());
}

void Surface::restoreRows(const std::vector<Color>& pixels, int first, int end) {
    if (pixels.size() != pixels_.size()) return;
    // Only some rows are replaced, so the fill must reach the others first.
    settleFill();
    // For first = -5 and end = 10, rows 0 .. 9 are copied, which is 10 * width pixels.
    first = std::clamp(first, 0, height_);
    end = std::clamp(end, first, height_);
    const std::size_t from = static_cast<std::size_t>(first) * static_cast<std::size_t>(width_);
    copyPixels(pixels_.data() + from, pixels.data() + from, static_cast<std::size_t>(end - first) * static_cast<std::size_t>(width_));
}

void Surface::settleFill() const {
    if (!pendingFill_) return;
    fillPixels(pixels_.data(), pixels_.size(), *pendingFill_);
    pendingFill_.reset();
}

namespace {

// Copies one row of a pattern, skipping the colour key, clipped to the destination row.
inline void copyRow(const Color* src, int count, Color* dstRow, int dstX, int dstWidth, const std::optional<Color>& key) {
    // start skips pattern columns left of the surface and end stops at its right edge. When both
    // clip everything, end <= start and nothing is copied.
    int start = std::max(0, -dstX);
    int end = std::min(count, dstWidth - dstX);
    if (key) {
        Color k = *key;
        for (int i = start; i < end; ++i)
            if (src[i] != k) dstRow[dstX + i] = src[i];
    } else if (end > start) {
        copyPixels(dstRow + dstX + start, src + start, static_cast<std::size_t>(end - start));
    }
}

}  // namespace

void Surface::DrawPattern(const Picture& picture, int pattern, int x, int y) {
    // The draw is logged before the pattern number is checked, so an out-of-range pattern is still
    // recorded.
    if (log_) log_->push_back({false, {}, picture.name, pattern, x, y, 0, 0});
    if (pattern < 0 || pattern >= picture.PatternCount()) return;
    int pw = picture.PatternWidth(), ph = picture.PatternHeight();
    // This branch applies only to a picture without a colour key, whose rectangle is fully
    // overwritten. The fill then skips the pattern's on-surface rectangle.
    if (pendingFill_ && !picture.transparentColor) {
        // An opaque pattern over a fresh fill: only the rest of the surface takes the fill colour.
        const int left = std::clamp(x, 0, width_), right = std::clamp(x + pw, 0, width_);
        const int top = std::clamp(y, 0, height_), bottom = std::clamp(y + ph, 0, height_);
        const Color c = *pendingFill_;
        pendingFill_.reset();
        for (int row = 0; row < height_; ++row) {
            Color* line = &pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_)];
            // Rows outside the pattern, or every row when the pattern lies wholly left or right of
            // the surface (left >= right), take the fill across their full width.
            if (row < top || row >= bottom || left >= right) {
                fillPixels(line, static_cast<std::size_t>(width_), c);
            } else {
                fillPixels(line, static_cast<std::size_t>(left), c);
                fillPixels(line + right, static_cast<std::size_t>(width_ - right), c);
            }
        }
    }
    // This does nothing after the branch above, because that branch already reset the fill.
    // Otherwise the whole surface is filled before a keyed pattern is drawn over it.
    settleFill();
    // Patterns are laid out row by row across the picture. With width 96 and pw 32, perRow is 3,
    // so pattern 4 starts at sx = 32, sy = ph.
    int perRow = picture.width / pw;
    int sx = (pattern % perRow) * pw, sy = (pattern / perRow) * ph;
    const std::vector<Color>& pixels = picture.Pixels();
    if (picture.transparentColor) {
        // Only the pattern's opaque stretches are copied, each clipped to the pattern and the surface.
        const Picture::Runs& runs = picture.OpaqueRuns();
        for (int r = 0; r < ph; ++r) {
            const int dy = y + r;
            if (dy < 0 || dy >= height_) continue;
            const std::size_t row = static_cast<std::size_t>(sy + r);
            const Color* src = &pixels[row * static_cast<std::size_t>(picture.width)];
            Color* dst = &pixels_[static_cast<std::size_t>(dy) * static_cast<std::size_t>(width_)];
            // rowStart[row] .. rowStart[row + 1] indexes the runs of one picture row. Run bounds
            // are picture columns, which is why they are compared with sx.
            for (std::size_t i = runs.rowStart[row]; i < runs.rowStart[row + 1]; ++i) {
                // Pattern columns sx .. sx + pw land at x .. x + pw.
                const int from = std::max({runs.runs[i].start, sx, sx - x});
                // sx + width_ - x is the first picture column that would land past the right edge.
                const int to = std::min({runs.runs[i].end, sx + pw, sx + width_ - x});
                if (from < to) copyPixels(dst + x + (from - sx), src + from, static_cast<std::size_t>(to - from));
            }
        }
        return;
    }
    // Only pictures without a colour key reach here, so copyRow gets an empty key and copies each
    // clipped row in one memcpy.
    for (int r = 0; r < ph; ++r) {
        int dy = y + r;
        if (dy < 0 || dy >= height_) continue;
        const Color* src = &pixels[static_cast<std::size_t>(sy + r) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(sx)];
        copyRow(src, pw, &pixels_[static_cast<std::size_t>(dy) * static_cast<std::size_t>(width_)], x, width_, picture.transparentColor);
    }
}

void Surface::DrawWave(const Picture& picture, int pattern, int x, int y, int amplitude, int wavelength, int phase) {
    if (log_) log_->push_back({false, {}, picture.name, pattern, x, y, 0, 0});
    // A wavelength of 0 would divide by zero below, so nothing is drawn.
    if (pattern < 0 || pattern >= picture.PatternCount() || wavelength == 0) return;
    settleFill();
    int pw = picture.PatternWidth(), ph = picture.PatternHeight();
    int perRow = picture.width / pw;
    int sx = (pattern % perRow) * pw, sy = (pattern / perRow) * ph;
    // This is integer division, so a wavelength above 256 gives step 0 and every row the same
    // shift. For a wavelength of 32, step is 8, and with phase 0 row 8 has angle pi / 2, a full
    // amplitude shift.
    int step = 256 / wavelength;
    const std::vector<Color>& pixels = picture.Pixels();
    for (int r = 0; r < ph; ++r) {
        int dy = y + r;
        if (dy < 0 || dy >= height_) continue;
        double angle = 2.0 * std::numbers::pi * (phase + step * r) / 256.0;
        // trunc rounds toward zero, so negative shifts move left by the same whole amount as
        // positive ones move right.
        int shift = static_cast<int>(std::trunc(amplitude * std::sin(angle)));
        const Color* src = &pixels[static_cast<std::size_t>(sy + r) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(sx)];
        copyRow(src, pw, &pixels_[static_cast<std::size_t>(dy) * static_cast<std::size_t>(width_)], x + shift, width_, picture.transparentColor);
    }
}

void Surface::TextOut(int x, int y, std::string_view text, const TextStyle& style) {
    if (log_) log_->push_back({true, std::string(text), {}, 0, x, y, style.size, style.color});
    std::u32string cps;
    cps.reserve(text.size());
    // Each Windows-1252 byte is exactly one code point, which is why text.size() is enough to
    // reserve.
    for (char c : text) cps += cp1252ToCodePoint(static_cast<unsigned char>(c));
    settleFill();
    fonts_->draw(cps, style.fontName, style.size, style.color, x, y, pixels_.data(), width_, height_);
}

// Measuring neither settles a pending fill nor writes to the log.
int Surface::TextWidth(std::string_view text, const TextStyle& style) {
    std::u32string cps;
    for (char c : text) cps += cp1252ToCodePoint(static_cast<unsigned char>(c));
    return fonts_->measure(cps, style.fontName, style.size);
}

}  // namespace trivok
