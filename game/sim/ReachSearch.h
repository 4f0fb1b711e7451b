// The reachability search: every state a player can get into from the start, found by moving a
// real TPlayerSprite frame by frame through the map check's world.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/sim/PlayerStates.h"
#include "shared/MapFormat.h"

namespace trivok {

class CheckWorld;

struct HeartTouch {
    int state;   // the state the move started from
    int action;  // index into playerActions()
    int heart;   // 0-based, in map order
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
    // With the start blocked: the entry numbers (1-based) of the tiles, cannons and spikes over
    // the player there.
    const std::vector<int>& startBlockers() const;
    // The players' start: the top-left corner of player 1 as the level builder puts him.
    std::pair<int, int> start() const;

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

    std::unique_ptr<CheckWorld> world_;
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

}  // namespace trivok
