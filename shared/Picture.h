// A picture of the picture list: pixels, pattern size and colour key, and the list that finds
// pictures by name without regard to letter case.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trivok {

using Color = std::uint32_t;  // 0x00RRGGBB
constexpr Color rgb(int r, int g, int b) {
    return (static_cast<Color>(r & 0xFF) << 16) | (static_cast<Color>(g & 0xFF) << 8) | static_cast<Color>(b & 0xFF);
}

struct Picture {
    std::string name;
    int width = 0, height = 0;
    int patternWidth = 0, patternHeight = 0;  // 0: the whole picture is one pattern
    std::optional<Color> transparentColor;    // pixels of this colour are not drawn; none: opaque
    // width x height, row by row. A picture loaded from the program's data is decoded the first
    // time it is drawn, so starting the game does not wait for pictures it may never show.
    mutable std::vector<Color> pixels;
    const std::uint8_t* png = nullptr;  // the encoded picture, kept for that first use
    std::size_t pngSize = 0;

    // The stretches of each row that a draw copies (every pixel but the transparent colour's),
    // found once: drawing a tile then copies a few stretches a row instead of testing each pixel.
    struct Run {
        int start, end;  // columns, end exclusive
    };
    struct Runs {
        std::vector<Run> runs;
        std::vector<std::size_t> rowStart;  // runs of row y: rowStart[y] .. rowStart[y + 1] - 1
        Color key = 0;
        const Color* source = nullptr;  // the pixels they were found in
    };
    const Runs& OpaqueRuns() const;  // only for a picture with a transparent colour
    mutable Runs runs;

    int PatternWidth() const { return patternWidth > 0 ? patternWidth : width; }
    int PatternHeight() const { return patternHeight > 0 ? patternHeight : height; }
    // Patterns are numbered row by row: (width div pattern width) x (height div pattern height).
    int PatternCount() const;
    // The pixels, decoded now if they were not yet (a picture whose data is broken is black).
    const std::vector<Color>& Pixels() const;
    Color pixel(int x, int y) const { return Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// Raised by a lookup of a name the list does not hold; the message is "Image '<name>' not found".
class PictureNotFound : public std::runtime_error {
public:
    explicit PictureNotFound(std::string_view name);
};

class PictureList {
public:
    void add(Picture picture);
    // Finds a picture ignoring letter case; throws PictureNotFound.
    const Picture& Find(std::string_view name) const;
    const Picture* tryFind(std::string_view name) const;
    std::size_t size() const { return pictures_.size(); }
    const std::vector<std::unique_ptr<Picture>>& all() const { return pictures_; }


private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::vector<std::unique_ptr<Picture>> pictures_;  // stable addresses: sprites keep pointers
    // The first picture of each name, letter case aside: sprites look their picture up every frame.
    std::unordered_map<std::string, const Picture*, NameHash, NameEqual> byName_;
};

// The most pixels a decoded picture may have: a 4096 x 4096 picture, far beyond any picture of
// the game or a screenshot.
constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{1} << 24;
// Decodes a PNG held in memory into a picture (RGB; alpha is dropped). Returns false on bad data
// and on a picture of more than kMaxPicturePixels pixels.
bool decodePng(const std::uint8_t* data, std::size_t size, Picture& out);
// Decodes a PNG held in memory with its alpha: 4 bytes a pixel, red first (an icon's pixels).
bool decodePngRgba(const std::uint8_t* data, std::size_t size, int& width, int& height, std::vector<std::uint8_t>& rgba);
// Writes 0x00RRGGBB pixels as an RGB PNG, through a temporary file renamed over the target.
bool writePngFile(const std::string& path, int width, int height, const std::vector<Color>& pixels);

// Loads every picture the catalogue "pictures/pictures.txt" of the embedded resources names.
// Throws std::runtime_error when the catalogue itself is missing.
void loadEmbeddedPictures(PictureList& list);
// The embedded pictures, loaded on first use and shared read-only by everything in the program.
const PictureList& embeddedPictures();

}  // namespace trivok
