// The explosion: a white-hot flash that swells into a fireball, breaks up into flames and
// leaves grey smoke puffs behind. Each pattern is a set of round blobs with a heat per pixel;
// the heat picks the colour, from white through yellow, orange and red to smoke.
#include "tools/spritegen/Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace spritegen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kW = 48, kH = 32;

struct Blob {
    double x, y, r, heat;  // heat 1 = white hot, 0 = cold smoke
};

Rgb fireColour(double heat) {
    static const Rgb steps[] = {hex(0x5a5462), hex(0x847e8a), hex(0xaea8b0), hex(0xa8281c), hex(0xe04a18),
                                hex(0xff8c1a), hex(0xffc830), hex(0xfff07a), hex(0xffffff)};
    int i = std::clamp(static_cast<int>(heat * 8.999), 0, 8);
    return steps[i];
}

Raster burst(const std::vector<Blob>& blobs, bool smoky) {
    Raster r(kW, kH);
    std::vector<double> heat(static_cast<std::size_t>(kW * kH), -1.0);
    for (const Blob& b : blobs)
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                double dx = (x + 0.5 - b.x) / b.r, dy = (y + 0.5 - b.y) / b.r;
                double d2 = dx * dx + dy * dy;
                if (d2 > 1.0) continue;
                // Smoke thins out at its edges.
                if (smoky && d2 > 0.6 && (x + y) % 2 == 0) continue;
                // Hotter in the middle and on the side facing the light; smoke gets shaded.
                double h = smoky ? b.heat + 0.12 * (-dx - dy) - 0.1 * d2 : b.heat * (1.0 - 0.45 * d2) + 0.06 * (-dx - dy);
                double& cell = heat[static_cast<std::size_t>(y * kW + x)];
                cell = std::max(cell, h);
            }
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            double h = heat[static_cast<std::size_t>(y * kW + x)];
            if (h < 0) continue;
            r.set(x, y, fireColour(h));
        }
    // A dark rim around the whole cloud keeps it readable over a pale sky.
    Mask m(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (heat[static_cast<std::size_t>(y * kW + x)] >= 0) m.set(x, y);
    if (!smoky) outline(r, m, hex(0x6a1410));
    return r;
}

std::vector<Blob> ring(tools::Random& rnd, int count, double cx, double cy, double spread, double rMin, double rMax,
                       double heat) {
    std::vector<Blob> out;
    for (int i = 0; i < count; ++i) {
        double a = 2 * kPi * (i + rnd.unit() * 0.6) / count;
        double d = spread * (0.6 + 0.4 * rnd.unit());
        out.push_back({cx + std::cos(a) * d * 1.45, cy + std::sin(a) * d, rMin + (rMax - rMin) * rnd.unit(), heat});
    }
    return out;
}

void sparks(Raster& r, tools::Random& rnd, int count, double cx, double cy, double from, double to) {
    for (int i = 0; i < count; ++i) {
        double a = 2 * kPi * (i + rnd.unit() * 0.5) / count;
        double ca = std::cos(a) * 1.4, sa = std::sin(a);
        int x0 = static_cast<int>(std::lround(cx + ca * from)), y0 = static_cast<int>(std::lround(cy + sa * from));
        int x1 = static_cast<int>(std::lround(cx + ca * to)), y1 = static_cast<int>(std::lround(cy + sa * to));
        r.line(x0, y0, x1, y1, hex(0xffd040));
        r.set(x1, y1, hex(0xffffff));
    }
}

Raster flash() {
    tools::Random rnd(101);
    std::vector<Blob> b = ring(rnd, 5, 24, 16, 3, 3, 4, 0.85);
    b.push_back({24, 16, 6.5, 1.0});
    Raster r = burst(b, false);
    sparks(r, rnd, 8, 24, 16, 8, 12);
    return r;
}

Raster fireball() {
    tools::Random rnd(202);
    std::vector<Blob> b = ring(rnd, 8, 24, 16, 7, 5, 7, 0.78);
    auto inner = ring(rnd, 5, 24, 16, 3, 4, 6, 0.95);
    b.insert(b.end(), inner.begin(), inner.end());
    b.push_back({24, 16, 6, 1.05});
    Raster r = burst(b, false);
    sparks(r, rnd, 6, 24, 16, 15, 18);
    return r;
}

Raster flames() {
    tools::Random rnd(303);
    std::vector<Blob> b = ring(rnd, 10, 24, 15, 10, 5, 7.5, 0.62);
    auto inner = ring(rnd, 6, 24, 15, 5, 4, 6, 0.78);
    b.insert(b.end(), inner.begin(), inner.end());
    // The cloud starts to tear: a few cooler blobs on top already turn to smoke.
    for (int i = 0; i < 3; ++i) b.push_back({14.0 + i * 10, 5.0 + (i % 2), 4.5, 0.2});
    Raster r = burst(b, false);
    // Holes open up as the fire burns out.
    for (auto [hx, hy, hr] : {std::array<double, 3>{17, 20, 2.2}, {31, 11, 2.0}, {26, 23, 1.6}})
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                double dx = x + 0.5 - hx, dy = y + 0.5 - hy;
                if (dx * dx + dy * dy <= hr * hr) r.set(x, y, kKey);
            }
    return r;
}

Raster smoke() {
    tools::Random rnd(404);
    std::vector<Blob> b;
    const double puffs[][3] = {{11, 19, 6}, {22, 10, 7}, {35, 17, 6.5}, {26, 24, 5}, {40, 7, 4}, {7, 8, 3.5}};
    for (const auto& p : puffs) b.push_back({p[0], p[1], p[2], 0.18 + 0.1 * rnd.unit()});
    Raster r = burst(b, true);
    // Last embers glowing in the smoke.
    r.set(20, 13, hex(0xff8c1a));
    r.set(33, 19, hex(0xe04a18));
    r.set(12, 21, hex(0xff8c1a));
    return r;
}

}  // namespace

Pictures makeEffects() {
    Picture p;
    p.name = "explosion";
    p.strip = strip({flash(), fireball(), flames(), smoke()});
    p.patternWidth = kW;
    p.patternHeight = kH;
    p.patterns = 4;
    return {p};
}

}  // namespace spritegen
