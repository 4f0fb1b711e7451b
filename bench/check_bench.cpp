// The map check against its budget of a second a map: every built-in level, and the open maps on
// which a search alone cannot decide (a flat floor with a heart out of every jump's reach, a
// finished level with one more heart up high, a heart two billion pixels to the right). The
// counters give each map's hearts by verdict and the work its searches did.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/sim/MapChecker.h"

using namespace trivok;

namespace {

constexpr std::uint8_t kHeart = 1, kGrass = 21;

std::vector<MapEntry> flatFloor() {
    std::vector<MapEntry> e;
    for (int x = 0; x < 800; x += 32) e.push_back({x, 592, kGrass});
    return e;
}

MapFile openMap(int which) {
    std::vector<MapEntry> e;
    switch (which) {
        case 0:
            e = flatFloor();
            e.push_back({400, 575, kHeart});
            e.push_back({400, 40, kHeart});
            break;
        case 1: {
            // A level as a level maker builds one: a floor of two rows, four platforms, nine
            // hearts, five gems, a worm and a beetle; and one heart more up high.
            MapFile map = *readMapFile(TRIVOK_SOURCE_DIR "/tests/levels/finished.map");
            map.setEntry(map.count() + 1, {416, 40, kHeart});
            map.setCount(static_cast<std::uint16_t>(map.count() + 1));
            return map;
        }
        default:
            e = flatFloor();
            e.push_back({400, 575, kHeart});
            e.push_back({2'000'000'000, 560, kHeart});
            break;
    }
    return *layOutMap(e);
}

void report(benchmark::State& state, const MapReport& r) {
    state.counters["hearts"] = r.hearts;
    state.counters["ok"] = r.heartsWith(HeartVerdict::Reachable);
    state.counters["fail"] = r.heartsOutOfReach();
    state.counters["undecided"] = r.heartsWith(HeartVerdict::Undecided);
    state.counters["passes"] = r.passes();
    state.counters["Mwork"] = static_cast<double>(r.work) / 1e6;
}

void BM_CheckBuiltInLevel(benchmark::State& state) {
    const MapFile map = *readBuiltinMap(static_cast<int>(state.range(0)));
    MapReport r;
    for (auto _ : state) r = checkMap(map);
    report(state, r);
}
BENCHMARK(BM_CheckBuiltInLevel)->DenseRange(1, 36)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CheckOpenMap(benchmark::State& state) {
    const MapFile map = openMap(static_cast<int>(state.range(0)));
    MapReport r;
    for (auto _ : state) r = checkMap(map);
    report(state, r);
}
BENCHMARK(BM_CheckOpenMap)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
