// trivok --check-map: the map checker's reports printed for level makers, and the exit status.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "game/sim/MapChecker.h"

namespace trivok {

// The report on `map` as the command line prints it, headed by the map's name.
void printReport(std::ostream& out, const std::string& name, const MapFile& map, const MapReport& report);
// The exit status of `trivok --check-map`: every map passes; a map fails (a limit broken, not
// winnable, or no map at all); no map fails but the check of one stayed undecided.
constexpr int kCheckPassed = 0, kCheckFailed = 1, kCheckUndecided = 3;

// Checks each file and prints its report; the exit status as above.
int checkMapFiles(const std::vector<std::string>& paths, std::ostream& out, const CheckBudget& budget = {});

}  // namespace trivok
