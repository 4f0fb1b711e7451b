// Pickup rules, the new-game reset and playing times.
#include "game/play/GameRules.h"

#include <algorithm>
#include <limits>

#include "shared/Sprite.h"

namespace trivok {

// The sum is taken in int, so it cannot overflow the 8-bit count before the cap applies; 125 lives
// plus 5 gives 130, which is cut to 127.
std::int8_t addLives(std::int8_t lives, int more) { return static_cast<std::int8_t>(std::min(127, lives + more)); }

// The value is widened to 64 bits before the addition, so the sum cannot wrap; 2147483600 plus 50
// is cut to 2147483647.
std::int32_t addUpTo32Bits(std::int32_t value, std::int64_t more) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(value + more, std::numeric_limits<std::int32_t>::max()));
}

// 1 becomes 2, and 65535 stays 65535.
std::uint16_t nextLevelNumber(std::uint16_t number) {
    return number == std::numeric_limits<std::uint16_t>::max() ? number : static_cast<std::uint16_t>(number + 1);
}

// Only slots 1 to playerCount are reset, because slot 0 is unused; names and the dead flags keep
// their values.
void resetForNewGame(GameState& state) {
    for (int p = 1; p <= state.playerCount; ++p) {
        PlayerRecord& r = state.players[static_cast<std::size_t>(p)];
        r.lives = 5;
        r.score = 0;
        r.health = 0;
        r.finalTime = 0;
        r.carriedTime = 0;
    }
    state.levelState.number = 1;
    state.freshLevel = true;
}

// The heart's slot is found by its position, and only the first slot at that position is cleared.
// The score and the sound come even when no slot matches.
void takeHeart(GameContext& game, int p, ImageSprite& heart) {
    GameState& s = game.state();
    for (int k = 1; k <= kItemSlots; ++k) {
        ItemSlot& slot = s.levelState.hearts[static_cast<std::size_t>(k)];
        if (slot.x == heart.X && slot.y == heart.Y) {
            heart.Dead();
            slot.sprite = nullptr;
            break;
        }
    }
    heart.Collisioned = false;
    PlayerRecord& r = s.players[static_cast<std::size_t>(p)];
    r.score = addUpTo32Bits(r.score, kScorePerHeart);
    game.playEffect("herz");
    // The check runs on the new score: 4950 plus 50 reaches 5000, which gives 5 lives and the
    // "extra" sound.
    if (r.score % kExtraLivesScoreStep == 0) {
        r.lives = addLives(r.lives, 5);
        game.playEffect("extra");
    }
    // The count stops at 0 rather than going negative.
    if (s.levelState.heartsLeft > 0) --s.levelState.heartsLeft;
}

void takeGem(GameContext& game, int p, ImageSprite& gem, int gemKind) {
    GameState& s = game.state();
    // Any kind other than 1 or 2 uses the third table.
    auto& table = gemKind == 1 ? s.levelState.gems1 : gemKind == 2 ? s.levelState.gems2 : s.levelState.gems3;
    for (int k = 1; k <= kItemSlots; ++k) {
        ItemSlot& slot = table[static_cast<std::size_t>(k)];
        // A slot whose sprite is already cleared does not match, so one gem cannot pay twice.
        if (slot.x == gem.X && slot.y == gem.Y && slot.sprite) {
            PlayerRecord& r = s.players[static_cast<std::size_t>(p)];
            // Health grows by 5 times the kind, capped at 65535: a kind-3 gem adds 15.
            r.health = static_cast<std::uint16_t>(std::min(0xFFFF, r.health + 5 * gemKind));
            r.score = addUpTo32Bits(r.score, kScorePerGem);
            game.playEffect("diam");
            gem.Dead();
            slot.sprite = nullptr;
            return;
        }
    }
}

void takeRedDiamond(GameContext& game, ImageSprite& diamond) {
    GameState& s = game.state();
    game.playEffect("diamrot");
    s.redDiamond = nullptr;
    diamond.Dead();
    diamond.Collisioned = false;
    // The tick of the pickup is kept, so the time since it was taken can be measured.
    s.redDiamondTick = game.now();
}

void applyHealthBonus(GameContext& game, int p) {
    PlayerRecord& r = game.state().players[static_cast<std::size_t>(p)];
    // Health above the threshold is not carried over: 107 gives one life and drops to 0.
    if (r.health >= kHealthForALife) {
        r.lives = addLives(r.lives, 1);
        game.playEffect("extra");
        r.health = 0;
    }
}

std::int32_t playTime(const GameState& state, int p, std::uint32_t now) {
    const PlayerRecord& r = state.players[static_cast<std::size_t>(p)];
    // A nonzero final time means the time was fixed, so the clock is no longer read.
    if (r.finalTime != 0) return r.finalTime;
    // The unsigned subtraction stays correct across a wrap of the tick count. For example, 90500
    // ms since the start plus 30 carried seconds gives 120.
    return addUpTo32Bits(r.carriedTime, (now - state.gameStartTick) / 1000);
}

void fixFinalTime(GameState& state, int p, std::uint32_t now) {
    PlayerRecord& r = state.players[static_cast<std::size_t>(p)];
    // This is the same formula as playTime, so playTime returns this value from now on.
    r.finalTime = addUpTo32Bits(r.carriedTime, (now - state.gameStartTick) / 1000);
}

}  // namespace trivok
