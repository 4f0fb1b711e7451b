// Vector pictures for the program icons: filled outlines with flat or gradient colours on a
// 256 x 256 design square, painted at any pixel size with anti-aliased edges and written as SVG,
// so the scalable icon and every PNG size come from the same shapes.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace icongen {

struct Pt {
    double x = 0, y = 0;
};
using Contour = std::vector<Pt>;

// A colour with straight alpha, channels 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};
Rgba hex(std::uint32_t rgb, double alpha = 1.0);  // 0xRRGGBB

// A linear gradient from `from` at p0 to `to` at p1, constant beyond both ends; flat when
// from and to are the same colour.
struct Fill {
    Rgba from, to;
    Pt p0, p1;
};
Fill flat(Rgba c);
Fill vertical(Rgba top, double y0, Rgba bottom, double y1);

// One filled area: its contours are combined by the even-odd rule (a contour inside another
// cuts a hole). Shapes are drawn only at pixel sizes from minSize to maxSize: small icons leave
// out details that would turn to mud.
struct Shape {
    std::vector<Contour> contours;
    Fill fill;
    int minSize = 0;
    int maxSize = std::numeric_limits<int>::max();
};

struct Design {
    std::string name;  // the icon's name: "trivok", "trivmaker"
    std::vector<Shape> shapes;  // back to front
};

// Outline helpers, in design units.
Contour roundedRect(double x0, double y0, double x1, double y1, double radius);
Contour ellipse(double cx, double cy, double rx, double ry);
// The heart of the game: `width` wide, its top lobes' middle at (cx, cy).
Contour heart(double cx, double cy, double width);
// The part of a contour where a x + b y >= k (a convex contour stays one piece).
Contour clip(const Contour& c, double a, double b, double k);
// The part of a contour at or below the line y.
inline Contour below(const Contour& c, double y) { return clip(c, 0, 1, y); }
Contour moved(Contour c, double dx, double dy);
// A bar of the given width from a to b, with square ends.
Contour bar(Pt a, Pt b, double width);

// A picture with straight-alpha 8-bit RGBA pixels, row by row.
struct Image {
    int size = 0;
    std::vector<std::uint8_t> rgba;
};

// Paints the design at size x size pixels: every pixel is 8 x 8 samples, so edges are smooth
// and the same at every run.
Image paint(const Design& design, int size);
// The design as an SVG document (the shapes meant for the largest size).
std::string svg(const Design& design);

// Writes an RGBA PNG without time stamps. False on any I/O error.
bool writePng(const std::string& path, const Image& image);
bool writeText(const std::string& path, const std::string& text);

}  // namespace icongen
