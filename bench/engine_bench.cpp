// The sprite engine and text drawing: a few hundred sprites moved, collided and drawn, and the
// score line's texts, to see that one frame stays far inside its 50 ms; and the sharp filter that
// scales each picture shown to full screen.
#include <benchmark/benchmark.h>

#include <random>

#include "shared/Scaling.h"
#include "shared/Sprite.h"
#include "shared/Surface.h"

using namespace trivok;

namespace {

Picture tile(const std::string& name, int w, int h, int count) {
    Picture p;
    p.name = name;
    p.width = w * count;
    p.height = h;
    p.patternWidth = w;
    p.patternHeight = h;
    p.transparentColor = Color{0};
    p.pixels.resize(static_cast<std::size_t>(p.width * h));
    for (std::size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = (i % 7) ? 0x336699u + static_cast<Color>(i % 5) : 0u;
    return p;
}

// A sprite that walks and runs the collision walk after each move, as the actors do.
class Walker : public ImageSprite {
public:
    int hits = 0;
    void DoMove(int moveCount) override {
        ImageSprite::DoMove(moveCount);
        X += dx;
        if (X < 0 || X > 760) dx = -dx;
        Collision();
    }
    void DoCollision(Sprite*, bool& done) override {
        ++hits;
        done = false;
    }
    double dx = 3;
};

void BM_EngineFrame(benchmark::State& state) {
    PictureList pictures;
    pictures.add(tile("gras2", 32, 32, 1));
    pictures.add(tile("wurm_l", 32, 14, 6));
    SpriteEngine engine(pictures, 800, 600);
    std::mt19937 rng(7);
    const int tiles = static_cast<int>(state.range(0));
    for (int i = 0; i < tiles; ++i) {
        auto* t = engine.create<ImageSprite>();
        t->setPictureAndSize("gras2");
        t->X = (i * 32) % 800;
        t->Y = 64 + 32 * ((i * 32) / 800);
        t->setZ(1);
    }
    for (int i = 0; i < 40; ++i) {
        auto* w = engine.create<Walker>();
        w->setPictureAndSize("wurm_l");
        w->X = static_cast<double>(rng() % 760);
        w->Y = static_cast<double>(rng() % 560);
        w->AnimCount = 6;
        w->AnimLooped = true;
        w->AnimSpeed = 0.5;
        w->setZ(2);
    }
    Surface surface;
    for (auto _ : state) {
        engine.Move(1);
        surface.Fill(0);
        engine.DeadStep();
        engine.Draw(surface);
        benchmark::DoNotOptimize(surface.pixels().data());
    }
    state.counters["sprites"] = static_cast<double>(engine.spriteCount());
}
BENCHMARK(BM_EngineFrame)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_ScoreLineText(benchmark::State& state) {
    Surface surface;
    TextStyle style{"Arial", 10, rgb(255, 0, 0)};
    for (auto _ : state) {
        surface.TextOut(10, 1, "Namenlos", style);
        surface.TextOut(170, 1, "Punkte: 12450", style);
        surface.TextOut(260, 1, "Health: 85", style);
        surface.TextOut(333, 1, "Leben:  5", style);
        benchmark::DoNotOptimize(surface.pixels().data());
    }
}
BENCHMARK(BM_ScoreLineText)->Unit(benchmark::kMicrosecond);

void BM_LargeText(benchmark::State& state) {
    Surface surface;
    TextStyle style{"Arial", 30, rgb(255, 0, 0)};
    for (auto _ : state) {
        surface.TextOut(250, 10, "Entering Level 36", style);
        benchmark::DoNotOptimize(surface.pixels().data());
    }
}
BENCHMARK(BM_LargeText)->Unit(benchmark::kMicrosecond);

// A level-like picture (random colours in runs) scaled to the full-screen sizes of a 1920 x 1080
// and a 1280 x 800 monitor, and doubled; between pictures four sprite-sized blocks change, as
// sprites moving between two steps do.
void BM_SharpScale(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    std::vector<Color> src(static_cast<std::size_t>(Surface::kWidth) * Surface::kHeight);
    std::mt19937 random(3);
    for (std::size_t i = 0; i < src.size(); i += 4) std::fill_n(src.begin() + static_cast<std::ptrdiff_t>(i), 4, random() & 0xFFFFFF);
    std::vector<Color> dst(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SharpScaler scaler;
    scaler.configure(Surface::kWidth, Surface::kHeight, w, h);
    for (auto _ : state) {
        for (int top : {100, 250, 400, 540})
            for (int y = top; y < top + 48; ++y)
                for (int x = 300; x < 348; ++x) src[static_cast<std::size_t>(y) * Surface::kWidth + static_cast<std::size_t>(x)] ^= 0x010101;
        scaler.scale(src.data(), dst.data(), static_cast<std::size_t>(w) * sizeof(Color));
        benchmark::DoNotOptimize(dst.data());
    }
}
BENCHMARK(BM_SharpScale)->Args({1440, 1080})->Args({1066, 800})->Args({1600, 1200})->Unit(benchmark::kMicrosecond);

}  // namespace
