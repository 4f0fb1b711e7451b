// The map checker for level makers: what a map holds, the limits it breaks, and whether a player
// can take every heart from the start with the real player movement (tiles and spikes only, the
// moving enemies left out).
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "shared/MapFormat.h"

namespace trivok {

// Hearts the one-life search follows together at most.
constexpr int kMaxOneWayHearts = 6;

struct MapReport {
    struct KindCount {
        std::uint8_t kind;
        int count;
    };
    struct Walker {
        std::uint8_t kind;
        MapEntry start;
        bool hasTurnPoint = false;
        MapEntry turnPoint;
    };
    int count = 0;                        // the count field
    std::vector<KindCount> kinds;         // in the writer's kind order, then unknown codes
    std::vector<Walker> walkers;
    std::vector<std::string> problems;    // broken limits: the map fails
    std::vector<std::string> outside;     // objects whose position lies off the play area
    std::vector<std::string> stuck;       // walkers that start inside a tile and may never move
    int hearts = 0;
    std::vector<bool> heartReachable;     // per heart
    // Per heart: with a way through, the frame it is taken on that way; otherwise the fewest
    // frames from the start; -1 where it cannot be reached.
    std::vector<int> heartFrames;
    bool wayFound = false;                // a way through every heart was found
    bool oneRun = false;                  // every heart can be taken in one life
    bool searchComplete = true;           // every state was searched
    bool outOfWork = false;               // the search stopped at the budget's limit
    bool tooManyOneWayHearts = false;     // too many hearts lie on one-way paths to follow together
    int states = 0;                       // player states the search met
    std::uint64_t work = 0;               // units of work the search did
    bool startBlocked = false;
    std::pair<int, int> start;            // the players' start: the top-left corner of player 1
    // With the start blocked: the tiles, cannons and spikes over the player's box there. The
    // hearts are then not searched (none counts as reached).
    std::vector<std::string> startBlockers;
    std::vector<int> startBlockerEntries;

    // Where the findings lie, as entry numbers (1-based), for a tool that shows them on the map:
    // one per line of `outside`, of `stuck` and of `startBlockers`, and one per heart.
    std::vector<int> outsideEntries;
    std::vector<int> stuckEntries;
    std::vector<int> heartEntries;
    // Kinds of which the game keeps only the first itemLimit entries (also among `problems`).
    static constexpr int itemLimit = 100;
    std::vector<KindCount> overItemLimit;

    // Every heart can be taken in one life: proven by the way found or by the states searched.
    bool winnable() const;
    // Proven the other way: no hearts, no move from the start, or a search over every state that
    // found a heart out of reach or no way to take them all in one life.
    bool unwinnable() const;
    // Neither proven: the search stopped at its limit (or could not follow every one-way heart).
    bool undecided() const { return !winnable() && !unwinnable(); }
    bool passes() const { return problems.empty() && winnable(); }
};

// How much the check of one map may search at most, so that a check of any map, however large and
// open, ends within seconds (about 1 s in a release build, 5 s with the sanitizers). The way
// through may spend three quarters of it; the hardest built-in level (4) needs 9.7 million units
// there. A map whose check runs out is reported undecided. Every caller of checkMap gets it.
struct CheckBudget {
    std::uint64_t work = 16'000'000;  // units of ReachSearch::work()
    // Set by a program that checks beside its user's work (the editor): the search stops early,
    // as at its limit, once this turns true.
    const std::atomic<bool>* stop = nullptr;
};

MapReport checkMap(const MapFile& map, const CheckBudget& budget = {});

// How reports name a kind and a map entry's position.
std::string kindName(std::uint8_t code);
std::string position(const MapEntry& e);

}  // namespace trivok
