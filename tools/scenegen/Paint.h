// Painting helpers for the scene pictures: a floating-point canvas with soft blending, value noise,
// gradients, glows and anti-aliased shapes. Scenes are painted here and only quantised to 8 bits at the end.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "tools/common/Raster.h"

namespace scenegen {

// A colour with channels 0..1 (sRGB values, not linear light).
struct Col {
    double r = 0, g = 0, b = 0;
};

inline Col operator+(Col a, Col b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Col operator-(Col a, Col b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Col operator*(Col a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Col operator*(Col a, Col b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Col mix(Col a, Col b, double t);
Col hex(std::uint32_t rgb);  // 0xRRGGBB
double luma(Col c);          // perceptual brightness of the sRGB values, 0..1

double clamp01(double v);
double smoothstep(double e0, double e1, double x);
double lerp(double a, double b, double t);

// Gradient stops: position 0..1 and colour; positions must rise.
using Stops = std::vector<std::pair<double, Col>>;
Col gradient(const Stops& stops, double t);

// Value noise on an integer lattice with smooth interpolation; every seed gives its own field.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}
    double value(double x, double y) const;  // 0..1
    // Sum of octaves, normalised to 0..1.
    double fbm(double x, double y, int octaves, double gain = 0.5) const;
    // Sharp creases where the noise crosses its middle: good for rock ridges and mountain crests.
    double ridged(double x, double y, int octaves) const;

private:
    double lattice(int x, int y) const;
    std::uint32_t seed_;
};

// Multiplies a colour by a soft grain (amount 0..1) so large areas do not look like flat plastic.
Col grain(Col c, const Noise& n, double x, double y, double scale, double amount);

struct Pt {
    double x = 0, y = 0;
};

class Canvas {
public:
    Canvas(int width, int height, Col fill = {});
    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Col get(int x, int y) const;
    void set(int x, int y, Col c);
    void blend(int x, int y, Col c, double alpha);

    // Fills every pixel with a colour picked by a function of the pixel.
    void paint(const std::function<Col(int x, int y, Col under)>& shader);
    // Vertical gradient over the whole canvas, stops given as fractions of the height.
    void verticalGradient(const Stops& stops);
    // A layer of land: everything below ridge(x) gets colour(x, y, depthBelowRidge); the ridge edge is anti-aliased.
    void fillBelow(const std::function<double(double x)>& ridge,
                   const std::function<Col(int x, int y, double depth)>& colour, double alpha = 1.0);
    // The same from the top down: everything above edge(x), for hanging rock and canopies.
    void fillAbove(const std::function<double(double x)>& edge,
                   const std::function<Col(int x, int y, double depth)>& colour, double alpha = 1.0);
    // Soft light: alpha falls from strength at the centre to zero at radius.
    void glow(double cx, double cy, double radius, Col c, double strength);
    void disc(double cx, double cy, double r, Col c, double alpha = 1.0);  // anti-aliased
    void ellipse(double cx, double cy, double rx, double ry, Col c, double alpha = 1.0);
    void polygon(const std::vector<Pt>& pts, Col c, double alpha = 1.0);               // anti-aliased, even-odd
    void rect(double x0, double y0, double x1, double y1, Col c, double alpha = 1.0);  // anti-aliased edges
    // A thick line with round ends.
    void stroke(Pt a, Pt b, double width, Col c, double alpha = 1.0);

    // Calms a finished scene: pulls colours toward grey by desaturate (0..1), pulls brightness toward
    // pivot by flatten (0..1) and scales everything so the brightest pixel stays at most ceiling.
    void calm(double desaturate, double flatten, double pivot, double ceiling);

    // Quantises to 8 bits with a fixed ordered dither so gradients do not band.
    tools::Raster toRaster() const;

private:
    int width_, height_;
    std::vector<Col> px_;
};

}  // namespace scenegen
