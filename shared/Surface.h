// The 800 x 600 drawing surface: fill, picture patterns with colour key, the waving picture draw,
// and text in a TrueType font at point sizes of a 96 DPI screen. Everything drawn can be logged.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/Picture.h"

namespace trivok {

class FontLibrary;

// One thing drawn into the surface, for the trace of a headless run.
struct DrawRecord {
    bool isText = false;
    std::string text;      // Windows-1252 bytes
    std::string picture;   // picture name
    int pattern = 0;
    int x = 0, y = 0;
    int size = 0;          // text size in points
    Color color = 0;
};

struct TextStyle {
    std::string fontName = "Arial";
    int size = 10;  // points at 96 DPI: an em of size * 96 / 72 pixels
    Color color = rgb(255, 255, 255);
};

class Surface {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    explicit Surface(int width = kWidth, int height = kHeight);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Color>& pixels() const {
        settleFill();
        return pixels_;
    }
    Color pixel(int x, int y) const { return pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]; }

    // Fills the surface with one colour. The fill is kept back until something is drawn or the
    // pixels are read, and an opaque picture drawn next (a scene's background) leaves only what it
    // does not cover to be filled: every frame starts that way, and filling all 480,000 pixels
    // only to paint over them was a quarter of a frame's work.
    void Fill(Color color);
    // Fills a rectangle with one colour, clipped to the surface.
    void FillRect(int x, int y, int width, int height, Color color);
    // Blends a rectangle toward a colour by alpha / 256 (0 leaves it, 256 fills it), clipped to
    // the surface: the picture dimmed under a dialog.
    void Shade(int x, int y, int width, int height, Color color, int alpha);
    // Draws one pattern with its top-left corner at (x, y), clipped to the surface; a pattern
    // number outside 0 .. count - 1 draws nothing.
    void DrawPattern(const Picture& picture, int pattern, int x, int y);
    // Draws one pattern with row r shifted right by trunc(amplitude * sin(2 pi (phase + r * 256 / wavelength) / 256)).
    void DrawWave(const Picture& picture, int pattern, int x, int y, int amplitude, int wavelength, int phase);
    // Writes Windows-1252 text with a transparent background; the top of the text cell is at y.
    void TextOut(int x, int y, std::string_view text, const TextStyle& style);
    // The width in pixels the text would take.
    int TextWidth(std::string_view text, const TextStyle& style);

    // While a log is set, every text and picture drawn is appended to it.
    void setDrawLog(std::vector<DrawRecord>* log) { log_ = log; }
    bool logging() const { return log_ != nullptr; }
    // Keeps a copy of the pixels drawn so far, to be put back by restorePixels in place of
    // everything drawn since.
    void keepPixels(std::vector<Color>& out) const;
    void restorePixels(const std::vector<Color>& pixels);
    // Puts back only rows first .. end - 1 of such a copy.
    void restoreRows(const std::vector<Color>& pixels, int first, int end);

private:
    // Carries out a fill kept back, over the whole surface.
    void settleFill() const;

    int width_, height_;
    mutable std::vector<Color> pixels_;
    mutable std::optional<Color> pendingFill_;
    std::vector<DrawRecord>* log_ = nullptr;
    std::unique_ptr<FontLibrary> fonts_;
};

}  // namespace trivok
