// The rules by which a game's state changes outside the level builder: the new-game reset, the
// pickups of hearts, gems and the red diamond, the health bonus and the playing times.
#pragma once
#include <cstdint>

#include "game/play/GameContext.h"

namespace trivok {

class ImageSprite;

constexpr int kScorePerHeart = 50;
constexpr int kScorePerGem = 25;
constexpr int kExtraLivesScoreStep = 5000;  // every multiple of this score gives 5 lives
constexpr int kHealthForALife = 100;
constexpr std::uint32_t kReversedMs = 10000;  // the red diamond swaps left and right this long

// Adds to a life count, stopping at the largest value it can hold instead of turning negative.
std::int8_t addLives(std::int8_t lives, int more);
// Adds to a score or a time in seconds, stopping at the largest value a saved game or the
// highscore table holds (a loaded game may start close to it) instead of turning negative.
std::int32_t addUpTo32Bits(std::int32_t value, std::int64_t more);

// The level after `number`, stopping at the largest number a saved game can load (65535) instead
// of wrapping round to 0.
std::uint16_t nextLevelNumber(std::uint16_t number);
// The playing players get 5 lives, score, health and both times 0; level 1, a fresh build.
void resetForNewGame(GameState& state);
// Player p touched a heart, a gem (of class TRubinSprite1..3) or the red diamond.
void takeHeart(GameContext& game, int p, ImageSprite& heart);
void takeGem(GameContext& game, int p, ImageSprite& gem, int gemKind /* 1, 2 or 3 */);
void takeRedDiamond(GameContext& game, ImageSprite& diamond);
// At 100 health or more: one life more and health back to 0.
void applyHealthBonus(GameContext& game, int p);
// Fixes the player's final time to the time played so far.
void fixFinalTime(GameState& state, int p, std::uint32_t now);
// Whole seconds played: the final time once fixed, otherwise since the game started plus the
// time carried in from a loaded game.
std::int32_t playTime(const GameState& state, int p, std::uint32_t now);

}  // namespace trivok
