// The player's movement state as the map check sees it: one frame's controls, the state packed
// into one number, and the index that numbers the states a search meets.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace trivok {

class TPlayerSprite;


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

// A packed state taken apart again.
struct DecodedKey {
    int x, y, yImpulse;
    bool jumpSpent, jumpCut;
    int rise;
};
DecodedKey decode(std::uint64_t key);
// Whether a search may hold jump in the state: as fairJumpAllowed, read from the key.
bool jumpAllowed(const DecodedKey& k);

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

}  // namespace trivok
