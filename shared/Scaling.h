// How the 800 x 600 play area is laid into a window or screen of any size, and the sharp filter
// that enlarges it there: whole game pixels stay crisp squares even at factors such as 1.8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/Picture.h"

namespace trivok {

// fill: the largest 4:3 picture that fits; integer: the largest whole-number zoom that fits.
enum class ScaleMode { Fill, Integer };

// The names the settings file (Skalierung=fuellen|ganzzahlig) and the command line
// (--scale fill|integer) use; nothing for any other name.
std::optional<ScaleMode> scaleModeFromSetting(std::string_view value);
std::optional<ScaleMode> scaleModeFromOption(std::string_view value);

// Where the play area lies in the output and how large it is drawn; the rest of the output is
// black border.
struct FramePlacement {
    int x = 0, y = 0, width = 0, height = 0;
    double factor = 1;  // output pixels per game pixel
    bool operator==(const FramePlacement&) const = default;
};

// The placement in an output of outWidth x outHeight pixels (the size the window really has). An
// output smaller than the play area shrinks it to fit in either mode: cutting off part of the
// level would hide what the player must see.
FramePlacement placeFrame(int outWidth, int outHeight, ScaleMode mode);

// The window's zoom at a first start (no zoom chosen yet): the largest whole zoom, 1 to 4, whose
// window takes at most two thirds of the screen's height.
int firstStartZoom(int screenHeight);

// The sharp filter: each game pixel enlarged to the next whole factor above with nearest-neighbour
// sampling, the result scaled down linearly to the output size. Only output pixels that straddle
// an edge between two game pixels are blended; every other output pixel is a copy, which tables
// of source columns and rows make cheap.
class SharpScaler {
public:
    // Prepares the tables for pictures of srcWidth x srcHeight drawn at dstWidth x dstHeight.
    void configure(int srcWidth, int srcHeight, int dstWidth, int dstHeight);
    int dstWidth() const { return static_cast<int>(columns_.size()); }
    int dstHeight() const { return static_cast<int>(rows_.size()); }

    // Scales a picture of the configured source size (0x00RRGGBB, rows of srcWidth) into dst, whose
    // rows lie dstPitch bytes apart. Between pictures of a level most rows do not change: dst is
    // taken to hold the result of the call before (until configure or forget), and only the output
    // rows of source rows that changed since are written. `written` receives them as bands
    // [first, end) of output rows.
    using Bands = std::vector<std::pair<int, int>>;
    void scale(const Color* src, void* dst, std::size_t dstPitch, Bands* written = nullptr);
    // The next scale writes every row (dst no longer holds the last result).
    void forget() { previous_.clear(); }

    // One output column or row: source pixel `from`, blended with the next one by weight/256
    // (0: a copy of `from`).
    struct Tap {
        std::uint16_t from = 0;
        std::uint16_t weight = 0;
        bool operator==(const Tap&) const = default;
    };
    // The taps of one axis: a source of srcSize pixels drawn as dstSize.
    static std::vector<Tap> taps(int srcSize, int dstSize);

private:
    // The source row scaled across, made once per source row and frame.
    const Color* scaledRow(const Color* src, int row);

    int srcWidth_ = 0, srcHeight_ = 0;
    std::vector<Tap> columns_, rows_;
    std::vector<Color> rowA_, rowB_;
    int rowAIndex_ = -1, rowBIndex_ = -1;
    std::vector<Color> previous_;          // the source picture of the call before
    std::vector<unsigned char> changed_;  // per source row: changed since then
};

}  // namespace trivok
