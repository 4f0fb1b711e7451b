// The TRIVOK logo: chunky slanted letters with a glossy gold-to-red face, a bevel, a deep extrusion and a light
// rim, above a small emblem of two hearts and a gem. The game shows it on black with pure white as see-through,
// so the background is pure white, no pixel of the logo is, and the outermost edge is hard (a soft edge would
// blend toward white and leave a pale fringe on the black screens).
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/scenegen/Paint.h"
#include "tools/scenegen/Scenes.h"

namespace scenegen {
namespace {

constexpr int kWidth = 303, kHeight = 195;

// ---- signed distances: negative inside, positive outside, in pixels

double sdBox(Pt p, double x0, double y0, double x1, double y1) {
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    double qx = std::fabs(p.x - cx) - (x1 - x0) / 2, qy = std::fabs(p.y - cy) - (y1 - y0) / 2;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0);
}

double sdRoundBox(Pt p, double x0, double y0, double x1, double y1, double r) {
    return sdBox(p, x0 + r, y0 + r, x1 - r, y1 - r) - r;
}

// A thick stroke between two points, cut off flat at the top and bottom of the letter.
double sdBar(Pt p, Pt a, Pt b, double thickness, double top, double bottom) {
    double vx = b.x - a.x, vy = b.y - a.y;
    double t = std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    double d = std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy) - thickness / 2;
    return std::max({d, top - p.y, p.y - bottom});
}

// Convex polygon given clockwise on screen (y down).
double sdConvex(Pt p, const std::vector<Pt>& pts) {
    double d = -1e9;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Pt a = pts[i], b = pts[(i + 1) % pts.size()];
        double ex = b.x - a.x, ey = b.y - a.y, len = std::hypot(ex, ey);
        double nx = ey / len, ny = -ex / len;  // outward for clockwise order
        d = std::max(d, (p.x - a.x) * nx + (p.y - a.y) * ny);
    }
    return d;
}

double sdRing(Pt p, Pt c, double outer, double inner) {
    double r = std::hypot(p.x - c.x, p.y - c.y);
    return std::max(r - outer, inner - r);
}

// ---- the letters, each in its own box: x from 0 to its width, y from 0 (top) to kLetterH (baseline)

constexpr double kLetterH = 84, kStroke = 17;

struct Letter {
    double width;
    std::function<double(Pt)> sd;
};

std::vector<Letter> letters() {
    const double s = kStroke, h = kLetterH;
    return {
        {48, [=](Pt p) { return std::min(sdBox(p, 0, 0, 48, s), sdBox(p, 15.5, 0, 32.5, h)); }},
        {50,
         [=](Pt p) {
             double stem = sdBox(p, 0, 0, s, h);
             double bars = std::min(sdBox(p, 0, 0, 27, s), sdBox(p, 0, 31, 27, 48));
             double bowl = std::max(sdRing(p, {26, 24}, 24, 7), 26 - p.x);
             double leg = sdBar(p, {22, 40}, {41, h}, 18, 0, h);
             return std::min({stem, bars, bowl, leg});
         }},
        {s, [=](Pt p) { return sdBox(p, 0, 0, s, h); }},
        {54,
         [=](Pt p) {
             return std::min(sdBar(p, {9, -10}, {27, h + 4}, 18, 0, h), sdBar(p, {45, -10}, {27, h + 4}, 18, 0, h));
         }},
        {50, [=](Pt p) { return std::max(sdRoundBox(p, 0, 0, 50, h, 20), -sdRoundBox(p, s, s, 50 - s, h - s, 5)); }},
        {48,
         [=](Pt p) {
             double stem = sdBox(p, 0, 0, s, h);
             double upper = sdBar(p, {12, 52}, {44, -4}, 18, 0, h);
             double lower = sdBar(p, {20, 36}, {44, h + 4}, 19, 0, h);
             return std::min({stem, upper, lower});
         }},
    };
}

// A heart with its point at the origin and its lobes above, size 1 across roughly; y runs downward.
double sdHeart(Pt p, double size) {
    double x = std::fabs(p.x / size), y = -p.y / size;
    auto len = [](double a, double b) { return std::hypot(a, b); };
    if (x + y > 1.0) return (len(x - 0.25, y - 0.75) - std::sqrt(2.0) / 4.0) * size;
    double m = 0.5 * std::max(x + y, 0.0);
    double d = std::min(len(x, y - 1.0), len(x - m, y - m));
    return d * (x > y ? 1.0 : -1.0) * size;
}

// ---- materials and layout

enum class Material { Letter, Heart, Gem, Bar };

struct Hit {
    double d;
    Material m;
};

// kScale shrinks the letter designs (drawn at 84 pixels high) to fit the picture with room for the rim.
constexpr double kGap = 4, kShear = 0.09, kScale = 0.9, kTop = 28, kEmblemY = 150;

class Logo {
public:
    Logo() : glyphs_(letters()) {
        double total = -kGap;
        for (const Letter& l : glyphs_) total += l.width + kGap;
        total *= kScale;
        // The slant pushes the tops to the right and the extrusion reaches down-right: centre what is seen.
        left_ = (kWidth - total) / 2 - kShear * kLetterH * kScale / 2 - 3;
    }

    // The emblem's hearts and gem lie in front of its bar; the letters and the bar share the back layer.
    Hit front(Pt p) const {
        const double cx = kWidth / 2.0 - 3;
        double heart = std::min(sdHeart({p.x - cx + 48, p.y - kEmblemY - 11}, 17),
                                sdHeart({p.x - cx - 48, p.y - kEmblemY - 11}, 17));
        double gem = sdConvex({p.x - cx, p.y - kEmblemY}, {{-16, -5}, {-8, -13}, {8, -13}, {16, -5}, {0, 15}});
        return gem < heart ? Hit{gem, Material::Gem} : Hit{heart, Material::Heart};
    }

    Hit back(Pt p) const {
        double ly = (p.y - kTop) / kScale;
        double lx = (p.x - left_) / kScale - (kLetterH - ly) * kShear;
        double best = 1e9, x = 0;
        for (const Letter& l : glyphs_) {
            if (lx > x - 40 && lx < x + l.width + 40) best = std::min(best, l.sd({lx - x, ly}) * kScale);
            x += l.width + kGap;
        }
        const double cx = kWidth / 2.0 - 3;
        double bar = sdRoundBox(p, cx - 92, kEmblemY - 4, cx + 92, kEmblemY + 4, 4);
        return bar < best ? Hit{bar, Material::Bar} : Hit{best, Material::Letter};
    }

    Hit shape(Pt p) const {
        Hit f = front(p), b = back(p);
        return f.d < b.d ? f : b;
    }

    // The extrusion: how far back (1..kDepth) the first copy of the logo lies that covers p, or 0 for none.
    int extrusion(Pt p) const {
        for (int k = 1; k <= kDepth; ++k)
            if (shape(shifted(p, k)).d < 0) return k;
        return 0;
    }

    Col paint(Pt p) const {
        for (const Hit& h : {front(p), back(p)}) {
            if (h.d < 0) return face(p, h);
            if (h.d < kLine) return kLineColour;
        }
        int k = extrusion(p);
        if (!k) return kLineColour;  // the dark line also runs round the extrusion
        Hit behind = shape(shifted(p, k));
        Col deep = behind.m == Material::Letter  ? hex(0xa03420)
                   : behind.m == Material::Heart ? hex(0x801420)
                   : behind.m == Material::Gem   ? hex(0x1a3c78)
                                                 : hex(0x6a3a20);
        return mix(deep, deep * 0.55, (k - 1.0) / (kDepth - 1));
    }

    // Within reach of the logo or its extrusion by distance limit.
    bool near(Pt p, double limit) const {
        for (int k = 0; k <= kDepth; ++k)
            if (shape(shifted(p, k)).d < limit) return true;
        return false;
    }

    static constexpr int kDepth = 7;
    static constexpr double kLine = 2.2, kRim = 2.3;

private:
    static Pt shifted(Pt p, int k) { return {p.x - k * 0.75, p.y - k}; }
    inline static const Col kLineColour = hex(0x34101c);

    // Bevel: the edge band lightens where it faces the light (upper left) and darkens where it faces away.
    double bevel(Pt p, const Hit& h) const {
        if (h.d < -4.5) return 0;
        auto dist = [&](Pt q) { return h.m == Material::Heart || h.m == Material::Gem ? front(q).d : back(q).d; };
        double gx = dist({p.x + 0.5, p.y}) - dist({p.x - 0.5, p.y});
        double gy = dist({p.x, p.y + 0.5}) - dist({p.x, p.y - 0.5});
        double facing = -(gx * 0.6 + gy * 0.8);  // outward normal against the light direction
        return facing * smoothstep(-4.5, -1.0, h.d);
    }

    Col face(Pt p, const Hit& h) const {
        Col c;
        switch (h.m) {
            case Material::Letter: {
                double t = (p.y - kTop) / (kLetterH * kScale);
                c = gradient({{0.0, hex(0xfff2a8)}, {0.3, hex(0xffd040)}, {0.62, hex(0xf49020)}, {1.0, hex(0xd8401c)}},
                             t);
                // A glossy band across the upper part, curving gently from letter to letter.
                double shine = 0.42 + 0.04 * std::sin(p.x / 23.0);
                if (t < shine) c = mix(c, hex(0xfffbe6), 0.3 * smoothstep(shine, shine - 0.05, t));
                break;
            }
            case Material::Heart:
                c = mix(hex(0xff7070), hex(0xc01020), clamp01((p.y - kEmblemY + 10) / 22.0));
                break;
            case Material::Gem: {
                // Facets: a flat table on top, then left, middle and right faces down to the point.
                double x = p.x - (kWidth / 2.0 - 3), y = p.y - kEmblemY;
                if (y < -5)
                    c = hex(0x9ae8ff);
                else if (x < -5 + y * 0.3)
                    c = hex(0x3aa0e0);
                else if (x > 5 - y * 0.3)
                    c = hex(0x1a5ca8);
                else
                    c = hex(0x5cc4f4);
                break;
            }
            case Material::Bar:
                c = mix(hex(0xf0c860), hex(0xb07820), clamp01((p.y - kEmblemY + 4) / 8.0));
                break;
        }
        double b = bevel(p, h);
        if (b > 0) c = mix(c, hex(0xfffbee), 0.65 * b);
        if (b < 0) c = mix(c, hex(0x5a1010), -0.45 * b);
        return c;
    }

    std::vector<Letter> glyphs_;
    double left_ = 0;
};

// Channel to 8 bits, never reaching 255: a pure white pixel in the logo would turn see-through.
std::uint8_t q8(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0), 0L, 254L)); }

// Where rims of neighbouring shapes nearly meet they can trap a few pixels of white; on the black title
// screen those would show as specks of black inside the logo, so small enclosed pockets get the rim colour.
void fillPockets(tools::Raster& img, tools::Rgb fill) {
    const tools::Rgb white{255, 255, 255};
    const int w = img.width(), h = img.height();
    std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
    for (int start = 0; start < w * h; ++start) {
        if (seen[static_cast<std::size_t>(start)] || !(img.get(start % w, start / w) == white)) continue;
        std::vector<int> pocket, stack{start};
        seen[static_cast<std::size_t>(start)] = 1;
        bool open = false;
        while (!stack.empty()) {
            int p = stack.back();
            stack.pop_back();
            pocket.push_back(p);
            int x = p % w, y = p / w;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) open = true;
            const int nx[] = {x - 1, x + 1, x, x}, ny[] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                int q = ny[k] * w + nx[k];
                if (img.inside(nx[k], ny[k]) && !seen[static_cast<std::size_t>(q)] && img.get(nx[k], ny[k]) == white) {
                    seen[static_cast<std::size_t>(q)] = 1;
                    stack.push_back(q);
                }
            }
        }
        if (!open && pocket.size() < 40)
            for (int p : pocket) img.set(p % w, p / w, fill);
    }
}

}  // namespace

tools::Raster makeLogo() {
    const Logo logo;
    const Col rim = hex(0x8cb4ff);  // a cool light rim that stands out on the black title screens
    tools::Raster out(kWidth, kHeight, {255, 255, 255});
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Pt centre{x + 0.5, y + 0.5};
            if (!logo.near(centre, Logo::kLine + Logo::kRim)) continue;
            // Inside the hard outer edge, average 4x4 samples so the inner edges are smooth.
            Col sum;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    Pt p{x + 0.125 + 0.25 * sx, y + 0.125 + 0.25 * sy};
                    sum = sum + (logo.near(p, Logo::kLine) ? logo.paint(p) : rim);
                }
            Col c = sum * (1.0 / 16);
            out.set(x, y, {q8(c.r), q8(c.g), q8(c.b)});
        }
    fillPockets(out, {q8(rim.r), q8(rim.g), q8(rim.b)});
    return out;
}

}  // namespace scenegen
