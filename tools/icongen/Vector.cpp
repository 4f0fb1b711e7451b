// Outline helpers, the anti-aliased even-odd painter, and the PNG and SVG writers.
#include "tools/icongen/Vector.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "tools/common/Raster.h"

namespace icongen {
namespace {

constexpr double kDesign = 256.0;  // the design square's side
constexpr int kSamples = 8;        // samples per pixel along each axis

// Exact comparison on all four channels. Fills from flat have identical ends, which is how both
// the painter and the SVG writer detect a plain colour.
bool same(const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Projects the point onto the line from p0 to p1 and clamps to 0..1, so points beyond either end
// keep that end's colour. For a vertical fill from y 16 to 180, a point at y 98 gives t = 0.5;
// coincident p0 and p1 give from.
Rgba colourAt(const Fill& f, double x, double y) {
    if (same(f.from, f.to)) return f.from;
    const double dx = f.p1.x - f.p0.x, dy = f.p1.y - f.p0.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - f.p0.x) * dx + (y - f.p0.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {mix(f.from.r, f.to.r), mix(f.from.g, f.to.g), mix(f.from.b, f.to.b), mix(f.from.a, f.to.a)};
}

// Both limits are inclusive; the SVG writer checks visibility at size 256.
bool shown(const Shape& s, int size) { return size >= s.minSize && size <= s.maxSize; }

// How many of a pixel's kSamples² samples the shape covers, pixel by pixel.
std::vector<int> coverage(const Shape& shape, int size) {
    std::vector<int> count(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    // Converts design units to samples: at size 16 each design unit is 16 * 8 / 256 = 0.5 samples,
    // and the 128 sample rows cover the 256-unit square.
    const double toSamples = size * kSamples / kDesign;
    std::vector<double> crossings;
    for (int sy = 0; sy < size * kSamples; ++sy) {
        const double y = (sy + 0.5) / toSamples;
        crossings.clear();
        for (const Contour& c : shape.contours)
            for (std::size_t i = 0; i < c.size(); ++i) {
                const Pt& a = c[i];
                const Pt& b = c[(i + 1) % c.size()];
                // Half-open test: an edge counts only when one end is at or above the row and the
                // other below it. A shared vertex is thus counted once, horizontal edges never
                // count, and b.y - a.y is never zero in the division.
                if ((a.y <= y) == (b.y <= y)) continue;
                crossings.push_back((a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) * toSamples);
            }
        // Sorted crossings from all contours of the shape are paired as enter and leave, which is
        // the even-odd rule: overlaps of two contours and nested contours both become holes.
        std::sort(crossings.begin(), crossings.end());
        int* row = count.data() + static_cast<std::size_t>(sy / kSamples) * static_cast<std::size_t>(size);
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Sample columns whose centres lie inside [x0, x1).
            const int first = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
            const int last = std::min(size * kSamples, static_cast<int>(std::ceil(crossings[i + 1] - 0.5)));
            // A pixel collects at most kSamples samples per sample row, kSamples² in all.
            for (int sx = first; sx < last; ++sx) ++row[sx / kSamples];
        }
    }
    return count;
}

std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string s = buffer;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Channels in 0..1 are clamped and rounded to bytes. The 8-byte buffer fits #rrggbb plus its
// terminator; alpha is left to the separate opacity attributes.
std::string colourText(const Rgba& c) {
    char buffer[8];
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buffer;
}

std::string stop(double offset, const Rgba& c) {
    std::string s = "<stop offset=\"" + number(offset) + "\" stop-color=\"" + colourText(c) + "\"";
    if (c.a < 1) s += " stop-opacity=\"" + number(c.a) + "\"";
    return s + "/>";
}

}  // namespace

// Channels become fractions of 255, so 0x80 in the red byte gives 128 / 255, about 0.502.
Rgba hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Fill flat(Rgba c) { return {c, c, {}, {}}; }

// Both ends share x = 0, so the colour depends only on y.
Fill vertical(Rgba top, double y0, Rgba bottom, double y1) { return {top, bottom, {0, y0}, {0, y1}}; }

// Corners run top-right, bottom-right, bottom-left, top-left with y growing downward. Each corner
// contributes kSteps + 1 points, and the straight sides are the edges from one corner's last point
// to the next corner's first.
Contour roundedRect(double x0, double y0, double x1, double y1, double radius) {
    constexpr int kSteps = 16;  // per quarter circle
    const Pt centres[4] = {{x1 - radius, y0 + radius}, {x1 - radius, y1 - radius}, {x0 + radius, y1 - radius},
                           {x0 + radius, y0 + radius}};
    Contour c;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kSteps; ++i) {
            // Corner 0 sweeps from -90 to 0 degrees, from the top of its arc to its right end;
            // each later corner starts a quarter turn further.
            const double a = (corner - 1 + static_cast<double>(i) / kSteps) * std::numbers::pi / 2;
            c.push_back({centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
        }
    return c;
}

Contour ellipse(double cx, double cy, double rx, double ry) {
    constexpr int kSteps = 96;
    Contour c;
    for (int i = 0; i < kSteps; ++i) {
        const double a = 2 * std::numbers::pi * i / kSteps;
        c.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return c;
}

Contour heart(double cx, double cy, double width) {
    // The classic heart curve, 32 units wide and about 29 high with its lobes' middle near y -5.
    constexpr int kSteps = 160;
    // k scales the 32-unit curve to the requested width; with width 128, k = 4.
    const double k = width / 32.0;
    Contour c;
    for (int i = 0; i < kSteps; ++i) {
        const double t = 2 * std::numbers::pi * i / kSteps;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        // y is negated so the heart stands upright with y growing downward. The +5 puts the dip
        // between the lobes (t = 0) exactly at (cx, cy), and the tip (t = pi) lands 22 * k below
        // it.
        c.push_back({cx + k * x, cy + k * (y + 5)});
    }
    return c;
}

// Keeps the part of a closed contour where a * x + b * y >= k, adding a point wherever an edge
// crosses the line: clip(c, 1, 0, 16) keeps x >= 16 and clip(c, 0, -1, -180) keeps y <= 180. dp
// and dq differ in sign when t is computed, so dp - dq is never zero there.
Contour clip(const Contour& c, double a, double b, double k) {
    Contour out;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Pt& p = c[i];
        const Pt& q = c[(i + 1) % c.size()];
        const double dp = a * p.x + b * p.y - k, dq = a * q.x + b * q.y - k;
        if (dp >= 0) out.push_back(p);
        if ((dp >= 0) != (dq >= 0)) {
            const double t = dp / (dp - dq);
            out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
        }
    }
    return out;
}

Contour moved(Contour c, double dx, double dy) {
    for (Pt& p : c) {
        p.x += dx;
        p.y += dy;
    }
    return c;
}

// A rectangle of the given width centred on segment a-b, its corners offset by half the width
// along the normal; bar({48, 20}, {48, 236}, 3) spans x 46.5 to 49.5.
Contour bar(Pt a, Pt b, double width) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

Image paint(const Design& design, int size) {
    const std::size_t pixels = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    // Premultiplied colour while shapes are laid over each other.
    std::vector<Rgba> canvas(pixels, Rgba{0, 0, 0, 0});
    const double full = kSamples * kSamples;
    for (const Shape& shape : design.shapes) {
        if (!shown(shape, size)) continue;
        const std::vector<int> count = coverage(shape, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x);
                if (count[i] == 0) continue;
                const double scale = kDesign / size;
                const Rgba c = colourAt(shape.fill, (x + 0.5) * scale, (y + 0.5) * scale);
                // Effective opacity is the fill's alpha times the covered fraction of samples: 32
                // of 64 at alpha 0.9 gives 0.45. Each shape is laid over what the earlier shapes
                // left, in design order.
                const double a = c.a * count[i] / full;
                Rgba& d = canvas[i];
                d = {c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a), a + d.a * (1 - a)};
            }
    }
    Image image;
    image.size = size;
    image.rgba.reserve(pixels * 4);
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    for (const Rgba& p : canvas) {
        const double a = p.a;
        // Un-premultiplies the colour for the PNG; a pixel with zero alpha has no colour to
        // recover.
        const double k = a > 0 ? 1 / a : 0;
        image.rgba.insert(image.rgba.end(), {byte(p.r * k), byte(p.g * k), byte(p.b * k), byte(a)});
        // When alpha rounds to zero the colour bytes are zeroed too, so invisible pixels always
        // read as four zeros.
        if (image.rgba.back() == 0) std::fill(image.rgba.end() - 4, image.rgba.end(), 0);
    }
    return image;
}

std::string svg(const Design& design) {
    std::string defs, body;
    int gradients = 0;
    for (const Shape& shape : design.shapes) {
        // Only shapes visible at 256, the SVG's own size, are written. Gradient ids g0, g1 and so
        // on follow shape order.
        if (!shown(shape, 256)) continue;
        std::string fill;
        const Fill& f = shape.fill;
        if (same(f.from, f.to)) {
            fill = "fill=\"" + colourText(f.from) + "\"";
            if (f.from.a < 1) fill += " fill-opacity=\"" + number(f.from.a) + "\"";
        } else {
            const std::string id = "g" + std::to_string(gradients++);
            // userSpaceOnUse puts p0 and p1 in the same 256-unit coordinates as the paths.
            defs += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" + number(f.p0.x) +
                    "\" y1=\"" + number(f.p0.y) + "\" x2=\"" + number(f.p1.x) + "\" y2=\"" + number(f.p1.y) + "\">" +
                    stop(0, f.from) + stop(1, f.to) + "</linearGradient>\n";
            fill = "fill=\"url(#" + id + ")\"";
        }
        std::string d;
        for (const Contour& c : shape.contours) {
            // Each contour becomes one closed subpath, and fill-rule evenodd matches the painter's
            // coverage rule.
            for (std::size_t i = 0; i < c.size(); ++i) d += (i == 0 ? "M" : "L") + number(c[i].x) + " " + number(c[i].y);
            d += "Z";
        }
        body += "<path " + fill + " fill-rule=\"evenodd\" d=\"" + d + "\"/>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
           "<title>" + design.name + "</title>\n<defs>\n" + defs + "</defs>\n" + body + "</svg>\n";
}

// rgba is packed 4 bytes per pixel in square rows of size pixels, the RGBA layout writePngPixels
// expects.
bool writePng(const std::string& path, const Image& image) {
    return tools::writePngPixels(path, image.size, image.size, true, image.rgba.data());
}

// Uses the same temporary-file-and-rename scheme as the PNG writer; binary mode writes the text
// bytes unchanged.
bool writeText(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !written || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace icongen
