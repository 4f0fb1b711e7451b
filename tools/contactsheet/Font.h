// A tiny 5x7 bitmap font for captions on the contact sheet. Letters are drawn as capitals;
// characters without a glyph are drawn as a small box so a caption never silently loses them.
#pragma once
#include "tools/common/Raster.h"

#include <string>

namespace contactsheet {

inline constexpr int kGlyphWidth = 5, kGlyphHeight = 7;

// Width in pixels of text drawn at the given scale (one blank column between characters).
int textWidth(const std::string& text, int scale);
// Draws text with its top-left corner at (x, y); returns the x just after the last character.
int drawText(tools::Raster& r, int x, int y, const std::string& text, tools::Rgb colour, int scale);

}  // namespace contactsheet
