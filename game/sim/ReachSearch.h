// The reachability search: the states a player can get into from the start, found by moving a
// real TPlayerSprite frame by frame through the map check's world. Every search of one map shares
// the states met so far and the moves tried from them, so that no move is tried twice.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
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

// How many pixels above his feet' height at take-off the top of a player's box gets at the most,
// over every way of holding the controls while a jump rises and falls in open air: measured with
// the real movement, not assumed.
int highestJump();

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

    // ---- Proofs without a search. A player's box never leaves the play area by more than one
    // step of 3 pixels (the step that an edge takes back), and never gets higher than the highest
    // jump from the highest place he could stand: the start, or the top of any tile.
    // The y that the top of a player's box never gets above.
    int highestReach() const { return highestReach_; }
    bool outOfArea(int heart) const;
    bool tooHigh(int heart) const;

    // The work done so far by every search together, and the most they may do: a search that
    // reaches the limit stops where it is (what it found holds, it is only not all there is).
    // No limit unless one is set.
    std::uint64_t work() const { return work_; }
    void setWorkLimit(std::uint64_t limit) { workLimit_ = limit; }
    // A search that runs beside a program the user works in stops as at its limit once `stop`
    // turns true (the map it checks is gone, or the program ends).
    void setStop(const std::atomic<bool>* stop) { stop_ = stop; }
    bool workLeft() const { return work_ < workLimit_ && !(stop_ && stop_->load(std::memory_order_relaxed)); }

    // ---- A search aimed at one heart: best first from the start, guided by the distance to the
    // heart. Reached: a move takes it. Exhausted: every state a player can get into was met and
    // none takes it, which proves it out of reach (and completes the search over every state).
    // OutOfWork: it stopped at the work limit or at maxStates states, and proves nothing.
    enum class Aim { Reached, Exhausted, OutOfWork };
    Aim aimAt(int heart, std::size_t maxStates = 6'000'000);
    // Some move found so far, by any search, takes the heart.
    bool touched(int heart) const;
    // The fewest frames from the start to take the heart among the moves found; -1 when none does.
    int framesTo(int heart) const;
    // A lower bound, roughly, on the frames from the start to the heart: the order in which hearts
    // are searched for.
    int distanceFromStart(int heart) const;

    // ---- A way through: heart after heart, each time the nearest still there, found by a
    // best-first search guided by distance. Quick where a level can be won; where it gets stuck
    // (or meets more than maxStates states in all) it proves nothing.
    struct Way {
        std::vector<int> actions;  // one per frame, index into playerActions()
        std::vector<int> states;   // the state before the first frame, then the one after each
        std::vector<int> takenAt;  // per heart, the frame that takes it
    };
    std::optional<Way> wayThrough(std::size_t maxStates = 1'000'000);

    // ---- Every state, breadth first from the players' start, at most maxStates states.
    void explore(std::size_t maxStates = 6'000'000);
    bool complete() const { return complete_; }
    int stateCount() const { return states_.size(); }
    std::uint64_t key(int state) const { return states_.key(state); }
    // The state of a key, or -1 when no search met it.
    int find(std::uint64_t key) const { return states_.find(key); }
    // The state a move leads to; -1 when the action is not allowed there, the move is deadly, or
    // it was never tried.
    int successor(int state, int action) const {
        const int t = next_[static_cast<std::size_t>(state) * kPlayerActions + static_cast<std::size_t>(action)];
        return t < 0 ? -1 : t;
    }
    // The fewest frames from the start to the state among the moves found (after a complete
    // explore(), the fewest there are).
    int depth(int state) const { return depth_[static_cast<std::size_t>(state)]; }
    // Every move found that touches a heart.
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
    static constexpr int kUntried = -2;  // next_ of a state whose moves were not tried yet

    // The state of a key met by a move from a state `frames` frames from the start.
    int meet(std::uint64_t key, int frames, bool& added);
    bool tried(int state) const { return next_[static_cast<std::size_t>(state) * kPlayerActions] != kUntried; }
    // Tries every allowed move from the state, once: their states, and the hearts they touch.
    void expand(int state);
    // Whether the move touches the heart.
    bool takes(int state, int action, int heart) const;
    // A rough lower bound on the frames from the state to the heart.
    int framesAtLeast(const DecodedKey& k, int heart) const;
    // Predecessor lists: for state t, from[start[t] .. start[t + 1]).
    void predecessors(std::vector<int>& start, std::vector<int>& from) const;

    std::unique_ptr<CheckWorld> world_;
    std::vector<MapEntry> hearts_;
    std::vector<int> heartEntries_;
    int highestReach_ = 0;
    StateIndex states_;
    std::vector<int> depth_;
    std::vector<int> next_;
    std::vector<std::pair<int, int>> touchesOf_;  // per state: its range in touches_
    std::vector<HeartTouch> touches_;
    bool complete_ = false;
    std::uint64_t work_ = 0;
    std::uint64_t workLimit_ = kUnlimited;
    const std::atomic<bool>* stop_ = nullptr;
};

}  // namespace trivok
