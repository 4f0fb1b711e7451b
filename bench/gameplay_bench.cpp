// One frame step (move, collide, draw into the surface) of a crowded level and of every built-in
// level against the budget of 1 ms, and whole headless frames per second.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/platform/Headless.h"
#include "game/shell/Unit1.h"
#include "shared/MapFormat.h"

using namespace trivok;

namespace {

// A full screen: ground, platforms and walls, hearts and gems, and many enemies of every kind.
std::vector<MapEntry> crowdedLevel(int enemiesPerKind) {
    std::vector<MapEntry> e;
    for (int x = 0; x < 800; x += 32) e.push_back({x, 592, 21});
    for (int row = 0; row < 5; ++row)
        for (int x = 32 + row * 16; x < 740; x += 32) e.push_back({x, 120 + row * 96, static_cast<std::uint8_t>(10 + (x / 32) % 7)});
    for (int i = 0; i < 60; ++i) e.push_back({20 + (i * 53) % 740, 90 + (i * 37) % 480, 1});
    for (int i = 0; i < 30; ++i) e.push_back({40 + (i * 71) % 700, 100 + (i * 29) % 460, static_cast<std::uint8_t>(39 + i % 3)});
    for (int i = 0; i < enemiesPerKind; ++i) {
        int x = 40 + (i * 97) % 600, y = 60 + (i * 61) % 400;
        e.push_back({x, y, 3});
        e.push_back({x, y + 40, 4});
        e.push_back({x + 120, y + 40, 4});
        e.push_back({x + 30, y + 70, 5});
        e.push_back({x + 200, y + 70, 5});
        e.push_back({x + 10, y + 20, 48});
        e.push_back({x + 50, y + 10, 49});
        e.push_back({x, y + 100, 43});
        e.push_back({x + 60, y + 150, 51});
    }
    return e;
}

struct CrowdedGame {
    std::filesystem::path dir;
    HeadlessPlatform platform;
    std::unique_ptr<TForm1> form;
    explicit CrowdedGame(int enemiesPerKind) : CrowdedGame(*layOutMap(crowdedLevel(enemiesPerKind))) {}
    explicit CrowdedGame(const MapFile& map)
        : dir(std::filesystem::temp_directory_path() / "trivok_bench"), platform({}, dir.string()) {
        std::filesystem::create_directories(dir);
        writeMapFile((dir / "crowded.map").string(), map);
        form = std::make_unique<TForm1>(platform, (dir / "crowded.map").string(), 1u);
        form->FormShow();
        form->requestNewGame();
    }
    // Keeps the players alive and the level running, so every frame measures the same work.
    void keepPlaying() {
        form->pendingScene = SceneNone;
        form->game.players[1].lives = 100;
        form->game.levelState.heartsLeft = 60;
    }
};

void BM_GameplayFrameStep(benchmark::State& state) {
    CrowdedGame game(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        game.form->gameplayTick();
        game.keepPlaying();
        benchmark::DoNotOptimize(game.form->Draw.pixels().data());
    }
    state.counters["sprites"] = static_cast<double>(game.form->DXSpriteEngine.spriteCount());
}
BENCHMARK(BM_GameplayFrameStep)->Arg(4)->Arg(10)->Unit(benchmark::kMicrosecond);

// Every built-in level, so that the busiest one shows whatever makes it busy (objects or enemies).
void BM_BuiltinLevelFrameStep(benchmark::State& state) {
    CrowdedGame game(*readBuiltinMap(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        game.form->gameplayTick();
        game.keepPlaying();
        benchmark::DoNotOptimize(game.form->Draw.pixels().data());
    }
    state.counters["sprites"] = static_cast<double>(game.form->DXSpriteEngine.spriteCount());
}
BENCHMARK(BM_BuiltinLevelFrameStep)->DenseRange(1, 36)->MinTime(0.1)->Unit(benchmark::kMicrosecond);

// Whole frames of a headless run (input, scene step, present), level restarts included.
void BM_HeadlessFrames(benchmark::State& state) {
    CrowdedGame game(4);
    for (auto _ : state) {
        game.platform.stepFrame(*game.form);
        game.form->events = FrameEvents{};
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
