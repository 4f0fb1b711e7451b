// The map checker's reports as the command line prints them.
#include "game/app/CheckMapFiles.h"

#include <algorithm>
#include <ostream>

namespace trivok {

void printReport(std::ostream& out, const std::string& name, const MapReport& r) {
    out << name << "\n";
    out << "  entries: " << r.count << "\n";
    out << "  by kind:";
    for (std::size_t i = 0; i < r.kinds.size(); ++i)
        out << (i ? ", " : " ") << kindName(r.kinds[i].kind) << " " << r.kinds[i].count;
    out << (r.kinds.empty() ? " none\n" : "\n");
    out << "  walker pairs: " << r.walkers.size() << "\n";
    for (const MapReport::Walker& w : r.walkers) {
        out << "    " << kindName(w.kind) << " at " << position(w.start);
        if (w.hasTurnPoint) out << ", turns at x " << w.turnPoint.x;
        out << "\n";
    }
    out << "  limits: " << (r.problems.empty() ? "ok" : std::to_string(r.problems.size()) + " broken") << "\n";
    for (const std::string& p : r.problems) out << "    " << p << "\n";
    out << "  outside the play area: " << (r.outside.empty() ? "none" : std::to_string(r.outside.size())) << "\n";
    for (const std::string& o : r.outside) out << "    " << o << "\n";
    if (!r.stuck.empty()) {
        out << "  walkers that start inside a tile and may never move: " << r.stuck.size() << "\n";
        for (const std::string& s : r.stuck) out << "    " << s << "\n";
    }
    out << "  hearts: " << r.hearts << "\n";
    if (r.startBlocked) {
        out << "    the players' start (" << r.start.first << ", " << r.start.second << ") lies inside a tile\n";
        for (const std::string& b : r.startBlockers) out << "      " << b << "\n";
    }
    for (std::size_t h = 0; h < r.heartReachable.size(); ++h) {
        out << "    heart " << h + 1 << ": ";
        if (r.startBlocked)
            out << "not searched: nobody can move from the start\n";
        else if (!r.heartReachable[h] && !r.searchComplete)
            out << "not reached before the search stopped\n";
        else if (!r.heartReachable[h])
            out << "cannot be reached\n";
        else if (r.wayFound)
            out << "taken at frame " << r.heartFrames[h] << " of the way found\n";
        else
            out << "reached after " << r.heartFrames[h] << " frames at the quickest\n";
    }
    if (!r.wayFound && r.hearts > 0 && !r.startBlocked)
        out << "  player states searched: " << r.states
            << (r.outOfWork ? " (the search stopped at its limit of work)" : !r.searchComplete ? " (the search stopped early)" : "")
            << "\n";
    if (r.hearts == 0)
        out << "  result: FAIL: no hearts, so nothing completes the level: it is played until the players die or leave it\n";
    else if (r.unwinnable())
        out << "  result: FAIL: "
            << (r.startBlocked ? "nobody can move from the start"
                : std::find(r.heartReachable.begin(), r.heartReachable.end(), false) != r.heartReachable.end()
                    ? "a heart cannot be reached"
                    : "the hearts cannot all be taken in one life")
            << "\n";
    else if (r.undecided() && r.problems.empty())
        out << "  result: UNDECIDED: "
            << (r.tooManyOneWayHearts ? "more than " + std::to_string(kMaxOneWayHearts) +
                                            " hearts lie on ways of no return, too many to follow together"
                                      : std::string("the search reached its limit before it could tell whether every heart can be taken"))
            << "\n";
    else if (!r.problems.empty())
        out << "  result: FAIL: a limit is broken\n";
    else
        out << "  result: ok, every heart can be taken in one life\n";
}

int checkMapFiles(const std::vector<std::string>& paths, std::ostream& out, const CheckBudget& budget) {
    bool failed = false, undecided = false;
    for (const std::string& path : paths) {
        const std::optional<MapFile> map = readMapFile(path);
        if (!map) {
            out << path << "\n  result: FAIL: not a map (missing, unreadable or shorter than 6004 bytes)\n";
            failed = true;
            continue;
        }
        const MapReport report = checkMap(*map, budget);
        printReport(out, path, report);
        // A broken limit fails a map whatever the search found.
        if (!report.problems.empty() || report.unwinnable()) failed = true;
        else if (report.undecided()) undecided = true;
    }
    // A map that fails outweighs one left undecided.
    return failed ? kCheckFailed : undecided ? kCheckUndecided : kCheckPassed;
}

}  // namespace trivok

