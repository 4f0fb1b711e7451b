// Floating-point canvas, noise and shape helpers behind every scene picture.
#include "tools/scenegen/Paint.h"

#include <algorithm>
#include <cmath>

namespace scenegen {

Col mix(Col a, Col b, double t) { return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t)}; }

// Each byte is divided by 255, so 0xFF0000 becomes {1, 0, 0} and 0x000000 the default black.
Col hex(std::uint32_t rgb) { return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0}; }

// The weights add up to 1, so a grey {v, v, v} keeps luma v.
double luma(Col c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Hermite ease between the edges: x at or below e0 gives 0, at or above e1 gives 1, and the
// midpoint gives 0.5. Swapping the edges, as makeHall does, makes it fall instead of rise.
double smoothstep(double e0, double e1, double x) {
    double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Finds the first stop at or past t and eases between it and the one before. For stops (0,A),
// (0.5,B), (1,C) and t=0.25, span is 0.5, f is 0.5, and the eased weight is 0.5, so the result is
// halfway between A and B. An empty list gives black, and t past either end gives that end's
// colour.
Col gradient(const Stops& stops, double t) {
    if (stops.empty()) return {};
    if (t <= stops.front().first) return stops.front().second;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            double span = stops[i].first - stops[i - 1].first;
            // Two stops at the same position give span 0; f=1 then picks the later colour, making
            // a hard edge.
            double f = span > 0 ? (t - stops[i - 1].first) / span : 1.0;
            return mix(stops[i - 1].second, stops[i].second, smoothstep(0.0, 1.0, f));
        }
    }
    return stops.back().second;
}

// ---- noise

double Noise::lattice(int x, int y) const {
    // Mixes seed, x and y into 32 bits with multiplies, a rotate and xor-shifts, so neighbouring
    // corners get unrelated values.
    std::uint32_t h = seed_ * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Keeps the top 24 bits and divides by 2^24-1, so the result lies in 0..1 inclusive.
    return (h >> 8) / 16777215.0;
}

double Noise::value(double x, double y) const {
    // Uses floor instead of a cast so negative coordinates land in the cell to their left and tx,
    // ty stay in [0,1).
    double fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = x - fx, ty = y - fy;
    // Quintic fade: no visible lattice creases even when the noise is stretched.
    tx = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
    ty = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    double a = lattice(ix, iy), b = lattice(ix + 1, iy);
    double c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
    // Bilinear blend of the four corner values with the faded weights. The result stays inside the
    // range of those corners and so within 0..1.
    return lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
}

double Noise::fbm(double x, double y, int octaves, double gain) const {
    double sum = 0, amp = 1, norm = 0, freq = 1;
    for (int i = 0; i < octaves; ++i) {
        // Each octave is shifted so the lattice corners never line up at the origin.
        sum += amp * value(x * freq + i * 17.31, y * freq - i * 9.73);
        norm += amp;
        amp *= gain;
        freq *= 2.03;
    }
    return sum / norm;
}

double Noise::ridged(double x, double y, int octaves) const {
    double sum = 0, amp = 1, norm = 0, freq = 1;
    for (int i = 0; i < octaves; ++i) {
        // Folds the noise so v is 1 where the noise is 0.5 and 0 at its extremes. Squaring v below
        // narrows those peaks into creases.
        double v = 1.0 - std::fabs(2.0 * value(x * freq + i * 31.7, y * freq + i * 5.3) - 1.0);
        sum += amp * v * v;
        norm += amp;
        amp *= 0.5;
        freq *= 2.1;
    }
    return sum / norm;
}

// The factor runs from 1-amount to 1+amount. With amount 0.12 a colour is scaled between 0.88 and
// 1.12, so channels can exceed 1 until toRaster clamps them.
Col grain(Col c, const Noise& n, double x, double y, double scale, double amount) {
    return c * (1.0 - amount + 2.0 * amount * n.fbm(x / scale, y / scale, 3));
}

// ---- canvas

Canvas::Canvas(int width, int height, Col fill)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

// Pixels are stored row by row; reading outside the canvas gives black rather than failing.
Col Canvas::get(int x, int y) const {
    if (!inside(x, y)) return {};
    return px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Canvas::set(int x, int y, Col c) {
    if (!inside(x, y)) return;
    px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = c;
}

// Alpha above 1 counts as 1. Zero or negative alpha and out-of-range pixels leave the canvas
// untouched.
void Canvas::blend(int x, int y, Col c, double alpha) {
    if (!inside(x, y) || alpha <= 0) return;
    set(x, y, mix(get(x, y), c, std::min(alpha, 1.0)));
}

// The shader receives each pixel's current colour, so a paint pass can build on the layers painted
// before it.
void Canvas::paint(const std::function<Col(int, int, Col)>& shader) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) set(x, y, shader(x, y, get(x, y)));
}

void Canvas::verticalGradient(const Stops& stops) {
    for (int y = 0; y < height_; ++y) {
        // Samples each row at its centre, so row 0 of a 600-row canvas uses t = 0.5/600.
        Col c = gradient(stops, (y + 0.5) / height_);
        for (int x = 0; x < width_; ++x) set(x, y, c);
    }
}

namespace {
// Share of a pixel row [y, y+1) lying below an edge at height e, averaged over four sub-columns.
double coverBelow(const double* e, int y) {
    double sum = 0;
    // Each term is the part of the row below one edge sample. For e = 10.25 and y = 10, the term
    // is 0.75.
    for (int i = 0; i < 4; ++i) sum += clamp01(y + 1.0 - e[i]);
    return sum / 4.0;
}
}  // namespace

void Canvas::fillBelow(const std::function<double(double)>& ridge, const std::function<Col(int, int, double)>& colour,
                       double alpha) {
    // Samples the ridge at four points across each column. Coverage is averaged over them, which
    // anti-aliases steep and shallow edges alike.
    for (int x = 0; x < width_; ++x) {
        double e[4];
        for (int i = 0; i < 4; ++i) e[i] = ridge(x + 0.125 + 0.25 * i);
        double top = std::min({e[0], e[1], e[2], e[3]});
        double mid = (e[0] + e[1] + e[2] + e[3]) / 4.0;
        // Rows above the highest sample can have no coverage, so the scan starts at the floor of
        // that sample.
        for (int y = std::max(0, static_cast<int>(std::floor(top))); y < height_; ++y) {
            double cover = coverBelow(e, y);
            if (cover <= 0) continue;
            // depth is the distance from the pixel centre down to the mean ridge height. It is
            // positive below the ridge.
            blend(x, y, colour(x, y, y + 0.5 - mid), alpha * cover);
        }
    }
}

void Canvas::fillAbove(const std::function<double(double)>& edge, const std::function<Col(int, int, double)>& colour,
                       double alpha) {
    for (int x = 0; x < width_; ++x) {
        double e[4];
        for (int i = 0; i < 4; ++i) e[i] = edge(x + 0.125 + 0.25 * i);
        double bottom = std::max({e[0], e[1], e[2], e[3]});
        double mid = (e[0] + e[1] + e[2] + e[3]) / 4.0;
        // Rows below the lowest edge sample are fully uncovered, so the scan stops at the ceiling
        // of that sample, capped to the canvas.
        int last = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)));
        for (int y = 0; y <= last; ++y) {
            // The covered part is what lies above the edge, so it is the complement of the below
            // share.
            double cover = 1.0 - coverBelow(e, y);
            if (cover <= 0) continue;
            blend(x, y, colour(x, y, mid - (y + 0.5)), alpha * cover);
        }
    }
}

void Canvas::glow(double cx, double cy, double radius, Col c, double strength) {
    int x0 = std::max(0, static_cast<int>(cx - radius)), x1 = std::min(width_ - 1, static_cast<int>(cx + radius) + 1);
    int y0 = std::max(0, static_cast<int>(cy - radius)), y1 = std::min(height_ - 1, static_cast<int>(cy + radius) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The distance is measured from the pixel centre and expressed as a fraction of the
            // radius.
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
            if (d >= 1) continue;
            double t = 1 - d;
            // The falloff is quadratic: halfway out, d=0.5, gives a quarter of strength.
            blend(x, y, c, strength * t * t);
        }
}

void Canvas::disc(double cx, double cy, double r, Col c, double alpha) { ellipse(cx, cy, r, r, c, alpha); }

void Canvas::ellipse(double cx, double cy, double rx, double ry, Col c, double alpha) {
    int x0 = std::max(0, static_cast<int>(cx - rx - 1)), x1 = std::min(width_ - 1, static_cast<int>(cx + rx + 1));
    int y0 = std::max(0, static_cast<int>(cy - ry - 1)), y1 = std::min(height_ - 1, static_cast<int>(cy + ry + 1));
    double rmin = std::min(rx, ry);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Treats the ellipse as a circle in scaled coordinates. Multiplying by the smaller
            // radius turns the outline distance into an approximate pixel distance.
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            double d = (std::sqrt(dx * dx + dy * dy) - 1.0) * rmin;
            // This gives a one-pixel ramp: a centre on the outline gets 0.5, and one half a pixel
            // inside gets full coverage.
            double cover = clamp01(0.5 - d);
            if (cover > 0) blend(x, y, c, alpha * cover);
        }
}

void Canvas::polygon(const std::vector<Pt>& pts, Col c, double alpha) {
    if (pts.size() < 3) return;
    double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Pt& p : pts) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    auto insidePoly = [&pts](double px, double py) {
        bool in = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Pt &a = pts[i], &b = pts[j];
            // Even-odd ray test. Each edge crossing the horizontal line through the point, right
            // of it, toggles the result. The first condition ensures a.y differs from b.y before
            // the division.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(width_ - 1, static_cast<int>(maxX));
    int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(height_ - 1, static_cast<int>(maxY));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += insidePoly(x + 0.125 + 0.25 * sx, y + 0.125 + 0.25 * sy);
            // Uses sixteen subsamples per pixel. Eight hits, for example, blend at half alpha.
            if (hits) blend(x, y, c, alpha * hits / 16.0);
        }
}

void Canvas::rect(double x0, double y0, double x1, double y1, Col c, double alpha) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0))), ix1 = std::min(width_ - 1, static_cast<int>(x1));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0))), iy1 = std::min(height_ - 1, static_cast<int>(y1));
    for (int y = iy0; y <= iy1; ++y) {
        // The overlap of the pixel's span with the rectangle's span on each axis. For x0 = 10.3,
        // pixel 10 gets 0.7, and the product of the two axes is the coverage.
        double cy = clamp01(std::min(y + 1.0, y1) - std::max(static_cast<double>(y), y0));
        for (int x = ix0; x <= ix1; ++x) {
            double cx = clamp01(std::min(x + 1.0, x1) - std::max(static_cast<double>(x), x0));
            if (cx * cy > 0) blend(x, y, c, alpha * cx * cy);
        }
    }
}

void Canvas::stroke(Pt a, Pt b, double width, Col c, double alpha) {
    double r = width / 2;
    int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - r - 1));
    int x1 = std::min(width_ - 1, static_cast<int>(std::max(a.x, b.x) + r + 1));
    int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - r - 1));
    int y1 = std::min(height_ - 1, static_cast<int>(std::max(a.y, b.y) + r + 1));
    double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
            // Projects the pixel centre onto the segment, clamped to its ends, which rounds the
            // caps. A zero-length segment draws a disc at a.
            double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
            double d = std::hypot(px - t * vx, py - t * vy);
            double cover = clamp01(r - d + 0.5);
            if (cover > 0) blend(x, y, c, alpha * cover);
        }
}

void Canvas::calm(double desaturate, double flatten, double pivot, double ceiling) {
    // Values up to the knee pass through unchanged. Values above it are compressed by tanh toward
    // ceiling without ever reaching it, and the slope is continuous at the knee. With ceiling 0.9,
    // an input of 0.9 becomes 0.78 + 0.12 × tanh(1), about 0.871.
    double knee = ceiling - 0.12;
    auto soft = [&](double v) {
        if (v <= knee) return v;
        return knee + (ceiling - knee) * std::tanh((v - knee) / (ceiling - knee));
    };
    for (Col& c : px_) {
        double l = luma(c);
        Col grey{l, l, l};
        // The order matters: desaturate first, then pull toward pivot, then soft-clip each
        // channel.
        c = mix(c, grey, desaturate);
        c = mix(c, Col{pivot, pivot, pivot}, flatten);
        c = {soft(c.r), soft(c.g), soft(c.b)};
    }
}

tools::Raster Canvas::toRaster() const {
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    tools::Raster out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Col c = get(x, y);
            // The 4×4 threshold shifts each value by between -0.47 and +0.47 of one 8-bit step
            // before rounding. For example, 0.5 (127.5) becomes 127 or 128 depending on the
            // pixel's place in the pattern, which repeats every four pixels.
            double d = (kBayer[y & 3][x & 3] + 0.5) / 16.0 - 0.5;
            auto q = [d](double v) {
                // Rounds and clamps to 0..255, so over-bright or negative channels saturate
                // instead of wrapping.
                return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0 + d), 0L, 255L));
            };
            out.set(x, y, {q(c.r), q(c.g), q(c.b)});
        }
    return out;
}

}  // namespace scenegen
