// TileCanvas: a tile under construction for the ground and tree pieces. Besides the colours it
// knows which pixels are solid and what colour each pixel's rim takes where it borders empty
// space, so outlines go only where a shape really ends and never along a tile border, where the
// neighbouring tile carries on.
#pragma once
#include "tools/spritegen/Pictures.h"

#include <string>
#include <utility>
#include <vector>

namespace spritegen {

struct Tile {
    Raster r;
    Mask solid;
    std::vector<Rgb> rim;
    Tile(int w, int h) : r(w, h), solid(w, h), rim(static_cast<std::size_t>(w * h), kInk) {}
    int w() const { return r.width(); }
    int h() const { return r.height(); }
    void put(int x, int y, Rgb c, Rgb rimColour) {
        if (!r.inside(x, y)) return;
        r.set(x, y, c);
        solid.set(x, y);
        rim[static_cast<std::size_t>(y * w() + x)] = rimColour;
    }
    void rims() {
        Raster out = r;
        auto empty = [&](int xx, int yy) { return r.inside(xx, yy) && !solid.at(xx, yy); };
        for (int y = 0; y < h(); ++y)
            for (int x = 0; x < w(); ++x)
                if (solid.at(x, y) && (empty(x - 1, y) || empty(x + 1, y) || empty(x, y - 1) || empty(x, y + 1)))
                    out.set(x, y, rim[static_cast<std::size_t>(y * w() + x)]);
        r = out;
    }
};

inline Picture tilePicture(const std::string& name, Tile t, bool opaque) {
    t.rims();
    Picture p;
    p.name = name;
    p.patternWidth = t.w();
    p.patternHeight = t.h();
    p.strip = std::move(t.r);
    p.opaque = opaque;
    return p;
}

}  // namespace spritegen
