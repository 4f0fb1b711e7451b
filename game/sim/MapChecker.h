// The map checker for level makers: what a map holds, the limits it breaks, and whether a player
// can take every heart from the start with the real player movement (tiles and spikes only, the
// moving enemies left out). `trivok --check-map FILE...` prints its report.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shared/MapFormat.h"

namespace trivok {

class TPlayerSprite;

// ---- The reachability search: every state a player can get into from the start, found by moving
// a real TPlayerSprite frame by frame through a world of the map's tiles.

// One frame's controls. The search plays fair: it never holds the down control, and it holds jump
// only where a player pressing the key would start or continue a jump (see fairJumpAllowed).
struct PlayerAction {
    bool left = false, right = false, slow = false, jump = false;
};
constexpr int kPlayerActions = 10;
// none, left, right, slow left, slow right; then the same five with jump.
const std::array<PlayerAction, kPlayerActions>& playerActions();

// Jump may be held when the player stands (yImpulse 0 before gravity: a jump starts) or rises in a
// jump still held. Pressing it anywhere else would reuse the height aimed at by an older jump.
bool fairJumpAllowed(const TPlayerSprite& player);
// The player's movement state packed into one number: position, vertical speed, the two jump
// flags, and how far the current rise still aims (only while it counts).
std::uint64_t playerStateKey(const TPlayerSprite& player);

struct HeartTouch {
    int state;   // the state the move started from
    int action;  // index into playerActions()
    int heart;   // 0-based, in map order
};

// Player states numbered in the order they are first met, found again by their key.
class StateIndex {
public:
    // The number of the key, adding it when it is new; `added` tells which.
    int insert(std::uint64_t key, bool& added);
    int find(std::uint64_t key) const;
    std::uint64_t key(int state) const { return keys_[static_cast<std::size_t>(state)]; }
    int size() const { return static_cast<int>(keys_.size()); }
    void clear();

private:
    struct Slot {
        std::uint64_t key;
        std::int32_t state;  // -1: empty
    };
    std::vector<std::uint64_t> keys_;
    std::vector<Slot> slots_;
};

class ReachSearch {
public:
    // Work is counted in units: each trial move of the player costs kMoveWork, plus one for every
    // tile, spike and heart near enough to take part in its collisions. A move among many
    // objects costs more time, so the units follow the time a search takes on any map, and
    // unlike a clock they give the same answer on every machine and build.
    static constexpr std::uint64_t kMoveWork = 8;
    static constexpr std::uint64_t kUnlimited = ~std::uint64_t{0};

    explicit ReachSearch(const MapFile& map);
    ~ReachSearch();
    ReachSearch(const ReachSearch&) = delete;
    ReachSearch& operator=(const ReachSearch&) = delete;

    int heartCount() const { return static_cast<int>(hearts_.size()); }
    const MapEntry& heart(int i) const { return hearts_[static_cast<std::size_t>(i)]; }
    // The heart's entry number in the map (1-based).
    int heartEntry(int i) const { return heartEntries_[static_cast<std::size_t>(i)]; }
    // The players' start lies inside a tile: nobody can move.
    bool startBlocked() const;

    // The work done so far by wayThrough() and explore() together, and the most they may do: a
    // search that reaches the limit stops where it is (wayThrough finds nothing, explore is not
    // complete). No limit unless one is set.
    std::uint64_t work() const { return work_; }
    void setWorkLimit(std::uint64_t limit) { workLimit_ = limit; }
    // A search that runs beside a program the user works in stops as at its limit once `stop`
    // turns true (the map it checks is gone, or the program ends).
    void setStop(const std::atomic<bool>* stop) { stop_ = stop; }
    bool workLeft() const { return work_ < workLimit_ && !(stop_ && stop_->load(std::memory_order_relaxed)); }

    // ---- A way through: heart after heart, each time the nearest still there, found by a
    // best-first search guided by distance. Quick where a level can be won; where it gets stuck
    // (or meets more than maxStates states in all) it proves nothing, and explore() decides.
    // The frame at which each heart is taken on the way found; empty when none was found.
    std::vector<int> wayThrough(std::size_t maxStates = 1'000'000);

    // ---- Every state, breadth first from the players' start, at most maxStates states.
    void explore(std::size_t maxStates = 6'000'000);
    bool complete() const { return complete_; }
    int stateCount() const { return states_.size(); }
    std::uint64_t key(int state) const { return states_.key(state); }
    // The state of a key, or -1 when the search never reached it.
    int find(std::uint64_t key) const { return states_.find(key); }
    // The state a move leads to; -1 when the action is not allowed there or the move is deadly.
    int successor(int state, int action) const {
        return next_[static_cast<std::size_t>(state) * kPlayerActions + static_cast<std::size_t>(action)];
    }
    // Frames from the start to the state.
    int depth(int state) const { return depth_[static_cast<std::size_t>(state)]; }
    // Every move that touches a heart.
    const std::vector<HeartTouch>& touches() const { return touches_; }
    // The states from which a state of the set can be reached (the set included).
    std::vector<bool> canReach(const std::vector<int>& targets) const;
    // For each state, the fewest frames to touch the heart; -1 where it cannot be touched.
    std::vector<int> framesToHeart(int heart) const;
    // Dead ends: the states in which a player stands on something and from which he can never get
    // back to the start. A level maker wants none: nothing kills a player stuck there.
    std::vector<int> deadEnds() const;
    // Where the player is in a state: his top-left corner.
    std::pair<int, int> position(int state) const;

private:
    class World;
    struct Move {
        bool survived = false;
        std::uint64_t key = 0;
        std::vector<int> hearts;  // the hearts the move touched
    };
    Move move(std::uint64_t from, int action);
    // Lets the objects near the player's state take part in its moves, and counts their work.
    void focus(std::uint64_t key);
    // Predecessor lists: for state t, from[start[t] .. start[t + 1]).
    void predecessors(std::vector<int>& start, std::vector<int>& from) const;

    std::unique_ptr<World> world_;
    std::vector<MapEntry> hearts_;
    std::vector<int> heartEntries_;
    StateIndex states_;
    std::vector<int> depth_;
    std::vector<int> next_;
    std::vector<HeartTouch> touches_;
    bool complete_ = false;
    std::uint64_t work_ = 0;
    std::uint64_t workLimit_ = kUnlimited;
    const std::atomic<bool>* stop_ = nullptr;
    std::uint64_t moveWork_ = kMoveWork;  // the cost of one move in the current focus
};

// ---- The report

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

    // Where the findings lie, as entry numbers (1-based), for a tool that shows them on the map:
    // one per line of `outside` and of `stuck`, and one per heart.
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
// The report as the command line prints it, headed by the map's name.
void printReport(std::ostream& out, const std::string& name, const MapReport& report);
// The exit status of `trivok --check-map`: every map passes; a map fails (a limit broken, not
// winnable, or no map at all); no map fails but the check of one stayed undecided.
constexpr int kCheckPassed = 0, kCheckFailed = 1, kCheckUndecided = 3;

// Checks each file and prints its report; the exit status as above.
int checkMapFiles(const std::vector<std::string>& paths, std::ostream& out, const CheckBudget& budget = {});

}  // namespace trivok
