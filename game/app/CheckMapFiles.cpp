// The map checker's reports as the command line prints them.
#include "game/app/CheckMapFiles.h"

#include <algorithm>
#include <ostream>

namespace trivok {

// The sections always come in the same order: header, counts, walkers, limits, outside, the
// optional stuck and turn-point lists, hearts, the search size and one result line. The result
// line is picked by a cascade in which the first matching case wins.
void printReport(std::ostream& out, const std::string& name, const MapFile& map, const MapReport& r) {
    out << name << "\n";
    out << "  entries: " << r.count << "\n";
    out << "  by kind:";
    // Before the first kind comes a space and before each later one a comma. With no kinds the
    // line ends in " none" instead.
    for (std::size_t i = 0; i < r.kinds.size(); ++i)
        out << (i ? ", " : " ") << kindName(r.kinds[i].kind) << " " << r.kinds[i].count;
    out << (r.kinds.empty() ? " none\n" : "\n");
    out << "  walker pairs: " << r.walkers.size() << "\n";
    for (const MapReport::Walker& w : r.walkers) {
        out << "    " << kindName(w.kind) << " at " << position(w.start);
        // Only a walker that has a turn point gets this part, and only the turn point's x is
        // shown.
        if (w.hasTurnPoint) out << ", turns at x " << w.turnPoint.x;
        out << "\n";
    }
    // The limits and outside lines are always printed, as "ok" or "none" when empty. The stuck and
    // turn-point sections below are printed only when they hold something.
    out << "  limits: " << (r.problems.empty() ? "ok" : std::to_string(r.problems.size()) + " broken") << "\n";
    for (const std::string& p : r.problems) out << "    " << p << "\n";
    out << "  outside the play area: " << (r.outside.empty() ? "none" : std::to_string(r.outside.size())) << "\n";
    for (const std::string& o : r.outside) out << "    " << o << "\n";
    if (!r.stuck.empty()) {
        out << "  walkers that start inside a tile and may never move: " << r.stuck.size() << "\n";
        for (const std::string& s : r.stuck) out << "    " << s << "\n";
    }
    if (!r.turnPoints.empty()) {
        out << "  turn points to look at: " << r.turnPoints.size() << "\n";
        for (const std::string& t : r.turnPoints) out << "    " << t << "\n";
    }
    out << "  hearts: " << r.hearts << "\n";
    // The blocked start and its blockers are indented under the hearts line, since a blocked start
    // is what makes every heart NotSearched.
    if (r.startBlocked) {
        out << "    the players' start (" << r.start.first << ", " << r.start.second << ") lies inside a tile\n";
        for (const std::string& b : r.startBlockers) out << "      " << b << "\n";
    }
    // Hearts are numbered from 1 in verdict order. The position is added only when heartEntries
    // has an entry at the same index, so a shorter list just drops the "at" part.
    for (std::size_t h = 0; h < r.heartVerdicts.size(); ++h) {
        out << "    heart " << h + 1;
        if (h < r.heartEntries.size()) out << " at " << position(map.entry(r.heartEntries[h]));
        out << ": ";
        switch (r.heartVerdicts[h]) {
            case HeartVerdict::Reachable:
                // With a way found, heartFrames[h] is where along that one way the heart is taken.
                // Otherwise it is how many frames the search needed to reach that heart on its
                // own.
                if (r.wayFound)
                    out << "ok, taken at frame " << r.heartFrames[h] << " of the way found\n";
                else
                    out << "ok, reached in " << r.heartFrames[h] << " frames\n";
                break;
            case HeartVerdict::OutOfArea: out << "FAIL, off the play area: no player gets near it\n"; break;
            case HeartVerdict::TooHigh:
                out << "FAIL, higher than any jump reaches: no player's head gets above y " << r.highestReach << "\n";
                break;
            case HeartVerdict::Unreachable:
                out << "FAIL, cannot be reached: the search met every state a player can get into\n";
                break;
            case HeartVerdict::Undecided: out << "UNDECIDED, not reached before the search stopped\n"; break;
            case HeartVerdict::NotSearched: out << "not searched: nobody can move from the start\n"; break;
        }
    }
    // The search size is shown only when it explains something: there are hearts, nobody is stuck
    // at the start, no way was found and more than the starting state was searched.
    if (!r.wayFound && r.hearts > 0 && !r.startBlocked && r.states > 1)
        out << "  player states searched: " << r.states
            << (r.outOfWork ? " (the search stopped at its limit of work)" : "")
            << "\n";
    // The cascade runs: no hearts, unwinnable, undecided without broken limits, broken limits, ok.
    // So an undecided map with a broken limit reads FAIL. Inside unwinnable, heartsOutOfReach of 3
    // gives "3 hearts cannot be reached", and 0 means each heart is reachable alone but not all of
    // them in one life.
    if (r.hearts == 0)
        out << "  result: FAIL: no hearts, so nothing completes the level: it is played until the players die or leave it\n";
    else if (r.unwinnable())
        out << "  result: FAIL: "
            << (r.startBlocked               ? "nobody can move from the start"
                : r.heartsOutOfReach() == 1 ? "a heart cannot be reached"
                : r.heartsOutOfReach() > 1  ? std::to_string(r.heartsOutOfReach()) + " hearts cannot be reached"
                                            : "the hearts cannot all be taken in one life")
            << "\n";
    else if (r.undecided() && r.problems.empty())
        out << "  result: UNDECIDED: "
            << (r.tooManyOneWayHearts ? "more than " + std::to_string(kMaxOneWayHearts) +
                                            " hearts lie on ways of no return, too many to follow together"
                : r.heartsWith(HeartVerdict::Undecided) > 0
                    ? std::string("the search reached its limit before it could tell whether every heart can be taken")
                    : std::string("every heart can be reached, but the search reached its limit before it could tell "
                                  "whether one life takes them all"))
            << "\n";
    else if (!r.problems.empty())
        out << "  result: FAIL: a limit is broken\n";
    else
        out << "  result: ok, every heart can be taken in one life\n";
}

// Each path is handled on its own, so one bad file neither stops the others nor hides their
// reports.
int checkMapFiles(const std::vector<std::string>& paths, std::ostream& out, const CheckBudget& budget) {
    bool failed = false, undecided = false;
    for (const std::string& path : paths) {
        const std::optional<MapFile> map = readMapFile(path);
        if (!map) {
            // A file readMapFile rejects still gets its name and a result line, so every path
            // given shows up in the output.
            out << path << "\n  result: FAIL: not a map (missing, unreadable or shorter than 6004 bytes)\n";
            failed = true;
            continue;
        }
        // The same budget limits the search for every map.
        const MapReport report = checkMap(*map, budget);
        printReport(out, path, *map, report);
        // A broken limit fails a map whatever the search found.
        if (!report.problems.empty() || report.unwinnable()) failed = true;
        else if (report.undecided()) undecided = true;
    }
    // A map that fails outweighs one left undecided.
    return failed ? kCheckFailed : undecided ? kCheckUndecided : kCheckPassed;
}

}  // namespace trivok

