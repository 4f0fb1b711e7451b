// TrueType text through FreeType, with the font file found by family name through fontconfig.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "shared/Picture.h"

namespace trivok {

struct GlyphBitmap;

// Fonts by family name and pixel size; faces and rendered glyphs are cached.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The em size in pixels of a point size on a 96 DPI screen, rounded as the screen fonts do.
    static int emPixels(int points) { return (points * 96 + 36) / 72; }

    // Draws code points with the top of the text cell at y into a 0x00RRGGBB buffer, blending the
    // glyphs' coverage over what is there. Returns the advance width in pixels.
    int draw(std::u32string_view text, const std::string& family, int points, Color color, int x, int y,
             Color* pixels, int width, int height);
    int measure(std::u32string_view text, const std::string& family, int points);

    // The file fontconfig chose for a family ("" when there is none). The first question reads
    // fontconfig's whole configuration (tens of milliseconds); the answer is kept for the run, so a
    // program may ask early on another thread and find it known when it first draws text.
    static std::string fontFile(const std::string& family);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace trivok
