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

// What the check found out about one heart.
enum class HeartVerdict {
    Reachable,    // a search found a move that takes it
    OutOfArea,    // proven out of reach: no player's box ever gets near where it lies
    TooHigh,      // proven out of reach: higher than any jump from any place to stand reaches
    Unreachable,  // proven out of reach: a search met every state a player can get into
    Undecided,    // neither proven nor found within the search's budget
    NotSearched,  // the start is blocked: nobody moves, nothing is searched
};
// Whether the verdict proves the heart out of reach.
bool provenOutOfReach(HeartVerdict v);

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
    // Turn points that look forgotten: left where the editor first puts them, or off their
    // walker's row (the game reads only their x). Notes, not failures.
    std::vector<std::string> turnPoints;
    int hearts = 0;
    std::vector<HeartVerdict> heartVerdicts;  // per heart
    // Per heart: with a way through, the frame it is taken on that way; otherwise the fewest frames
    // from the start among the moves the searches found; -1 where none takes it.
    std::vector<int> heartFrames;
    int highestReach = 0;                 // the y that the top of a player's box never gets above
    bool wayFound = false;                // a way through every heart was found
    // The way found: one action (index into playerActions()) per frame, and where the player's
    // top-left corner is before the first frame and after each.
    std::vector<int> wayActions;
    std::vector<std::pair<int, int>> wayPositions;
    bool oneRun = false;                  // every heart can be taken in one life
    bool searchComplete = true;           // every state was searched, or no search was needed
    bool outOfWork = false;               // a search stopped at the budget's limit
    bool tooManyOneWayHearts = false;     // too many hearts lie on one-way paths to follow together
    int states = 0;                       // player states the searches met
    std::uint64_t work = 0;               // units of work the searches did
    bool startBlocked = false;
    std::pair<int, int> start;            // the players' start: the top-left corner of player 1
    // With the start blocked: the tiles, cannons and spikes over the player's box there. The
    // hearts are then not searched (none counts as reached).
    std::vector<std::string> startBlockers;
    std::vector<int> startBlockerEntries;

    // Where the findings lie, as entry numbers (1-based), for a tool that shows them on the map:
    // one per line of `outside`, of `stuck`, of `turnPoints` (the turn point) and of
    // `startBlockers`, and one per heart.
    std::vector<int> outsideEntries;
    std::vector<int> stuckEntries;
    std::vector<int> turnPointEntries;
    std::vector<int> heartEntries;
    // Kinds of which the game keeps only the first itemLimit entries (also among `problems`).
    static constexpr int itemLimit = 100;
    std::vector<KindCount> overItemLimit;

    int heartsWith(HeartVerdict v) const;
    int heartsOutOfReach() const;
    // Every heart can be taken in one life: proven by the way found or by the states searched.
    bool winnable() const;
    // Proven the other way: no hearts, no move from the start, a heart proven out of reach, or a
    // search over every state that found no way to take them all in one life.
    bool unwinnable() const;
    // Neither proven: a search stopped at its limit (or could not follow every one-way heart).
    bool undecided() const { return !winnable() && !unwinnable(); }
    bool passes() const { return problems.empty() && winnable(); }
};

// How much the check of one map may search at most, so that a check of any map, however large and
// open, ends within seconds (about 1 s in a release build, 5 s with the sanitizers). Every
// caller of checkMap gets it.
struct CheckBudget {
    std::uint64_t work = 16'000'000;  // units of ReachSearch::work(), for every search together
    // The most that the search aimed at one heart may spend, so that one heart the searches
    // cannot settle leaves work for the others.
    std::uint64_t heartWork = 4'000'000;
    // Set by a program that checks beside its user's work (the editor): the search stops early,
    // as at its limit, once this turns true.
    const std::atomic<bool>* stop = nullptr;
};

MapReport checkMap(const MapFile& map, const CheckBudget& budget = {});

// How reports name a kind and a map entry's position.
std::string kindName(std::uint8_t code);
std::string position(const MapEntry& e);

}  // namespace trivok
