// Packing the player's movement state into one number, the actions tried from it, and the
// state index's hash table.
#include "game/sim/PlayerStates.h"

#include <algorithm>

#include "game/actors/Player.h"

namespace trivok {
namespace {

// Key layout: x 10 bits, y 10 bits, yImpulse / 10 + 512 in 10 bits, jumpSpent, jumpCut, and the
// distance still to rise (y - jumpTopY) + 32 in 8 bits: the last step of a rise may overshoot the
// aim by up to 17 pixels before the next frame notices.
constexpr int kImpulseBias = 512;
constexpr int kRiseBias = 32;

// The aim of a jump is read only while it rises with the key held; everywhere else a state
// forgets it, so that states differing only in an old aim count as one.
bool riseCounts(int yImpulse, bool jumpSpent, bool jumpCut) { return yImpulse < 0 && !jumpSpent && !jumpCut; }

std::uint64_t hashKey(std::uint64_t key) { return key * 0x9E3779B97F4A7C15ull; }

}  // namespace

DecodedKey decode(std::uint64_t key) {
    return {static_cast<int>(key & 1023), static_cast<int>((key >> 10) & 1023),
            (static_cast<int>((key >> 20) & 1023) - kImpulseBias) * 10, ((key >> 30) & 1) != 0, ((key >> 31) & 1) != 0,
            static_cast<int>((key >> 32) & 255) - kRiseBias};
}

bool jumpAllowed(const DecodedKey& k) { return k.yImpulse == 0 || riseCounts(k.yImpulse, k.jumpSpent, k.jumpCut); }

const std::array<PlayerAction, kPlayerActions>& playerActions() {
    static const std::array<PlayerAction, kPlayerActions> actions = [] {
        std::array<PlayerAction, kPlayerActions> a{};
        const PlayerAction moves[5] = {{}, {true, false, false, false}, {false, true, false, false},
                                       {true, false, true, false}, {false, true, true, false}};
        for (std::size_t i = 0; i < 5; ++i) {
            a[i] = moves[i];
            a[i + 5] = moves[i];
            a[i + 5].jump = true;
        }
        return a;
    }();
    return actions;
}

bool fairJumpAllowed(const TPlayerSprite& p) { return p.yImpulse == 0 || riseCounts(p.yImpulse, p.jumpSpent, p.jumpCut); }

std::uint64_t playerStateKey(const TPlayerSprite& p) {
    const auto x = static_cast<std::uint64_t>(static_cast<int>(p.X)) & 1023;
    const auto y = static_cast<std::uint64_t>(static_cast<int>(p.Y)) & 1023;
    const auto impulse = static_cast<std::uint64_t>(p.yImpulse / 10 + kImpulseBias) & 1023;
    const int rise = riseCounts(p.yImpulse, p.jumpSpent, p.jumpCut) ? static_cast<int>(p.Y - p.jumpTopY) : 0;
    return x | (y << 10) | (impulse << 20) | (std::uint64_t{p.jumpSpent} << 30) | (std::uint64_t{p.jumpCut} << 31) |
           ((static_cast<std::uint64_t>(rise + kRiseBias) & 255) << 32);
}

// ---- StateIndex: open addressing, linear probing, at most half full.

int StateIndex::insert(std::uint64_t key, bool& added) {
    if (keys_.size() * 2 >= slots_.size()) {
        std::vector<Slot> bigger(std::max<std::size_t>(slots_.size() * 2, std::size_t{1} << 14), Slot{0, -1});
        slots_.swap(bigger);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = 0; s < keys_.size(); ++s) {
            std::size_t i = (hashKey(keys_[s]) >> 20) & mask;
            while (slots_[i].state >= 0) i = (i + 1) & mask;
            slots_[i] = {keys_[s], static_cast<std::int32_t>(s)};
        }
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = (hashKey(key) >> 20) & mask;
    for (; slots_[i].state >= 0; i = (i + 1) & mask)
        if (slots_[i].key == key) {
            added = false;
            return slots_[i].state;
        }
    keys_.push_back(key);
    slots_[i] = {key, static_cast<std::int32_t>(keys_.size() - 1)};
    added = true;
    return slots_[i].state;
}

int StateIndex::find(std::uint64_t key) const {
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = (hashKey(key) >> 20) & mask; slots_[i].state >= 0; i = (i + 1) & mask)
        if (slots_[i].key == key) return slots_[i].state;
    return -1;
}

void StateIndex::clear() {
    keys_.clear();
    slots_.clear();
}

}  // namespace trivok
