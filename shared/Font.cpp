// FreeType rendering and fontconfig lookup behind FontLibrary.
#include "shared/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <mutex>
#include <tuple>
#include <vector>

namespace trivok {

// One rendered glyph: coverage holds rows × width alpha bytes, row by row. Left and top place the
// bitmap relative to the pen and the baseline, and advance is the pen step in whole pixels.
struct GlyphBitmap {
    int width = 0, rows = 0, left = 0, top = 0, advance = 0;
    std::vector<std::uint8_t> coverage;
};

namespace {

// fontconfig's answer does not change while the program runs; asking it once per family keeps
// start-up fast when many games are created (tests) and the configuration is read only once.
std::string resolveFontFile(const std::string& family) {
    // These are function statics, so one lock and one cache serve every FontLibrary in the
    // process. The lock is held through the whole fontconfig query, so queries never overlap.
    static std::mutex mutex;
    static std::map<std::string, std::string> cache;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(family); it != cache.end()) return it->second;
    std::string result;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
        if (pattern) {
            // Only TrueType files are asked for. The configuration's substitutions and the default
            // ones then fill in the pattern before it is matched.
            FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
            FcConfigSubstitute(config, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult res = FcResultNoMatch;
            FcPattern* match = FcFontMatch(config, pattern, &res);
            if (match) {
                FcChar8* file = nullptr;
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                    result = reinterpret_cast<const char*>(file);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
        FcConfigDestroy(config);
    }
    // A family with no match is cached as an empty name too, so it is not looked up again and
    // every later caller gets the empty string.
    cache[family] = result;
    return result;
}

struct SizedFace {
    FT_Face face = nullptr;
    int em = 0;
    int ascent = 0;  // pixels from the top of the text cell to the baseline
    std::map<char32_t, GlyphBitmap> glyphs;
};

}  // namespace

struct FontLibrary::Impl {
    FT_Library library = nullptr;
    // Entries are keyed by family and em size in pixels. An entry whose load failed keeps a null
    // face, so face() answers null at once the next time.
    std::map<std::pair<std::string, int>, SizedFace> faces;

    ~Impl() {
        for (auto& [key, sized] : faces)
            if (sized.face) FT_Done_Face(sized.face);
        if (library) FT_Done_FreeType(library);
    }

    SizedFace* face(const std::string& family, int points) {
        int em = emPixels(points);
        auto key = std::make_pair(family, em);
        if (auto it = faces.find(key); it != faces.end()) return it->second.face ? &it->second : nullptr;
        SizedFace& sized = faces[key];
        sized.em = em;
        std::string file = resolveFontFile(family);
        // The entry is made before these checks, so a missing library, an unknown family or a size
        // of zero pixels is remembered as a failure.
        if (!library || file.empty() || em <= 0) return nullptr;
        if (FT_New_Face(library, file.c_str(), 0, &sized.face) != 0) {
            sized.face = nullptr;
            return nullptr;
        }
        FT_Set_Pixel_Sizes(sized.face, 0, static_cast<FT_UInt>(em));
        // Screen fonts put the baseline the font's Windows ascent below the top of the cell.
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(sized.face, FT_SFNT_OS2));
        double upem = sized.face->units_per_EM > 0 ? sized.face->units_per_EM : 2048;
        double ascentUnits = os2 ? os2->usWinAscent : sized.face->ascender;
        // The ascent in font units is scaled to pixels and rounded. For example, a win ascent of
        // 1854 at 2048 units per em and 16 pixels gives 14.48, so 14.
        sized.ascent = static_cast<int>(std::lround(ascentUnits * em / upem));
        return &sized;
    }

    const GlyphBitmap& glyph(SizedFace& sized, char32_t cp) {
        if (auto it = sized.glyphs.find(cp); it != sized.glyphs.end()) return it->second;
        GlyphBitmap& g = sized.glyphs[cp];
        FT_UInt index = FT_Get_Char_Index(sized.face, cp);
        // A glyph that fails to load or render stays in the cache empty, with no pixels and zero
        // advance. It then takes no room and is not tried again.
        if (FT_Load_Glyph(sized.face, index, FT_LOAD_DEFAULT) != 0) return g;
        if (FT_Render_Glyph(sized.face->glyph, FT_RENDER_MODE_NORMAL) != 0) return g;
        FT_GlyphSlot slot = sized.face->glyph;
        g.width = static_cast<int>(slot->bitmap.width);
        g.rows = static_cast<int>(slot->bitmap.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        // advance.x is in 64ths of a pixel, and adding 32 before the shift rounds to the nearest
        // pixel: 650 becomes 10 and 672 becomes 11.
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows));
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.width; ++c)
                g.coverage[static_cast<std::size_t>(r) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(c)] =
                    slot->bitmap.buffer[r * slot->bitmap.pitch + c];
        return g;
    }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
    // If FreeType fails to start, the library stays null, every face() call fails, and measure and
    // draw return 0.
    if (FT_Init_FreeType(&impl_->library) != 0) impl_->library = nullptr;
}

FontLibrary::~FontLibrary() = default;

std::string FontLibrary::fontFile(const std::string& family) { return resolveFontFile(family); }

// The width is the sum of the rounded advances, with no kerning, so it equals what draw returns
// for the same text. It is 0 when no face can be had.
int FontLibrary::measure(std::u32string_view text, const std::string& family, int points) {
    SizedFace* sized = impl_->face(family, points);
    if (!sized) return 0;
    int width = 0;
    for (char32_t cp : text) width += impl_->glyph(*sized, cp).advance;
    return width;
}

int FontLibrary::draw(std::u32string_view text, const std::string& family, int points, Color color, int x, int y,
                      Color* pixels, int width, int height) {
    SizedFace* sized = impl_->face(family, points);
    if (!sized) return 0;
    int penX = x;
    // y is the top of the text cell. Each glyph's bitmap starts top pixels above the baseline, and
    // pixels outside the buffer are skipped one at a time.
    int baseline = y + sized->ascent;
    const int cr = static_cast<int>((color >> 16) & 0xFF), cg = static_cast<int>((color >> 8) & 0xFF),
              cb = static_cast<int>(color & 0xFF);
    for (char32_t cp : text) {
        const GlyphBitmap& g = impl_->glyph(*sized, cp);
        for (int r = 0; r < g.rows; ++r) {
            int py = baseline - g.top + r;
            if (py < 0 || py >= height) continue;
            for (int c = 0; c < g.width; ++c) {
                int px = penX + g.left + c;
                if (px < 0 || px >= width) continue;
                int a = g.coverage[static_cast<std::size_t>(r) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(c)];
                if (a == 0) continue;
                Color& d = pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)];
                // Full coverage writes the colour as given. Partial coverage blends each channel
                // toward it: a channel of 0 moving toward 255 at coverage 128 becomes 128.
                if (a == 255) {
                    d = color;
                    continue;
                }
                int dr = static_cast<int>((d >> 16) & 0xFF), dg = static_cast<int>((d >> 8) & 0xFF), db = static_cast<int>(d & 0xFF);
                dr += (cr - dr) * a / 255;
                dg += (cg - dg) * a / 255;
                db += (cb - db) * a / 255;
                d = rgb(dr, dg, db);
            }
        }
        penX += g.advance;
    }
    return penX - x;
}

}  // namespace trivok
