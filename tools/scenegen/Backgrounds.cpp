// The eleven level backgrounds. Each is a soft, layered landscape kept calm (muted, mid-bright, gentle contrast)
// so that the crisp, saturated sprites and tiles drawn over it stay easy to read.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/scenegen/Paint.h"
#include "tools/scenegen/Scenes.h"

namespace scenegen {
namespace {

// W and H are shorthand for the background size; every scene below builds a Canvas of exactly this
// size.
constexpr int W = kBackgroundWidth, H = kBackgroundHeight;
constexpr double kPi = std::numbers::pi;

// Noise is sampled at x / scaleX and y / scaleY, so larger scales give larger clouds, and a wide
// scaleX over a small scaleY gives flat streaks. cover moves the coverage thresholds down by 0.3 ×
// cover: cover 0 keeps 0.62 to 0.78, cover 1 gives 0.32 to 0.48. alpha scales the final coverage.
struct CloudStyle {
    double scaleX = 170, scaleY = 55;
    double cover = 0.4;  // 0 clear .. 1 overcast
    Col lit, shade;
    double alpha = 0.9;
    int octaves = 5;
};

// Soft cumulus or streaky clouds between yTop and yBottom, lit from the upper left.
void clouds(Canvas& c, const Noise& n, double yTop, double yBottom, const CloudStyle& s) {
    // Only rows inside both the band and the canvas are touched.
    int y0 = std::max(0, static_cast<int>(yTop)), y1 = std::min(c.height() - 1, static_cast<int>(yBottom));
    for (int y = y0; y <= y1; ++y) {
        // env is a sine arch, 0 at yTop and yBottom and 1 midway; subtracting (1 − env) × 0.35
        // thins the clouds towards both edges of the band, so at an edge the field drops by the
        // full 0.35.
        double env = std::sin(kPi * (y - yTop) / (yBottom - yTop));
        for (int x = 0; x < c.width(); ++x) {
            double d = n.fbm(x / s.scaleX, y / s.scaleY, s.octaves) - (1.0 - env) * 0.35;
            // With the meadow's cover of 0.45 the thresholds are 0.485 and 0.645: below the first
            // nothing is drawn, above the second the cloud is solid.
            double a = smoothstep(0.62 - 0.3 * s.cover, 0.78 - 0.3 * s.cover, d);
            if (a <= 0) continue;
            // The same field is sampled 7 px left and 9 px up, towards the light. If it is denser
            // there than here, towardLight − d is positive and light falls below 0.65, so the
            // pixel is in the cloud's own shadow; a field thinning towards the light gives a lit
            // rim.
            double towardLight = n.fbm((x - 7) / s.scaleX, (y - 9) / s.scaleY, s.octaves) - (1.0 - env) * 0.35;
            double light = clamp01(0.65 - (towardLight - d) * 9.0);
            c.blend(x, y, mix(s.shade, s.lit, light), a * s.alpha);
        }
    }
}

// Outline of a row of pine trees standing on a base line.
struct Pine {
    // x is the trunk's centre, height the tree's height above the base line, and halfWidth the
    // half-width at the base.
    double x, height, halfWidth;
};

// x advances by 0.5 to 1.5 times spacing, so trees sit about spacing apart on average. Each
// half-width is 22 to 30 percent of the tree's height. By default the row starts 20 px before the
// left edge and runs past the right one, so edge trees are cut off by the frame. The same seed
// always gives the same row.
std::vector<Pine> pineRow(std::uint32_t seed, double spacing, double minH, double maxH, double startX = -20,
                          double endX = W + 20) {
    tools::Random r(seed);
    std::vector<Pine> row;
    for (double x = startX; x < endX; x += spacing * (0.5 + r.unit())) {
        double h = minH + (maxH - minH) * r.unit();
        row.push_back({x, h, h * (0.22 + 0.08 * r.unit())});
    }
    return row;
}

// Screen y grows downwards, so taking the minimum keeps the highest point of any tree over x;
// where no tree covers x, the base is returned unchanged.
double pineTop(const std::vector<Pine>& row, double x, double base) {
    double top = base;
    for (const Pine& p : row) {
        double dx = std::fabs(x - p.x);
        if (dx >= p.halfWidth) continue;
        // t is 1 at the trunk and 0 at the tree's edge; the power of 1.25 bends the sides slightly
        // inwards. For a tree of height 40 at its centre, tiers = 0.12 × |sin 9| ≈ 0.049, so the
        // top is base − 38.0.
        double t = 1.0 - dx / p.halfWidth;
        // Tiers of branches: the outline steps in a little every few pixels of height.
        double tiers = 0.12 * std::fabs(std::sin(t * 9.0));
        top = std::min(top, base - p.height * std::pow(t, 1.25) * (1.0 - tiers));
    }
    return top;
}

// Round crowns of broad-leaved trees.
struct Crown {
    // x and y give the centre of the crown and r its radius.
    double x, y, r;
};

// Each position that is kept pushes exactly three crowns, the main one first and then its two
// puffs; drawCrowns depends on this order when it picks trunks. About 35 percent of positions are
// skipped, and each main crown's centre sits stem + 0.6 × radius above the ground.
std::vector<Crown> crownsAlong(std::uint32_t seed, const std::function<double(double)>& ground, double spacing,
                               double minR, double maxR, double startX = 0, double endX = W) {
    tools::Random r(seed);
    std::vector<Crown> crowns;
    for (double x = startX; x < endX; x += spacing * (0.4 + 1.2 * r.unit())) {
        if (r.unit() < 0.35) continue;
        double radius = minR + (maxR - minR) * r.unit();
        double stem = radius * (0.6 + 0.4 * r.unit());
        crowns.push_back({x, ground(x) - stem - radius * 0.6, radius});
        // Two smaller puffs make each crown lumpy instead of a perfect ball.
        crowns.push_back({x - radius * 0.55, ground(x) - stem - radius * 0.2, radius * 0.7});
        crowns.push_back({x + radius * 0.6, ground(x) - stem - radius * 0.25, radius * 0.65});
    }
    return crowns;
}

void drawCrowns(Canvas& c, const std::vector<Crown>& crowns, const std::function<double(double)>& ground, Col dark,
                Col light, Col trunk, const Noise& n) {
    // Stepping by three visits only the main crown of each triple, so each tree gets one trunk.
    // The trunk runs from 4 px below the ground to the crown's centre and is at least 2 px wide.
    for (std::size_t i = 0; i < crowns.size(); i += 3) {
        const Crown& k = crowns[i];
        c.stroke({k.x, ground(k.x) + 4}, {k.x, k.y}, std::max(2.0, k.r * 0.22), trunk);
    }
    // The leaves are painted after every trunk, so the crowns cover the tops of the trunks. Each
    // crown is scanned over its bounding box plus one pixel.
    for (const Crown& k : crowns) {
        int x0 = static_cast<int>(k.x - k.r - 1), x1 = static_cast<int>(k.x + k.r + 1);
        int y0 = static_cast<int>(k.y - k.r - 1), y1 = static_cast<int>(k.y + k.r + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                double dx = x + 0.5 - k.x, dy = y + 0.5 - k.y;
                double leaf = n.fbm(x / 5.0, y / 5.0, 2);
                // d is the signed distance to an edge whose radius the noise varies between 0.88
                // and 1.12 times r; cover = 0.5 − d gives an edge about a pixel wide, solid at d ≤
                // −0.5 and empty at d ≥ 0.5.
                double d = std::hypot(dx, dy) - k.r * (0.88 + 0.24 * leaf);
                double cover = clamp01(0.5 - d);
                if (cover <= 0) continue;
                // Light falls off towards the lower right, where dx + dy grows, and the leaf noise
                // adds up to ±0.3 of dappling.
                double lit = clamp01(0.55 - (dx + dy) / (2.4 * k.r) + (leaf - 0.5) * 0.6);
                c.blend(x, y, mix(dark, light, lit), cover);
            }
    }
}

// Tall thin strokes of rain leaning with the wind.
void rain(Canvas& c, std::uint32_t seed, int drops, Col colour, double lean) {
    tools::Random r(seed);
    for (int i = 0; i < drops; ++i) {
        // Drops start anywhere from 100 px left of the canvas to 100 px right of it, so that
        // leaning streaks still reach both edges.
        double x = r.unit() * (W + 200) - 100, y = r.unit() * H;
        double len = 10 + 22 * r.unit();
        double a = 0.10 + 0.16 * r.unit();
        // Each streak moves lean × len sideways while falling len, so a negative lean slants down
        // to the left; alpha lies between 0.10 and 0.26.
        c.stroke({x, y}, {x + lean * len, y + len}, 1.0, colour, a);
    }
}

// A mountain range as a row of peaks. Each peak has a ridge running down from its summit with a lit face to
// the left of it and a shaded face to the right; scree streaks fan out from the summit and snow lies above a
// ragged line, reaching further down along the ridges.
struct RangeStyle {
    // haze colours the flanks further down a peak and fills any pixel with no summit above it;
    // snowLine is the row above which snow begins before noise and ridges move it.
    Col rock, shadow, snowLit, snowShade, haze;
    double snowLine = 0, hazeAmount = 0;
};

// The crest is the lowest envelope of inverted Vs, one per peak (top + slope × |x − peak.x|),
// capped at the base and roughened with noise; paint fills everything below it.
class MountainRange {
public:
    MountainRange(std::uint32_t seed, int count, double base, double minTop, double maxTop)
        : noise_(seed), base_(base) {
        tools::Random r(seed);
        // Main peaks get one slot each, W / count wide, and stand between 15 and 85 percent of the
        // way across it. Raising the random number to the power 1.5 pulls tops towards minTop, the
        // higher end, so tall peaks are common. Slopes run from 0.7 to 1.2 and drift from −0.25 to
        // 0.25.
        double step = static_cast<double>(W) / count;
        for (int i = 0; i < count; ++i) {
            double top = minTop + (maxTop - minTop) * std::pow(r.unit(), 1.5);
            peaks_.push_back({(i + 0.15 + 0.7 * r.unit()) * step, top, 0.7 + 0.5 * r.unit(), (r.unit() - 0.5) * 0.5});
        }
        // Shoulders: smaller summits between the main ones.
        for (int i = 0; i <= count; ++i) {
            double top = lerp(maxTop, base, 0.45 + 0.3 * r.unit());
            peaks_.push_back({(i + (r.unit() - 0.5) * 0.5) * step, top, 0.8 + 0.5 * r.unit(), (r.unit() - 0.5) * 0.6});
        }
    }

    double crest(double x) const {
        double y = base_;
        for (const Peak& p : peaks_) y = std::min(y, p.top + p.slope * std::fabs(x - p.x));
        // The ridged term adds up to 7 px of jagged detail and the fbm term ±7 px of broader
        // rolling, both on top of the straight-sided Vs.
        return y + 7 * noise_.ridged(x / 30, 0.5, 3) + 14 * (noise_.fbm(x / 50, 3.5, 3) - 0.5);
    }

    void paint(Canvas& c, const RangeStyle& s) const {
        c.fillBelow([this](double x) { return crest(x); },
                    [&](int x, int y, double) {
                        // wx shifts x by up to ±4 px of noise, so ridges and the edges of snow
                        // wobble instead of running straight.
                        double wx = x + 0.5 + 8 * (noise_.fbm(x / 18.0, y / 18.0, 2) - 0.5);
                        const Peak* best = nullptr;
                        double bestScore = 1e9, ridgeX = 0;
                        // The pixel belongs to the peak whose ridge is nearest, measured in units
                        // of that peak's half-width at this depth, (y − top) / slope + 1. A score
                        // below 1 means the pixel lies inside that peak's V, so a broad low
                        // shoulder does not take pixels from a steep neighbour. The ridge drifts
                        // sideways by drift per row of descent.
                        for (const Peak& p : peaks_) {
                            if (p.top >= y) continue;
                            double below = y - p.top;
                            double rx = p.x + p.drift * below;
                            double score = std::fabs(wx - rx) / (below / p.slope + 1.0);
                            if (score < bestScore) bestScore = score, best = &p, ridgeX = rx;
                        }
                        // A pixel with no summit above its row, which crest noise can produce, is
                        // painted plain haze.
                        if (!best) return s.haze;
                        double below = y - best->top;
                        // The edges are given high to low, so lit goes from 1 a pixel and a half
                        // left of the ridge to 0 a pixel and a half right of it, matching the lit
                        // left face.
                        double lit = smoothstep(1.5, -1.5, wx - ridgeX);
                        // Dividing the distance from the summit by (below + 25) makes the streak
                        // pattern widen with depth, so scree fans out from the top.
                        double streak = noise_.fbm((wx - best->x) / (below + 25) * 20, y / 90.0 + best->x, 3);
                        Col col = mix(s.shadow, s.rock, lit) * (0.88 + 0.24 * streak);
                        // Snow lies where y < line. On the ridge itself bestScore is near 0, which
                        // pushes the line up to 70 px lower; low streak noise raises it by up to
                        // 20 px, and another noise term moves it up or down by up to 30 px.
                        double line = s.snowLine + 30 * (noise_.fbm(x / 14.0, y / 14.0, 3) - 0.5) * 2 +
                                      70 * std::pow(clamp01(1.0 - bestScore), 3) - 20 * (1.0 - streak);
                        // The snow fades in over 4 px above the line rather than ending in a hard
                        // edge.
                        if (y < line) col = mix(col, mix(s.snowShade, s.snowLit, lit), smoothstep(line, line - 4, y));
                        // depth runs from 0 at the summit to nearly 1 at the base, so the haze
                        // rises from 60 to 100 percent of hazeAmount down each flank.
                        double depth = clamp01((y - best->top) / (base_ - best->top + 1.0));
                        return mix(col, s.haze, s.hazeAmount * (0.6 + 0.4 * depth));
                    });
    }

private:
    struct Peak {
        // x and top place the summit; slope is the fall in rows per pixel sideways and drift the
        // sideways shift of the ridge per row of descent.
        double x, top, slope, drift;
    };
    Noise noise_;
    double base_;
    std::vector<Peak> peaks_;
};

// ---------------------------------------------------------------------------------------------------------------
// 0: a sunny meadow with rolling hills and fair-weather clouds.
Canvas meadow() {
    Canvas c(W, H);
    c.verticalGradient({{0.0, hex(0x6c94bc)}, {0.45, hex(0xa6c0d4)}, {0.7, hex(0xcad8d8)}});
    // The sun is two glows and a disc on one centre: a wide faint glow, a tight bright one, then
    // the disc itself.
    c.glow(630, 95, 320, hex(0xfff3d2), 0.45);
    c.glow(630, 95, 70, hex(0xfffbe8), 0.7);
    c.disc(630, 95, 24, hex(0xfffbec), 0.9);
    Noise sky(101);
    // Clouds fill rows 30 to 300 and thin towards both ends of that band.
    clouds(c, sky, 30, 300,
           {.scaleX = 190,
            .scaleY = 55,
            .cover = 0.45,
            .lit = hex(0xf6f7f4),
            .shade = hex(0xa7b6c6),
            .alpha = 0.92,
            .octaves = 5});

    Noise land(102);
    // The far hill line wanders 70 px either side of row 350 as fbm varies; an fbm of 0.75 gives
    // row 385.
    auto far = [&](double x) { return 350 + 70 * (land.fbm(x / 260, 0.5, 3) - 0.5) * 2; };
    // Each fillBelow callback uses its d as depth below the outline, here shading from a lighter
    // colour at the crest to a darker one 140 px down.
    c.fillBelow(far, [&](int x, int y, double d) {
        return grain(mix(hex(0xa2b8b0), hex(0x8eaa98), smoothstep(0, 140, d)), land, x, y, 30, 0.04);
    });
    auto mid = [&](double x) { return 425 + 90 * (land.fbm(x / 210 + 30, 3.5, 3) - 0.5) * 2; };
    // The crowns are drawn before the middle hill is filled, so the hill hides the feet of the
    // trunks and the lower parts of the crowns.
    auto midCrowns = crownsAlong(103, mid, 70, 9, 16);
    drawCrowns(c, midCrowns, mid, hex(0x5f7f5a), hex(0x8fac7c), hex(0x5a5040), land);
    c.fillBelow(mid, [&](int x, int y, double d) {
        Col base = mix(hex(0x8eab76), hex(0x6f8f5e), smoothstep(0, 120, d));
        return grain(base, land, x, y, 18, 0.06);
    });
    auto nearHill = [&](double x) { return 500 + 60 * (land.fbm(x / 180 + 70, 8.5, 3) - 0.5) * 2; };
    Noise flowers(104);
    c.fillBelow(nearHill, [&](int x, int y, double d) {
        Col base = mix(hex(0x7d9c62), hex(0x56724a), smoothstep(0, 90, d));
        // Long swaying strokes of grass catch the light.
        double blades = land.fbm(x / 3.0, y / 14.0, 2);
        base = base * (0.92 + 0.16 * blades);
        // Flowers appear only where sparse value noise exceeds 0.93 and more than 6 px below the
        // hill crest; the colour alternates between pale yellow and pink in vertical bands 37 px
        // wide.
        double f = flowers.value(x / 2.2, y / 2.2);
        if (f > 0.93 && d > 6) base = mix(base, (x / 37) % 2 ? hex(0xd8d4a0) : hex(0xd0a8b8), 0.45);
        return base;
    });
    // Every scene ends with a call to calm, made once over the finished picture with parameters of
    // its own.
    c.calm(0.28, 0.12, 0.5, 0.86);
    return c;
}

// 1: the sun setting behind hills, warm sky and streaks of lit cloud.
Canvas sunset() {
    Canvas c(W, H);
    c.verticalGradient({{0.0, hex(0x363258)}, {0.3, hex(0x74527a)}, {0.55, hex(0xc47c6c)}, {0.72, hex(0xe6a672)}});
    c.glow(400, 430, 420, hex(0xf2b878), 0.55);
    c.glow(400, 430, 110, hex(0xffe2a8), 0.6);
    c.disc(400, 430, 46, hex(0xffe0a0), 0.95);
    Noise sky(201);
    // The cloud streaks span rows 60 to 379; the sine envelope is 0 at both ends, and warm goes
    // from 0 at row 80 to 1 at row 360.
    for (int y = 60; y < 380; ++y) {
        double warm = smoothstep(80, 360, y);
        for (int x = 0; x < W; ++x) {
            // Stretching the noise 320 by 13 gives long thin horizontal bands; the value term
            // breaks them up.
            double d = sky.fbm(x / 320.0, y / 13.0, 4) * 0.8 + sky.value(x / 90.0, y / 40.0) * 0.2;
            double a = smoothstep(0.5, 0.66, d) * std::sin(kPi * (y - 60) / 320.0);
            if (a <= 0) continue;
            // glowNear falls off from the sun at (400, 430), with vertical distance weighted 1.6
            // so the glow is wider than it is tall; 260 px away it is e^−1 ≈ 0.37.
            double glowNear = std::exp(-std::hypot(x - 400.0, (y - 430.0) * 1.6) / 260.0);
            Col top = mix(hex(0x4c3a5c), hex(0x9a5c6a), warm);
            Col lit = mix(hex(0xd88a78), hex(0xffc890), glowNear);
            c.blend(x, y, mix(top, lit, clamp01(warm * 0.6 + glowNear)), a * 0.85);
        }
    }
    Noise land(202);
    auto far = [&](double x) { return 415 + 55 * (land.fbm(x / 240, 0.5, 4) - 0.5) * 2; };
    c.fillBelow(far, [&](int x, int y, double d) {
        return grain(mix(hex(0x8a5a72), hex(0x6e4a66), smoothstep(0, 80, d)), land, x, y, 25, 0.04);
    });
    auto mid = [&](double x) { return 462 + 60 * (land.fbm(x / 200 + 40, 2.5, 4) - 0.5) * 2; };
    // Broad-leaved trees grow only over x 0 to 300, leaving the middle of the picture clear for
    // the sun.
    auto crowns = crownsAlong(203, mid, 90, 10, 18, 0, 300);
    drawCrowns(c, crowns, mid, hex(0x3e2c46), hex(0x5a3c52), hex(0x3a2a40), land);
    c.fillBelow(mid, [&](int x, int y, double d) {
        return grain(mix(hex(0x5c3e5c), hex(0x4a3450), smoothstep(0, 80, d)), land, x, y, 20, 0.05);
    });
    // The pines start at x = 580 and run past the right edge.
    auto pines = pineRow(204, 26, 24, 58, 580);
    // Folding the pines into the hill's outline lets one fill paint hill and trees as a single
    // silhouette.
    auto nearHill = [&](double x) { return pineTop(pines, x, 530 + 30 * (land.fbm(x / 160 + 90, 6.5, 3) - 0.5) * 2); };
    c.fillBelow(nearHill, [&](int x, int y, double d) {
        return grain(mix(hex(0x41304a), hex(0x33263c), smoothstep(0, 60, d)), land, x, y, 12, 0.05);
    });
    c.calm(0.25, 0.12, 0.45, 0.85);
    return c;
}

// 2: a clear night: stars, the Milky Way, a bright moon and dark hills.
Canvas night() {
    Canvas c(W, H);
    c.verticalGradient({{0.0, hex(0x121a38)}, {0.55, hex(0x24325a)}, {0.85, hex(0x344464)}});
    Noise sky(301);
    // The Milky Way: a faint dusty band across the sky.
    c.paint([&](int x, int y, Col under) {
        // The band is a Gaussian 95 px wide about the line y = 0.35x + 60, so it slopes down to
        // the right.
        double band = std::exp(-std::pow((y - 0.35 * x - 60.0) / 95.0, 2));
        double dust = sky.fbm(x / 70.0, y / 70.0, 5);
        double a = band * smoothstep(0.35, 0.8, dust) * 0.35;
        return mix(under, hex(0x5a6890), a);
    });
    tools::Random r(302);
    // There are 520 stars in the top 430 rows. Brightness is the cube of a uniform number, so most
    // stars are faint; b > 0.55 needs a number above about 0.82, so roughly one star in six gets a
    // cross.
    for (int i = 0; i < 520; ++i) {
        double x = r.unit() * W, y = r.unit() * 430;
        double b = std::pow(r.unit(), 3.0);
        Col star = mix(hex(0xc8d4ff), hex(0xfff0d8), r.unit());
        c.blend(static_cast<int>(x), static_cast<int>(y), star, 0.25 + 0.6 * b);
        if (b > 0.55) {
            // The brightest stars get a tiny cross of light.
            for (int k = 1; k <= 2; ++k) {
                // The arms are one and two pixels long, and the outer pixel gets half the alpha of
                // the inner one.
                double a = 0.35 * b / k;
                c.blend(static_cast<int>(x) + k, static_cast<int>(y), star, a);
                c.blend(static_cast<int>(x) - k, static_cast<int>(y), star, a);
                c.blend(static_cast<int>(x), static_cast<int>(y) + k, star, a);
                c.blend(static_cast<int>(x), static_cast<int>(y) - k, star, a);
            }
        }
    }
    const double mx = 590, my = 135, mr = 36;
    c.glow(mx, my, 230, hex(0x6878a8), 0.35);
    c.glow(mx, my, 70, hex(0xa8b4d0), 0.35);
    Noise maria(303);
    // The moon's bounding box is scanned and cover smooths its rim. Maria darken where the noise
    // exceeds 0.5, and the limb term dims the face from 1 at the centre to 0.75 at the edge.
    for (int y = static_cast<int>(my - mr - 1); y <= my + mr + 1; ++y)
        for (int x = static_cast<int>(mx - mr - 1); x <= mx + mr + 1; ++x) {
            double dx = x + 0.5 - mx, dy = y + 0.5 - my, d = std::hypot(dx, dy);
            double cover = clamp01(mr - d + 0.5);
            if (cover <= 0) continue;
            double spots = smoothstep(0.5, 0.7, maria.fbm(x / 14.0, y / 14.0, 4));
            double limb = 1.0 - 0.25 * std::pow(d / mr, 3);
            Col face = mix(hex(0xe6e2d2), hex(0xb0b2b4), spots * 0.7) * limb;
            c.blend(x, y, face, cover);
        }
    Noise land(304);
    auto far = [&](double x) { return 440 + 50 * (land.fbm(x / 250, 0.5, 4) - 0.5) * 2; };
    c.fillBelow(far, [&](int x, int y, double d) {
        // Moonlight catches the crest of the far hills.
        Col base = mix(hex(0x3a4868), hex(0x232e4a), smoothstep(0, 10, d));
        return grain(base, land, x, y, 25, 0.05);
    });
    // Two rows of pines cover x −20 to 240 and 660 to the right edge; they are merged so one
    // pineTop call sees both, leaving the middle bare.
    auto pines = pineRow(305, 22, 22, 70, -20, 240);
    auto morePines = pineRow(306, 22, 22, 70, 660);
    pines.insert(pines.end(), morePines.begin(), morePines.end());
    auto nearHill = [&](double x) { return pineTop(pines, x, 505 + 40 * (land.fbm(x / 190 + 50, 4.5, 3) - 0.5) * 2); };
    c.fillBelow(nearHill, [&](int x, int y, double d) {
        return grain(mix(hex(0x1c2640), hex(0x161e34), smoothstep(0, 50, d)), land, x, y, 14, 0.06);
    });
    c.calm(0.15, 0.1, 0.3, 0.82);
    return c;
}

// 3: a deep forest: misty rows of trunks, light shafts falling through the canopy, ferns on the floor.
Canvas forest() {
    Canvas c(W, H);
    c.verticalGradient({{0.0, hex(0x33463a)},
                        {0.35, hex(0x6a8a74)},
                        {0.55, hex(0x86a290)},
                        {0.8, hex(0x5c7462)},
                        {1.0, hex(0x3e5040)}});
    Noise bark(401);
    Noise leaves(403);
    tools::Random r(402);
    Col fog = hex(0x8aa694);
    // leafClump works like drawCrowns with finer leaf noise, a 1.4 weight on dy so the light comes
    // more from above, and an overall alpha.
    auto leafClump = [&](double cx, double cy, double rad, Col dark, Col light, double alpha) {
        int x0 = static_cast<int>(cx - rad - 1), x1 = static_cast<int>(cx + rad + 1);
        int y0 = static_cast<int>(cy - rad - 1), y1 = static_cast<int>(cy + rad + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                double leaf = leaves.fbm(x / 3.5, y / 3.5, 2);
                double d = std::hypot(dx, dy) - rad * (0.8 + 0.35 * leaf);
                double cover = clamp01(0.5 - d);
                if (cover <= 0) continue;
                double lit = clamp01(0.5 - (dx + 1.4 * dy) / (2.6 * rad) + (leaf - 0.5) * 0.8);
                c.blend(x, y, mix(dark, light, lit), cover * alpha);
            }
    };
    // Four rows of trunks, far to near: the far ones thin and lost in the mist, each row under its own leaves.
    for (int layer = 0; layer < 4; ++layer) {
        // depth is 0, 1/3, 2/3 and 1 for layers 0 to 3, giving 15, 12, 9 and 6 trunks whose widths
        // grow from about 8 px to about 38 px.
        double depth = layer / 3.0;
        int count = 15 - layer * 3;
        Col wood = mix(hex(0x6e8676), hex(0x343e30), depth);
        for (int i = 0; i < count; ++i) {
            // Each trunk stands somewhere in the middle 70 percent of its own slot, so trunks
            // never bunch together.
            double x = (i + 0.15 + 0.7 * r.unit()) * W / count;
            double w = lerp(8, 38, depth) * (0.7 + 0.6 * r.unit());
            double lean = (r.unit() - 0.5) * 0.06;
            for (int y = 0; y < H; ++y) {
                // The lean pivots about row 300, where each trunk crosses its chosen x.
                double cx = x + lean * (y - 300);
                double half = w / 2 * (1.0 + 0.35 * smoothstep(420, 600, y));  // roots flare at the foot
                int xa = static_cast<int>(cx - half - 1), xb = static_cast<int>(cx + half + 1);
                for (int px = xa; px <= xb; ++px) {
                    double u = (px + 0.5 - cx) / half;
                    // The cover is solid inside the trunk and falls to zero over about a pixel at
                    // its sides.
                    double cover = clamp01((1.0 - std::fabs(u)) * half + 0.5);
                    if (cover <= 0) continue;
                    // Dividing by 1.5 + 2 × depth widens the furrows on nearer trunks; adding the
                    // trunk's x to the y coordinate gives each trunk its own bark.
                    double furrows = bark.fbm((px - cx) / (1.5 + depth * 2), y / 25.0 + x, 3);
                    // At the left edge (u = −1) round is 1.1; at the right edge (u = 1) it is
                    // 0.75.
                    double round = 0.75 + 0.35 * (0.5 - u * 0.5);  // light from the left
                    Col col = wood * (round * (0.8 + 0.4 * furrows));
                    // Moss grows only on the lower trunk, between rows 380 and 560, and is scaled
                    // by depth, so the farthest row has none.
                    double moss =
                        smoothstep(0.55, 0.75, bark.fbm(px / 6.0, y / 10.0, 3)) * smoothstep(380, 560, y) * depth;
                    col = mix(col, hex(0x5a7444), moss * 0.6);
                    c.blend(px, y, col, cover);
                }
            }
            // Only the two nearest layers get broken-off branches, each drawn as two strokes that
            // thin towards the tip.
            if (layer >= 2) {
                // A few broken-off branches on the nearer trunks.
                for (int b = 0; b < 2; ++b) {
                    double by = 160 + r.unit() * 220, side = r.unit() < 0.5 ? -1 : 1;
                    double bx = x + lean * (by - 300) + side * w * 0.4;
                    Pt tip{bx + side * (12 + 12 * depth), by - 10 - 8 * r.unit()};
                    c.stroke({bx, by}, {(bx + tip.x) / 2, (by + tip.y) / 2}, 3 + 2 * depth, wood * 0.9);
                    c.stroke({(bx + tip.x) / 2, (by + tip.y) / 2}, tip, 1.5 + depth, wood * 0.9);
                }
            }
        }
        Col dark = mix(hex(0x5e7a66), hex(0x2c3e2c), depth), light = mix(hex(0x7e9a80), hex(0x4e6a44), depth);
        // Each layer's canopy is drawn after its trunks and before its mist, so the mist veils
        // both.
        for (double x = -20; x < W + 40; x += 40 + 30 * r.unit())
            leafClump(x, 10 + r.unit() * (40 + 40 * (1 - depth)), 26 + 20 * r.unit(), dark, light, 0.9);
        // Mist settles between the rows.
        c.paint([&](int, int y, Col under) {
            // Mist strength is 0.3, 0.23, 0.16 and 0.09 for layers 0 to 3, strongest at
            // mid-height; every pass covers the whole picture, so far rows are veiled again by
            // each nearer layer's mist.
            double a = (0.3 - 0.07 * layer) * (0.55 + 0.45 * std::sin(kPi * y / H));
            return mix(under, fog, a);
        });
    }
    // Light shafts slanting down from the upper right.
    c.paint([&](int x, int y, Col under) {
        // u is constant along lines that slant down to the left, so each beam is a Gaussian 26
        // wide about one of the centres; beams fade in between rows 40 and 180 and out between 380
        // and 560.
        double u = x + 0.55 * y;
        double beams = 0;
        const double centres[] = {330, 520, 610, 860, 980};
        for (double k : centres) beams += std::exp(-std::pow((u - k) / 26.0, 2));
        double a = beams * 0.2 * smoothstep(40, 180, y) * (1.0 - smoothstep(380, 560, y));
        return mix(under, hex(0xdce6bc), a);
    });
    // The canopy nearest to us, with vines hanging from it.
    for (double x = -30; x < W + 40; x += 30 + 25 * r.unit())
        leafClump(x, -10 + r.unit() * 45, 30 + 22 * r.unit(), hex(0x1e2e20), hex(0x3e5a3a), 1.0);
    // Each of the nine vines has 12 segments whose width falls from 2 towards 1; a leaf hangs on
    // every second joint, alternating sides.
    for (int i = 0; i < 9; ++i) {
        double x = 30 + r.unit() * (W - 60), len = 60 + r.unit() * 110, sway = (r.unit() - 0.5) * 30;
        Pt prev{x, 30};
        for (int k = 1; k <= 12; ++k) {
            double t = k / 12.0;
            Pt next{x + sway * t * t, 30 + len * t};
            c.stroke(prev, next, 2.0 - t, hex(0x2a3e28), 0.9);
            if (k % 2 == 0) c.ellipse(next.x + (k % 4 ? 3 : -3), next.y, 3, 1.6, hex(0x3c5634), 0.9);
            prev = next;
        }
    }
    // The forest floor lies within 16 px of row 540.
    auto ground = [&](double x) { return 540 + 16 * (leaves.fbm(x / 60 + 20, 3.0, 4) - 0.5) * 2; };
    c.fillBelow(ground, [&](int x, int y, double d) {
        double litter = leaves.fbm(x / 4.0, y / 6.0, 3);
        Col base = mix(hex(0x4a5a40), hex(0x2e3a2a), smoothstep(0, 50, d));
        return base * (0.85 + 0.3 * litter);
    });
    // Ferns: fans of arching fronds with little leaflets.
    for (double fx = 20 + r.unit() * 40; fx < W; fx += 90 + r.unit() * 110) {
        double foot = ground(fx) + 8;
        for (int f = 0; f < 7; ++f) {
            double angle = -1.2 + f * 0.4 + (r.unit() - 0.5) * 0.2, len = 30 + r.unit() * 22;
            Pt prev{fx, foot};
            for (int k = 1; k <= 10; ++k) {
                double t = k / 10.0;
                Pt next{fx + std::sin(angle) * len * t,
                        foot - std::cos(angle) * len * t + 0.6 * len * t * t * std::fabs(std::sin(angle))};
                c.stroke(prev, next, 1.6, hex(0x3a5234));
                // At every joint two short leaflets point to either side, one lighter and one
                // darker.
                c.stroke(next, {next.x - 4 * std::cos(angle), next.y - 3}, 1.2, hex(0x4a6640), 0.9);
                c.stroke(next, {next.x + 4 * std::cos(angle), next.y + 1}, 1.2, hex(0x34482e), 0.9);
                prev = next;
            }
        }
    }
    c.calm(0.22, 0.1, 0.4, 0.84);
    return c;
}

// 4: a mountain range with snow on the high peaks, pine foothills and haze in the valleys.
Canvas mountains() {
    Canvas c(W, H);
    c.verticalGradient({{0.0, hex(0x5f80a8)}, {0.5, hex(0xa8bccc)}, {0.75, hex(0xc6d0d6)}});
    Noise sky(501);
    // A small scaleY of 28 gives thin, flat streaks of cloud instead of heaps.
    clouds(c, sky, 40, 180,
           {.scaleX = 260,
            .scaleY = 28,
            .cover = 0.3,
            .lit = hex(0xeef0f2),
            .shade = hex(0xa8b4c4),
            .alpha = 0.7,
            .octaves = 4});

    Col haze = hex(0xb4c2d0);
    // The far range has five peaks on base row 360. The range object is temporary: it is built,
    // painted and dropped in one statement.
    MountainRange(502, 5, 360, 70, 170)
        .paint(c, {.rock = hex(0xa2aaba),
                   .shadow = hex(0x74809a),
                   .snowLit = hex(0xe4e8ee),
                   .snowShade = hex(0xa8b4c8),
                   .haze = haze,
                   .snowLine = 190,
                   .hazeAmount = 0.4});
    // Valley mist between the ranges.
    c.paint([&](int, int y, Col under) { return mix(under, haze, 0.35 * std::exp(-std::pow((y - 350) / 40.0, 2))); });
    // The nearer range is drawn after the mist, so the mist lies only behind it.
    MountainRange(503, 7, 450, 230, 300)
        .paint(c, {.rock = hex(0x84909e),
                   .shadow = hex(0x5a667a),
                   .snowLit = hex(0xd8dee6),
                   .snowShade = hex(0x98a6bc),
                   .haze = haze,
                   .snowLine = 255,
                   .hazeAmount = 0.2});
    c.paint([&](int, int y, Col under) { return mix(under, haze, 0.3 * std::exp(-std::pow((y - 445) / 35.0, 2))); });

    Noise woods(504);
    // Pines cover the whole width at close spacing, merged into the hill line.
    auto pines = pineRow(505, 14, 20, 48);
    auto hill = [&](double x) { return pineTop(pines, x, 480 + 40 * (woods.fbm(x / 170, 1.5, 3) - 0.5) * 2); };
    c.fillBelow(hill, [&](int x, int y, double d) {
        return grain(mix(hex(0x4c6258), hex(0x34463e), smoothstep(0, 80, d)), woods, x, y, 8, 0.08);
    });
    auto nearHill = [&](double x) { return 545 + 25 * (woods.fbm(x / 140 + 9, 6.5, 3) - 0.5) * 2; };
    c.fillBelow(nearHill, [&](int x, int y, double d) {
        return grain(mix(hex(0x5a6e50), hex(0x3e4e3a), smoothstep(0, 40, d)), woods, x, y, 10, 0.06);
    });
    c.calm(0.25, 0.16, 0.5, 0.82);
    return c;
}

// 5: desert dunes under a pale hot sky, mesas in the haze.
Canvas desert() {
    Canvas c(W, H);
    c.verticalGradient({{0.0, hex(0x86a0b8)}, {0.4, hex(0xc8c8bc)}, {0.6, hex(0xe2d4b8)}});
    c.glow(170, 110, 340, hex(0xfff6e0), 0.5);
    c.glow(170, 110, 60, hex(0xfffcf0), 0.7);
    c.disc(170, 110, 20, hex(0xfffcf2), 0.9);
    Noise n(601);
    // Flat-topped mesas far away.
    auto mesa = [&](double x) {
        double top = 400;
        const double blocks[][3] = {{420, 560, 335}, {600, 690, 355}, {80, 150, 365}};
        for (const auto& b : blocks) {
            double rise = std::min(smoothstep(b[0] - 18, b[0] + 6, x), 1.0 - smoothstep(b[1] - 6, b[1] + 18, x));
            top = std::min(top, lerp(400, b[2] + 4 * (n.value(x / 9, 2) - 0.5), rise));
        }
        return top;
    };
    c.fillBelow(mesa, [&](int x, int y, double d) {
        // The face colour alternates in 70 px bands and is then blended halfway to a shared tone,
        // so the bands are faint.
        Col face = x % 140 < 70 ? hex(0xc0a294) : hex(0xb29888);
        face = mix(face, hex(0xb09484), 0.5);
        double strata = 0.94 + 0.06 * std::sin(y * 0.9 + n.value(x / 20.0, y / 4.0) * 2);
        // The top 60 px of each mesa is blended towards a pale haze.
        return mix(face * strata, hex(0xd8ccbc), 0.4 * (1.0 - smoothstep(0, 60, d)));
    });
    // Dunes: sharp crests, a lit windward slope and a shaded lee, fine ripples over both.
    struct Dune {
        double base, amp, wave, phase;
        Col lit, shade;
    };
    // The dunes are listed from far to near; each is filled over the ones before it.
    const Dune dunes[] = {{408, 22, 330, 0.3, hex(0xdcc8a4), hex(0xbca486)},
                          {468, 44, 470, 1.9, hex(0xd8bc90), hex(0xb09070)},
                          {560, 50, 620, 4.6, hex(0xd2b286), hex(0xa88660)}};
    for (const Dune& du : dunes) {
        auto crest = [&](double x) {
            // s is the position within one wave. The rise takes the first 70 percent of it and the
            // fall the last 30; at s = 0.35 the shape is sin(π/4) ≈ 0.707, so the crest sits 0.707
            // × amp above the base.
            double t = x / du.wave + du.phase + 0.9 * n.fbm(x / 400, du.base, 2);
            double s = t - std::floor(t);
            // A skewed wave: long gentle rise, short steep drop.
            double shape = s < 0.7 ? std::sin(s / 0.7 * kPi / 2) : std::cos((s - 0.7) / 0.3 * kPi / 2);
            return du.base - du.amp * shape;
        };
        c.fillBelow(crest, [&](int x, int y, double d) {
            // Shifting the sample left by 0.8 × d makes the line between light and shade slant
            // down from the crest.
            double sx = x + 0.5 - d * 0.8;  // the shade line slants down from the crest
            // Where the crest climbs to the right the outline's row falls, so slope is negative
            // and the pixel is lit; on the steep drop it is positive and shaded.
            double slope = crest(sx + 1) - crest(sx - 1);
            double lit = smoothstep(0.3, -0.3, slope);
            Col col = mix(du.shade, du.lit, lit);
            // The ripples change brightness by only ±3 percent.
            double ripple = std::sin(x * 0.09 + y * 0.55 + 5 * n.fbm(x / 60.0, y / 20.0, 2));
            return col * (0.97 + 0.03 * ripple);
        });
    }
    // Two cacti on the near dune.
    auto cactus = [&](double x, double foot, double h) {
        Col green = hex(0x6a7a58);
        c.stroke({x, foot}, {x, foot - h}, 9, green);
        c.stroke({x - 4, foot - h * 0.45}, {x - 14, foot - h * 0.45}, 6, green);
        c.stroke({x - 14, foot - h * 0.45}, {x - 14, foot - h * 0.75}, 6, green);
        c.stroke({x + 4, foot - h * 0.6}, {x + 12, foot - h * 0.6}, 6, green);
        c.stroke({x + 12, foot - h * 0.6}, {x + 12, foot - h * 0.85}, 6, green);
        c.stroke({x - 2, foot}, {x - 2, foot - h}, 2, hex(0x8a9a70), 0.6);
    };
    cactus(150, 585, 60);
    cactus(700, 590, 44);
    c.calm(0.3, 0.14, 0.5, 0.8);
    return c;
}

// 6: a cave deep underground: hanging rock, columns in the gloom and softly glowing crystals.
Canvas cave() {
    Canvas c(W, H);
    Noise rock(701);
    // The far wall of the cavern, lighter in the middle where the crystals' light gathers.
    c.paint([&](int x, int y, Col) {
        // The distance is normalised to an ellipse about (400, 320) with radii 470 and 330, so the
        // wall darkens towards the corners.
        double d = std::hypot((x - 400.0) / 470.0, (y - 320.0) / 330.0);
        Col base = mix(hex(0x585070), hex(0x1e1a28), smoothstep(0.05, 1.0, d));
        double cracks = rock.ridged(x / 90.0, y / 45.0, 4);
        return grain(base * (0.9 + 0.2 * cracks), rock, x, y, 30, 0.08);
    });
    // Hanging and standing spikes of rock; most short, a few very long.
    auto spikeRow = [](std::uint32_t seed, double minGap, double maxGap, double maxLen) {
        tools::Random k(seed);
        std::vector<Pt> row;
        for (double x = -10; x < W + 10; x += minGap + k.unit() * (maxGap - minGap))
            row.push_back({x, 8 + maxLen * std::pow(k.unit(), 2.2)});
        return row;
    };
    // A spike is a tapered profile with half-width 5 + 0.16 × length, and overlapping spikes take
    // the larger value. A spike 100 long is 21 px wide each side and reaches 100 at its centre.
    auto spikes = [](const std::vector<Pt>& list, double x) {
        double v = 0;
        for (const Pt& p : list) {
            double dx = std::fabs(x - p.x), w = 5 + p.y * 0.16;
            if (dx < w) v = std::max(v, p.y * std::pow(1.0 - dx / w, 1.7));
        }
        return v;
    };
    // A far row in the gloom, then a mist, then the near rock.
    auto farHanging = spikeRow(702, 10, 34, 170), farStanding = spikeRow(703, 14, 40, 120);
    Col farRock = hex(0x3e3852);
    auto farColour = [&](int x, int y, double d) {
        return grain(mix(hex(0x4a4462), farRock, smoothstep(0, 40, d)), rock, x, y, 9, 0.1);
    };
    // The far ceiling sits within 15 px of row 70, with hanging spikes added downwards; the far
    // floor around row 520 has standing spikes subtracted upwards.
    c.fillAbove([&](double x) { return 70 + 30 * (rock.fbm(x / 70, 2.5, 3) - 0.5) + spikes(farHanging, x); },
                farColour);
    c.fillBelow([&](double x) { return 520 + 30 * (rock.fbm(x / 70, 6.5, 3) - 0.5) - spikes(farStanding, x); },
                farColour);
    // One pass of mist over everything so far, strongest at mid-height, pushes the far row back.
    c.paint([&](int, int y, Col under) { return mix(under, hex(0x46405a), 0.3 * std::sin(kPi * y / H)); });
    // Two great columns where a stalactite and a stalagmite grew together long ago.
    const double columns[][2] = {{215, 46}, {575, 60}};
    // Each column is given as {centre x, width}. Its waist narrows to 60 percent around row 290
    // and the sine adds ±6 percent ripples.
    for (const auto& col : columns) {
        for (int y = 0; y < H; ++y) {
            double waist = 1.0 - 0.4 * std::exp(-std::pow((y - 290.0) / 120.0, 2)) + 0.06 * std::sin(y / 9.0);
            double half = col[1] / 2 * waist;
            // The centre wanders up to 5 px to each side as it goes down.
            double cx = col[0] + 10 * (rock.fbm(y / 80.0, col[0], 2) - 0.5);
            for (int px = static_cast<int>(cx - half - 1); px <= cx + half + 1; ++px) {
                double u = (px + 0.5 - cx) / half;
                double cover = clamp01((1.0 - std::fabs(u)) * half + 0.5);
                if (cover <= 0) continue;
                // round is brightest along the middle of the column, and the −0.15 × u term
                // lightens its left side.
                double round = 0.75 + 0.35 * std::sqrt(clamp01(1.0 - u * u)) - 0.15 * u;
                double rings = 0.92 + 0.08 * std::sin(y / 3.5 + 4 * rock.value(px / 6.0, y / 12.0));
                Col stone = grain(hex(0x4a4260) * (round * rings), rock, px, y, 6, 0.1);
                // Blending a quarter of the way towards the mist colour keeps the columns behind
                // the near rock.
                c.blend(px, y, mix(stone, hex(0x46405a), 0.25), cover);
            }
        }
    }

    // The near ceiling and floor are drawn after the columns and cover their ends.
    auto hanging = spikeRow(704, 12, 46, 130), standing = spikeRow(705, 16, 60, 80);
    auto ceiling = [&](double x) { return 28 + 30 * (rock.fbm(x / 80, 4.5, 3) - 0.5) * 2 + spikes(hanging, x); };
    auto floorLine = [&](double x) { return 565 + 20 * (rock.fbm(x / 90, 8.5, 3) - 0.5) * 2 - spikes(standing, x); };
    auto rockColour = [&](int x, int y, double d) {
        Col base = mix(hex(0x4e4662), hex(0x262230), smoothstep(0, 30, d));
        double cracks = rock.ridged(x / 40.0, y / 25.0, 3);
        return grain(base * (0.85 + 0.25 * cracks), rock, x, y, 7, 0.1);
    };
    c.fillAbove(ceiling, rockColour);
    c.fillBelow(floorLine, rockColour);
    tools::Random r(706);

    // Crystal clusters: long six-sided prisms with a lit and a shaded face.
    auto crystal = [&](Pt foot, double angle, double len, double w, Col tint) {
        // angle is measured from straight up: angle 0 gives (0, −1), so the crystal grows upwards.
        // The facets meet at the shoulder, 1.4 × w short of the tip.
        double ux = std::sin(angle), uy = -std::cos(angle);  // along the crystal
        double vx = -uy, vy = ux;                            // across it
        Pt tip{foot.x + ux * len, foot.y + uy * len};
        Pt shoulder{foot.x + ux * (len - w * 1.4), foot.y + uy * (len - w * 1.4)};
        Pt a{foot.x - vx * w, foot.y - vy * w}, b{foot.x + vx * w, foot.y + vy * w};
        Pt sa{shoulder.x - vx * w, shoulder.y - vy * w}, sb{shoulder.x + vx * w, shoulder.y + vy * w};
        // The split between the two faces lies 0.1 × w right of the axis; the left face is
        // darkened to 75 percent, the right face lightened towards white, and a faint highlight
        // runs along the split.
        Pt ma{foot.x + vx * w * 0.1, foot.y + vy * w * 0.1}, ms{shoulder.x + vx * w * 0.1, shoulder.y + vy * w * 0.1};
        c.polygon({a, ma, ms, tip, sa}, tint * 0.75);
        c.polygon({ma, b, sb, tip, ms}, mix(tint, hex(0xe8f4ff), 0.35));
        c.stroke(ms, tip, 1.0, hex(0xf0f8ff), 0.35);
    };
    auto cluster = [&](Pt at, double up, Col tint, std::uint32_t seed) {
        tools::Random k(seed);
        // The glow is centred 30 px along the cluster's up direction. Of the eight crystals the
        // first two are 50 to 80 long and the rest 20 to 50; each leans up to 0.7 rad off up, with
        // feet spread ±17 px.
        c.glow(at.x + 30 * std::sin(up), at.y - 30 * std::cos(up), 170, tint, 0.32);
        for (int i = 0; i < 8; ++i) {
            double angle = up + (k.unit() - 0.5) * 1.4;
            double len = (i < 2 ? 50 : 20) + k.unit() * 30;
            crystal({at.x + (k.unit() - 0.5) * 34, at.y}, angle, len, 4 + k.unit() * 4, tint);
        }
    };
    // Floor clusters start 10 px below the floor line so their feet are buried; the two ceiling
    // clusters point down, with up near π.
    cluster({110, floorLine(110) + 10}, 0.1, hex(0x6cc0c8), 710);
    cluster({380, floorLine(380) + 10}, -0.1, hex(0xa684d8), 711);
    cluster({690, floorLine(690) + 10}, -0.2, hex(0x6cc0c8), 712);
    cluster({250, 42}, kPi, hex(0xa684d8), 713);
    cluster({610, 40}, kPi + 0.15, hex(0x7cc8b0), 714);
    // Motes of dust drifting in the crystal light.
    for (int i = 0; i < 90; ++i) c.blend(r.range(0, W - 1), r.range(80, 540), hex(0xc0d8e8), 0.15 + 0.25 * r.unit());
    c.calm(0.2, 0.08, 0.3, 0.84);
    return c;
}

// 7: a storm: heavy rolling clouds, lightning in the distance, rain driven by the wind.
Canvas storm() {
    Canvas c(W, H);
    c.verticalGradient({{0.0, hex(0x262c36)}, {0.45, hex(0x48525e)}, {0.7, hex(0x5c6670)}});
    Noise sky(801);
    c.paint([&](int x, int y, Col under) {
        // Heavy cloud darkens where the fbm is high and fades out between rows 200 and 400.
        double billow = sky.fbm(x / 150.0, y / 60.0, 6);
        double dark = smoothstep(0.35, 0.75, billow) * (1.0 - smoothstep(200, 400, y));
        // As in clouds, a second sample 9 px left and 12 px up is compared; where the field here
        // exceeds it, a pale tone is mixed in at five times the difference, faded out between rows
        // 150 and 380.
        double lightSide = sky.fbm((x - 9) / 150.0, (y - 12) / 60.0, 6);
        Col col = mix(under, hex(0x1e232c), dark * 0.7);
        return mix(col, hex(0x78828e), clamp01((billow - lightSide) * 5) * (1.0 - smoothstep(150, 380, y)) * 0.6);
    });
    // Lightning: a jagged bolt with a few side branches, its glow lighting the clouds around it.
    c.glow(575, 170, 260, hex(0x8896b4), 0.35);
    tools::Random r(802);
    // The bolt starts at (560, 150). Each step goes 12 to 30 px down and −9.6 to +14.4 px
    // sideways, so it drifts right; it stops at the first point at or below row 430.
    std::vector<Pt> bolt{{560, 150}};
    while (bolt.back().y < 430) {
        Pt p = bolt.back();
        bolt.push_back({p.x + (r.unit() - 0.4) * 24, p.y + 12 + r.unit() * 18});
    }
    for (std::size_t i = 1; i < bolt.size(); ++i) {
        // Each segment is drawn twice: a wide faint halo, then a thin bright core on top.
        c.stroke(bolt[i - 1], bolt[i], 6, hex(0x8a9ac0), 0.2);
        c.stroke(bolt[i - 1], bolt[i], 1.8, hex(0xe6ecff), 0.85);
        // Branches leave at points 2, 6, 10 and so on; i % 8 == 2 sends them left at 2, 10, 18 and
        // right at 6, 14. Each has four segments whose alpha falls from 0.6 to 0.24.
        if (i % 4 == 2) {
            Pt q = bolt[i];
            for (int k = 0; k < 4; ++k) {
                Pt nq{q.x + (k + 1) * 7.0 * (i % 8 == 2 ? -1 : 1) + (r.unit() - 0.5) * 6, q.y + 9 + r.unit() * 6};
                c.stroke(q, nq, 1.0, hex(0xc8d4f0), 0.6 - 0.12 * k);
                q = nq;
            }
        }
    }
    Noise land(803);
    auto far = [&](double x) { return 430 + 45 * (land.fbm(x / 230, 0.5, 4) - 0.5) * 2; };
    c.fillBelow(far, [&](int x, int y, double d) {
        return grain(mix(hex(0x3e4a50), hex(0x343e44), smoothstep(0, 60, d)), land, x, y, 20, 0.05);
    });
    auto nearHill = [&](double x) { return 515 + 40 * (land.fbm(x / 170 + 30, 3.5, 3) - 0.5) * 2; };
    // Trees bent by the wind: the crowns blown off to the right of their trunks.
    const double treeXs[] = {90, 150, 660, 735};
    for (double tx : treeXs) {
        // Tree height is 55 plus tx modulo 23: for tx = 90 that is 55 + 21 = 76. The crown leans
        // 0.35 × h to the right of the foot.
        double foot = nearHill(tx) + 6, h = 55 + std::fmod(tx, 23.0);
        Pt top{tx + h * 0.35, foot - h};
        c.stroke({tx, foot}, top, 5, hex(0x232a2c));
        c.stroke({tx + h * 0.15, foot - h * 0.5}, {tx + h * 0.5, foot - h * 0.7}, 2.5, hex(0x232a2c));
        for (int k = 0; k < 4; ++k)
            c.ellipse(top.x + 6 + k * 9, top.y + 4 + (k % 2) * 6, 16 - k * 2, 10, hex(0x273032));
    }
    // The hill is filled after the trees, covering their feet, which sit 6 px below its line.
    c.fillBelow(nearHill, [&](int x, int y, double d) {
        return grain(mix(hex(0x2e383a), hex(0x242c2e), smoothstep(0, 60, d)), land, x, y, 10, 0.06);
    });
    // Rain haze and streaks over everything.
    c.paint([&](int x, int y, Col under) {
        // Sampling at x − 0.3y slants the haze sheets the same way as the rain.
        double sheet = sky.fbm((x - 0.3 * y) / 40.0, y / 400.0, 3);
        return mix(under, hex(0x6c7884), 0.12 * sheet);
    });
    // There are 1800 streaks, each leaning left by 0.3 px per pixel of fall.
    rain(c, 804, 1800, hex(0xa8b4c0), -0.3);
    c.calm(0.2, 0.08, 0.35, 0.84);
    return c;
}

// 8: a still lake: mountains and forest mirrored in the water, broken by soft ripples.
Canvas lake() {
    // kShore is the first row of water; the sky gradient's last stop is placed on it, so the
    // warmest colour meets the shore.
    constexpr int kShore = 372;
    Canvas c(W, H);
    // Early morning: a peach glow low over the far shore, the mountains still in cool shade.
    c.verticalGradient({{0.0, hex(0x6e86aa)}, {0.4, hex(0xb0b4c4)}, {kShore / static_cast<double>(H), hex(0xe6d0bc)}});
    c.glow(560, 330, 380, hex(0xf0d0b0), 0.4);
    Noise sky(901);
    clouds(c, sky, 30, 260,
           {.scaleX = 230,
            .scaleY = 40,
            .cover = 0.35,
            .lit = hex(0xf4e4d8),
            .shade = hex(0xa4a6bc),
            .alpha = 0.8,
            .octaves = 5});
    Noise land(902);
    MountainRange(902, 5, kShore, 190, 250)
        .paint(c, {.rock = hex(0xb8a8b4),
                   .shadow = hex(0x7e7c9a),
                   .snowLit = hex(0xf0e0dc),
                   .snowShade = hex(0xaeaac0),
                   .haze = hex(0xc8bcc4),
                   .snowLine = 235,
                   .hazeAmount = 0.4});
    auto pines = pineRow(903, 11, 14, 34);
    auto trees = [&](double x) { return pineTop(pines, x, kShore - 4 - 10 * land.fbm(x / 90, 7.5, 3)); };
    c.fillBelow(trees, [&](int x, int y, double d) {
        return grain(mix(hex(0x4e6258), hex(0x3a4a46), smoothstep(0, 30, d)), land, x, y, 5, 0.1);
    });
    // A narrow band of pale shore.
    c.rect(0, kShore - 3, W, kShore, hex(0x8c9484), 0.8);

    // The lake mirrors what stands above it, darker and bluer, wobbling with distance from the shore.
    Canvas above = c;
    Noise water(904);
    for (int y = kShore; y < H; ++y) {
        double dist = y - kShore;
        for (int x = 0; x < W; ++x) {
            double wobble = (water.fbm(x / 80.0, y / 3.0, 3) - 0.5) * (2 + dist * 0.06);
            // Row y reflects row 2 × kShore − y, so 10 rows below the shore shows 10 rows above
            // it. The result is clamped to rows above the shore, so no water is sampled. The
            // wobble's scale is 2 at the shore and 8 a hundred rows down.
            int sy = std::clamp(static_cast<int>(2 * kShore - y + wobble * 0.4), 0, kShore - 1);
            int sx = std::clamp(static_cast<int>(x + wobble), 0, W - 1);
            Col mirrored = above.get(sx, sy);
            // The reflection is darkened by 18 percent and blended towards lake blue, from 30
            // percent at the shore to 55 percent 230 rows down.
            Col col = mix(mirrored * 0.82, hex(0x52667e), 0.3 + 0.25 * smoothstep(0, 230, dist));
            double ripple = water.fbm(x / 50.0, y / 1.6, 3);
            // High ripple noise adds pale glints and low ripple noise adds dark troughs.
            col = mix(col, hex(0xc4d2dc), smoothstep(0.66, 0.78, ripple) * 0.3);
            col = mix(col, hex(0x34506a), smoothstep(0.4, 0.25, ripple) * 0.25);
            c.set(x, y, col);
        }
    }
    // Reeds at the near corners.
    tools::Random r(905);
    // Reeds alternate between the left 130 px and the right 110 px; each rises from just below the
    // bottom edge, and about 30 percent get a brown head.
    for (int i = 0; i < 70; ++i) {
        bool left = i % 2 == 0;
        double x = left ? r.unit() * 130 : W - r.unit() * 110;
        double h = 30 + r.unit() * 60, bend = (r.unit() - 0.3) * 12;
        c.stroke({x, H + 2}, {x + bend, H - h}, 2.0, hex(0x3e4e3c), 0.9);
        if (r.unit() < 0.3) c.ellipse(x + bend, H - h + 6, 2.2, 7, hex(0x5a4a3a), 0.9);
    }
    c.calm(0.25, 0.1, 0.5, 0.85);
    return c;
}

// 9: a castle on its hill against the last light of dusk.
Canvas castle() {
    Canvas c(W, H);
    c.verticalGradient({{0.0, hex(0x2c2a4e)}, {0.35, hex(0x5e4674)}, {0.62, hex(0xb2727a)}, {0.78, hex(0xd69c82)}});
    tools::Random r(1001);
    // There are 140 stars in the top 220 rows, dimmed by (1 − y / 240) towards the horizon.
    for (int i = 0; i < 140; ++i) {
        double x = r.unit() * W, y = r.unit() * 220;
        c.blend(static_cast<int>(x), static_cast<int>(y), hex(0xe8e0ff),
                (0.2 + 0.5 * std::pow(r.unit(), 2)) * (1.0 - y / 240.0));
    }
    // A thin crescent moon: a bright disc with the sky painted back over most of it.
    const double mx = 150, my = 120, mr = 24;
    c.glow(mx, my, 110, hex(0x9a8ab8), 0.3);
    // a is inside the moon's disc times outside a second disc shifted 11 right and 6 up, so only a
    // thin crescent on the lower left keeps the moon's colour.
    c.paint([&](int x, int y, Col under) {
        double d1 = std::hypot(x + 0.5 - mx, y + 0.5 - my);
        double d2 = std::hypot(x + 0.5 - mx - 11, y + 0.5 - my + 6);
        double a = clamp01(mr - d1 + 0.5) * clamp01(d2 - mr + 0.5);
        return mix(under, hex(0xf0e6cc), a);
    });
    Noise land(1002);
    auto far = [&](double x) { return 440 + 40 * (land.fbm(x / 220, 0.5, 4) - 0.5) * 2; };
    c.fillBelow(far, [&](int x, int y, double d) {
        return grain(mix(hex(0x7a5472), hex(0x62465e), smoothstep(0, 60, d)), land, x, y, 20, 0.04);
    });
    // Mist in the valley below the castle.
    c.paint([&](int, int y, Col under) {
        return mix(under, hex(0xb07c88), 0.3 * std::exp(-std::pow((y - 470) / 30.0, 2)));
    });

    // The castle: a hill with walls, towers with pointed roofs, a tall keep, flags and a few lit windows.
    Col stone = hex(0x2e243a);
    auto hill = [&](double x) {
        // The hill is a Gaussian bump 110 px high centred at x = 560, rising from row 470 to about
        // row 360.
        double h = 470 - 110 * std::exp(-std::pow((x - 560) / 170.0, 2));
        return h + 8 * (land.fbm(x / 40, 5.5, 3) - 0.5);
    };
    // A wall runs from top down to row 470, with merlons 6 px wide every 12 px and 7 px high; only
    // merlons that fit wholly inside the wall are drawn.
    auto battlement = [&](double x0, double x1, double top) {
        c.rect(x0, top, x1, 470, stone);
        for (double x = x0; x + 6 <= x1; x += 12) c.rect(x, top - 7, x + 6, top, stone);
    };
    // A tower has a body down to row 470, a roof overhanging 4 px on each side, a 16 px pole and a
    // flag 14 px long to the right.
    auto tower = [&](double cx, double halfW, double top, double roof) {
        c.rect(cx - halfW, top, cx + halfW, 470, stone);
        c.polygon({{cx - halfW - 4, top + 1}, {cx, top - roof}, {cx + halfW + 4, top + 1}}, stone);
        c.stroke({cx, top - roof}, {cx, top - roof - 16}, 1.2, stone);
        c.polygon({{cx + 0.6, top - roof - 16}, {cx + 14, top - roof - 13}, {cx + 0.6, top - roof - 10}},
                  hex(0x6a3448));
    };
    // Later pieces cover earlier ones: the outer wall and its towers, then the inner wall, the
    // keep and the inner towers.
    battlement(440, 690, 322);
    tower(440, 16, 292, 46);
    tower(690, 16, 300, 44);
    battlement(505, 625, 262);
    tower(565, 22, 200, 60);
    tower(515, 12, 250, 34);
    tower(615, 12, 255, 34);
    // The hill is filled after the castle, so its slopes cover the bottoms of the walls at row
    // 470.
    c.fillBelow(hill, [&](int x, int y, double d) {
        return grain(mix(hex(0x3a2c44), hex(0x2c2236), smoothstep(0, 60, d)), land, x, y, 14, 0.05);
    });
    const double windows[][2] = {{561, 230}, {569, 230}, {565, 262}, {440, 318}, {690, 326},
                                 {515, 272}, {615, 278}, {480, 345}, {540, 288}, {650, 346}};
    // Windows are drawn after the hill so it never covers them; each is a soft glow behind a 3 by
    // 6 lit rectangle.
    for (const auto& wpos : windows) {
        c.glow(wpos[0] + 1.5, wpos[1] + 3, 14, hex(0xd89a6a), 0.25);
        c.rect(wpos[0], wpos[1], wpos[0] + 3, wpos[1] + 6, hex(0xe2aa6c), 0.85);
    }
    // Bats out for the evening.
    for (int i = 0; i < 6; ++i) {
        // Each bat is a small V of two strokes, its span set by s.
        double bx = 260 + r.unit() * 240, by = 150 + r.unit() * 110, s = 3 + r.unit() * 3;
        c.stroke({bx - s, by - s * 0.6}, {bx, by}, 1.2, hex(0x302840));
        c.stroke({bx, by}, {bx + s, by - s * 0.6}, 1.2, hex(0x302840));
    }
    // The pines stand only at the left edge, from −20 to 210.
    auto pines = pineRow(1003, 20, 30, 75, -20, 210);
    auto nearHill = [&](double x) { return pineTop(pines, x, 540 + 30 * (land.fbm(x / 150 + 20, 9.5, 3) - 0.5) * 2); };
    c.fillBelow(nearHill, [&](int x, int y, double d) {
        return grain(mix(hex(0x261e2e), hex(0x1e1826), smoothstep(0, 40, d)), land, x, y, 12, 0.05);
    });
    c.calm(0.2, 0.1, 0.4, 0.84);
    return c;
}

// The digital rubble of the broken world: 3x5 pixel digits, one row of bits per line.
constexpr std::uint8_t kDigits[16][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7},
                                         {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2},
                                         {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
                                         {7, 4, 4, 4, 7}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4}};

// 10: the world inside the broken game: a pixel grid, a wire floor and pieces of the scenery in the wrong place.
Canvas glitch() {
    Canvas c(W, H);
    // The gradient below uses kHorizon / H twice, 0.001 apart, so the colour jumps at the horizon
    // instead of blending across it.
    constexpr double kHorizon = 380;
    // A phosphor-green world, as if seen on an old monitor, with a few magenta faults in it.
    c.verticalGradient({{0.0, hex(0x12262a)},
                        {0.45, hex(0x22484a)},
                        {kHorizon / H, hex(0x4e8476)},
                        {kHorizon / H + 0.001, hex(0x1a3234)},
                        {1.0, hex(0x10201f)}});
    // A blocky sun cut by scan lines.
    for (int by = 0; by < 14; ++by)
        for (int bx = 0; bx < 14; ++bx) {
            // The sun is 14 by 14 blocks of 8 px, keeping those within about 6.6 blocks of the
            // centre; in the lower half even block rows are skipped, leaving scan-line gaps.
            double dx = bx - 6.5, dy = by - 6.5;
            if (dx * dx + dy * dy > 44) continue;
            if (by > 7 && (by % 2 == 0)) continue;
            Col col = mix(hex(0xd89a8a), hex(0xa05a90), by / 13.0);
            c.rect(344 + bx * 8, 230 + by * 8, 344 + bx * 8 + 8, 230 + by * 8 + 8, col, 0.75);
        }
    // Stepped mountains: a landscape drawn with too few pixels.
    Noise n(1101);
    auto steps = [&](double x) {
        // steps snaps the height to multiples of 8 and stepped snaps x to 8 as well, so the
        // outline is a staircase of 8 by 8 blocks.
        double h = kHorizon - 120 * std::pow(n.ridged(x / 220, 0.5, 3), 1.5);
        return std::floor(h / 8) * 8;
    };
    auto stepped = [&](double x) { return steps(std::floor(x / 8) * 8); };
    c.fillBelow(stepped, [&](int x, int y, double d) {
        // Pixels at or below the horizon keep what is already there, so the mountains are painted
        // only above it.
        if (y >= kHorizon) return c.get(x, y);
        Col col = mix(hex(0x2a5454), hex(0x1e3e40), smoothstep(0, 60, d));
        // The top 2 px below the outline are lit, outlining the steps.
        if (d < 2) col = hex(0x7ad6c0);
        return col;
    });
    // The wire floor, running off to the vanishing point: lines a fixed step apart on the ground,
    // each drawn about a pixel wide on screen and faded out where they crowd together near the horizon.
    c.paint([&](int x, int y, Col under) {
        // For a row sy below the horizon, ground distance is 400 / sy and sideways position is sx
        // / sy. Cross lines fall on whole distances k, at screen row sy = 400 / k: k = 4 puts a
        // line at horizon + 100. Lines running away from the viewer fall on multiples of 0.3
        // sideways.
        double sy = y + 0.5 - kHorizon;
        if (sy <= 0) return under;
        double sx = x + 0.5 - 399.5;
        double depth = 400.0 / sy, across = sx / sy;
        // Rows more than 400 below the horizon all use k = 1, the nearest cross line.
        double k = std::max(1.0, std::round(depth));
        double distDepth = std::fabs(sy - 400.0 / k);
        double lineX = std::round(across / 0.3) * 0.3;
        double distAcross = std::fabs(sx - lineX * sy) / std::sqrt(1 + lineX * lineX);
        // Each line is drawn where the pixel lies within a pixel of it, and the floor fades in
        // from 4 to 70 rows below the horizon.
        double a = std::max(clamp01(1.0 - distDepth), clamp01(1.0 - distAcross)) * smoothstep(4, 70, sy);
        return mix(under, hex(0x5ac0b0), a * 0.45);
    });
    // The sky is a visible grid of pixels, some of them lit.
    tools::Random r(1102);
    // The sky is 50 by 22 cells of 16 px; about 6 percent are lit, 70 percent of those green and
    // the rest magenta.
    for (int gy = 0; gy < 22; ++gy)
        for (int gx = 0; gx < 50; ++gx) {
            if (r.unit() > 0.06) continue;
            Col cell = r.unit() < 0.7 ? hex(0x4a9a8a) : hex(0x9a5aa8);
            c.rect(gx * 16, gy * 16, gx * 16 + 16, gy * 16 + 16, cell, 0.18 + 0.2 * r.unit());
        }
    // The grid lines fall on every 16th row and column, above the horizon only.
    c.paint([&](int x, int y, Col under) {
        bool lineX = x % 16 == 0, lineY = y % 16 == 0;
        if (y >= kHorizon || !(lineX || lineY)) return under;
        return mix(under, hex(0x6ab0a0), 0.12);
    });
    // Columns of hexadecimal rubble.
    for (int col = 0; col < 9; ++col) {
        // Each column holds 6 to 16 glyphs spaced 14 px apart, each fainter than the one above. A
        // glyph row's bits are tested with 4 >> gx, so bit value 4 is the left column, and each
        // set bit is drawn as a 2 by 2 block.
        int x = 24 + col * 88 + r.range(0, 40), y = r.range(30, 200), len = r.range(6, 16);
        for (int k = 0; k < len; ++k) {
            const std::uint8_t* glyph = kDigits[r.range(0, 15)];
            double a = 0.5 * (1.0 - static_cast<double>(k) / len);
            for (int gy = 0; gy < 5; ++gy)
                for (int gx = 0; gx < 3; ++gx)
                    if (glyph[gy] & (4 >> gx))
                        c.rect(x + gx * 2, y + k * 14 + gy * 2, x + gx * 2 + 2, y + k * 14 + gy * 2 + 2, hex(0x8ae0b8),
                               a);
        }
    }
    // A chunk of an ordinary meadow level, torn out and left floating in the void.
    auto chunk = [&](int x0, int y0, int cols, int rows) {
        // The chunk is made of 32 px tiles in a checker of two earth colours. Its first row gets a
        // 9 px strip of grass, and each tile gets a dark one-pixel line along its top and left
        // edges.
        for (int ty = 0; ty < rows; ++ty)
            for (int tx = 0; tx < cols; ++tx) {
                int x = x0 + tx * 32, y = y0 + ty * 32;
                Col earth = (tx + ty) % 2 ? hex(0x6a5444) : hex(0x5e4a3c);
                c.rect(x, y, x + 32, y + 32, earth, 0.8);
                if (ty == 0) c.rect(x, y, x + 32, y + 9, hex(0x5c8a58), 0.85);
                c.rect(x, y, x + 32, y + 1, hex(0x101c1c), 0.5);
                c.rect(x, y, x + 1, y + 32, hex(0x101c1c), 0.5);
            }
    };
    chunk(96, 150, 3, 2);
    chunk(600, 110, 2, 1);
    // A missing picture: the checkerboard a broken game shows where a texture should be.
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 0; tx < 4; ++tx)
            c.rect(640 + tx * 8, 470 + ty * 8, 648 + tx * 8, 478 + ty * 8,
                   (tx + ty) % 2 ? hex(0x9a4a9a) : hex(0x141a1c), 0.8);

    // Torn scan lines: whole bands of rows shifted sideways, with the colour channels split apart.
    Canvas before = c;
    for (int band = 0; band < 9; ++band) {
        // Bands start between rows 40 and H − 30 and are cut off at the bottom edge. The red
        // channel is read split pixels further left than green and blue, which splits the colours.
        int y0 = r.range(40, H - 30), h = r.range(2, 12), shift = r.range(-40, 40);
        int split = r.range(2, 5);
        for (int y = y0; y < std::min(H, y0 + h); ++y)
            for (int x = 0; x < W; ++x) {
                Col a = before.get(std::clamp(x - shift, 0, W - 1), y);
                Col b = before.get(std::clamp(x - shift - split, 0, W - 1), y);
                c.set(x, y, Col{b.r, a.g, a.b});
            }
    }
    // Blocks of the picture copied to the wrong place.
    for (int i = 0; i < 7; ++i) {
        // Block sizes are multiples of 16 and destinations are snapped to the 16 px grid. Sources
        // are chosen so the whole block lies inside the canvas, and the destination row is at
        // least 32.
        int w = r.range(2, 6) * 16, h = r.range(1, 3) * 16;
        int sx = r.range(0, W - w - 1), sy = r.range(0, H - h - 1);
        int dx = r.range(0, W - w - 1) / 16 * 16, dy = r.range(2, (H - h - 1) / 16) * 16;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) c.blend(dx + x, dy + y, before.get(sx + x, sy + y), 0.85);
        // A faint magenta line marks the top edge of each copied block.
        c.rect(dx, dy, dx + w, dy + 1, hex(0xc07ad0), 0.3);
    }
    c.calm(0.15, 0.1, 0.35, 0.82);
    return c;
}

}  // namespace

// Indexes 0 to 9 pick the scenes above; any other index, negative or 10 and up, gives the glitch
// scene.
tools::Raster makeBackground(int index) {
    switch (index) {
        case 0:
            return meadow().toRaster();
        case 1:
            return sunset().toRaster();
        case 2:
            return night().toRaster();
        case 3:
            return forest().toRaster();
        case 4:
            return mountains().toRaster();
        case 5:
            return desert().toRaster();
        case 6:
            return cave().toRaster();
        case 7:
            return storm().toRaster();
        case 8:
            return lake().toRaster();
        case 9:
            return castle().toRaster();
        default:
            return glitch().toRaster();
    }
}

}  // namespace scenegen
