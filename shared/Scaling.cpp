// The placement of the play area in the output, and the sharp filter.
#include "shared/Scaling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "shared/Surface.h"

namespace trivok {

// Names are matched exactly, letter case included.
std::optional<ScaleMode> scaleModeFromSetting(std::string_view value) {
    if (value == "fuellen") return ScaleMode::Fill;
    if (value == "ganzzahlig") return ScaleMode::Integer;
    return std::nullopt;
}

std::optional<ScaleMode> scaleModeFromOption(std::string_view value) {
    if (value == "fill") return ScaleMode::Fill;
    if (value == "integer") return ScaleMode::Integer;
    return std::nullopt;
}

FramePlacement placeFrame(int outWidth, int outHeight, ScaleMode mode) {
    constexpr int w = Surface::kWidth, h = Surface::kHeight;
    if (outWidth <= 0 || outHeight <= 0) return {0, 0, 0, 0, 0};
    // Compared in whole numbers: 1066 x 800 must not become 1067 wide through rounding.
    const bool widthBinds = static_cast<long long>(outWidth) * h <= static_cast<long long>(outHeight) * w;
    double factor = widthBinds ? static_cast<double>(outWidth) / w : static_cast<double>(outHeight) / h;
    // Integer mode rounds the zoom down only when at least 1 fits: 1920 x 1080 gives 1.8, so it is
    // drawn at 1 as 800 x 600 at (560, 240). Below 1 it shrinks the picture as fill does.
    if (mode == ScaleMode::Integer && factor >= 1) factor = std::floor(factor);
    FramePlacement p;
    p.factor = factor;
    if (mode == ScaleMode::Integer && factor >= 1) {
        p.width = w * static_cast<int>(factor);
        p.height = h * static_cast<int>(factor);
    } else if (widthBinds) {
        p.width = outWidth;
        p.height = std::max(1, static_cast<int>(static_cast<long long>(outWidth) * h / w));
    } else {
        p.height = outHeight;
        p.width = std::max(1, static_cast<int>(static_cast<long long>(outHeight) * w / h));
    }
    p.x = (outWidth - p.width) / 2;
    p.y = (outHeight - p.height) / 2;
    return p;
}

int firstStartZoom(int screenHeight) {
    int zoom = 1;
    while (zoom < 4 && Surface::kHeight * (zoom + 1) * 3 <= screenHeight * 2) ++zoom;
    return zoom;
}

std::vector<SharpScaler::Tap> SharpScaler::taps(int srcSize, int dstSize) {
    std::vector<Tap> out(static_cast<std::size_t>(std::max(0, dstSize)));
    if (srcSize <= 0 || dstSize <= 0) return out;
    // The whole factor at or above the scale: each game pixel becomes k x k pixels first.
    const int k = std::max(1, (dstSize + srcSize - 1) / srcSize);
    const long long enlarged = static_cast<long long>(srcSize) * k;
    for (int i = 0; i < dstSize; ++i) {
        // The output pixel's centre in the enlarged picture, in 1/256 of its pixels (whole numbers,
        // so the table is the same on every machine).
        const long long centre = ((2LL * i + 1) * enlarged * 256) / (2LL * dstSize) - 128;
        // The clamp keeps the edge pixels inside the enlarged row, so `from + 1` is read only
        // where it exists.
        const long long at = std::clamp<long long>(centre, 0, (enlarged - 1) * 256);
        const long long j = at / 256;
        const long long frac = at % 256;
        const long long from = j / k;
        const long long next = std::min(j + 1, enlarged - 1) / k;
        Tap& t = out[static_cast<std::size_t>(i)];
        t.from = static_cast<std::uint16_t>(from);
        // Within one game pixel both enlarged neighbours are the same colour: a copy.
        t.weight = next == from ? 0 : static_cast<std::uint16_t>(frac);
    }
    return out;
}

void SharpScaler::configure(int srcWidth, int srcHeight, int dstWidth, int dstHeight) {
    // Unchanged sizes keep the tables and the stored picture. New sizes rebuild the tables and
    // clear the stored picture, so the next scale writes every row.
    if (srcWidth == srcWidth_ && srcHeight == srcHeight_ && dstWidth == this->dstWidth() && dstHeight == this->dstHeight())
        return;
    srcWidth_ = srcWidth;
    srcHeight_ = srcHeight;
    columns_ = taps(srcWidth, dstWidth);
    rows_ = taps(srcHeight, dstHeight);
    rowA_.assign(columns_.size(), 0);
    rowB_.assign(columns_.size(), 0);
    previous_.clear();
}

namespace {

// a and b mixed, b by weight/256; both channels pairs at once.
inline Color mix(Color a, Color b, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    // Red and blue are weighed together: keep + weight is 256, so each channel's product stays
    // clear of the other channel's bits. Weight 128 of 0x000000 and 0xFF00FF gives 0x7F007F.
    const std::uint32_t rb = (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8) & 0xFF00FF;
    const std::uint32_t g = (((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8) & 0x00FF00;
    return rb | g;
}

}  // namespace

const Color* SharpScaler::scaledRow(const Color* src, int row) {
    if (row == rowAIndex_) return rowA_.data();
    if (row == rowBIndex_) return rowB_.data();
    // Rows are asked for in rising order: the older of the two kept is no longer needed.
    const bool intoA = rowAIndex_ < rowBIndex_;
    std::vector<Color>& out = intoA ? rowA_ : rowB_;
    (intoA ? rowAIndex_ : rowBIndex_) = row;
    const Color* in = src + static_cast<std::size_t>(row) * static_cast<std::size_t>(srcWidth_);
    const std::size_t n = columns_.size();
    Color* o = out.data();
    const Tap* t = columns_.data();
    for (std::size_t x = 0; x < n; ++x) {
        const Color c = in[t[x].from];
        o[x] = t[x].weight ? mix(c, in[t[x].from + 1], t[x].weight) : c;
    }
    return o;
}

void SharpScaler::scale(const Color* src, void* dst, std::size_t dstPitch, Bands* written) {
    rowAIndex_ = rowBIndex_ = -1;
    const std::size_t width = columns_.size();
    const std::size_t srcRow = static_cast<std::size_t>(srcWidth_);
    const std::size_t srcSize = srcRow * static_cast<std::size_t>(srcHeight_);
    // A stored picture of another size (first call, after configure or after forget) marks every
    // row as changed. Otherwise only rows that differ from the stored copy are marked, and the
    // copy is brought up to date.
    const bool all = previous_.size() != srcSize;
    changed_.assign(static_cast<std::size_t>(srcHeight_), all ? 1 : 0);
    if (all) {
        previous_.assign(src, src + srcSize);
    } else {
        for (std::size_t y = 0; y < static_cast<std::size_t>(srcHeight_); ++y) {
            Color* before = previous_.data() + y * srcRow;
            if (std::memcmp(before, src + y * srcRow, srcRow * sizeof(Color)) == 0) continue;
            std::memcpy(before, src + y * srcRow, srcRow * sizeof(Color));
            changed_[y] = 1;
        }
    }
    if (written) written->clear();
    auto* out = static_cast<unsigned char*>(dst);
    for (std::size_t i = 0; i < rows_.size(); ++i, out += dstPitch) {
        const Tap& r = rows_[i];
        // A blended output row depends on both of its source rows, so it is written when either
        // one changed.
        if (!changed_[r.from] && !(r.weight && changed_[r.from + 1u])) continue;
        if (written) {
            const int row = static_cast<int>(i);
            // Consecutive rows join one band: rows 3, 4, 5 and 9 give [3, 6) and [9, 10).
            if (!written->empty() && written->back().second == row) ++written->back().second;
            else written->push_back({row, row + 1});
        }
        auto* o = reinterpret_cast<Color*>(out);
        const Color* a = scaledRow(src, r.from);
        if (!r.weight) {
            std::memcpy(o, a, width * sizeof(Color));
        } else {
            const Color* b = scaledRow(src, r.from + 1);
            for (std::size_t x = 0; x < width; ++x) o[x] = a[x] == b[x] ? a[x] : mix(a[x], b[x], r.weight);
        }
    }
}

}  // namespace trivok
