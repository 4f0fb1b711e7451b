// Fuzz target: the map checker on any map, with a small budget so that each input takes
// milliseconds; the report must agree with itself.
#include <sstream>

#include "game/app/CheckMapFiles.h"
#include "game/sim/ReachSearch.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace trivok;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<MapFile> map = readMapBytes({data, size});
    if (!map) return 0;
    const CheckBudget budget{200'000};
    const MapReport r = checkMap(*map, budget);
    fuzz::check(r.winnable() + r.unwinnable() + r.undecided() == 1, "a map is winnable, unwinnable or undecided");
    fuzz::check(r.heartVerdicts.size() == static_cast<std::size_t>(r.hearts), "the report names every heart");
    fuzz::check(r.work <= budget.work + 10 * (ReachSearch::kMoveWork + kMapMaxEntries), "the search keeps to its budget");
    std::ostringstream out;
    printReport(out, "fuzz.map", *map, r);
    const std::string text = out.str();
    fuzz::check(text.find("  result: ") != std::string::npos, "the report ends in a result");
    return 0;
}
