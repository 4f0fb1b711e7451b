// The state of a game that outlives one frame: the two player records, the current level with
// its item tables, and the game-wide values that tell the level builder what comes next.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace trivok {

class TPlayerSprite;
class ImageSprite;

struct PlayerRecord {
    TPlayerSprite* sprite = nullptr;  // the actor of the current level; owned by the sprite engine
    std::string name;                 // at most 35 characters, Windows-1252
    std::int8_t lives = 0;
    std::int32_t score = 0;
    std::uint16_t health = 0;
    std::int32_t finalTime = 0;    // seconds; 0 while the player is in the game
    std::int32_t carriedTime = 0;  // seconds brought in from a loaded game
    bool dead = false;
    bool deathCounted = false;
};

constexpr std::size_t kPlayerNameCapacity = 35;
constexpr int kItemSlots = 100;

struct ItemSlot {
    ImageSprite* sprite = nullptr;  // none: taken, or never placed
    std::int32_t x = 0, y = 0;
};

struct LevelState {
    std::uint16_t number = 0;
    std::int32_t heartsLeft = 0;
    // Whether the level had hearts when it was built fresh: only then does taking the last one end it.
    bool hadHearts = false;
    // Indexed 1..100; index 0 is unused.
    std::array<ItemSlot, kItemSlots + 1> hearts{};
    std::array<ItemSlot, kItemSlots + 1> gems1{};
    std::array<ItemSlot, kItemSlots + 1> gems2{};
    std::array<ItemSlot, kItemSlots + 1> gems3{};
};

struct GameState {
    std::array<PlayerRecord, 3> players{};  // players[1] and players[2]
    LevelState levelState{};
    std::uint8_t playerCount = 1;
    ImageSprite* redDiamond = nullptr;
    std::uint32_t redDiamondTick = 0;
    std::string userMapName;
    bool ownMapsMode = false;
    bool newGamePending = false;
    bool freshLevel = false;
    std::uint8_t endReason = 0;  // 0 game over, 1 user map not found, 2 adventure completed
    std::uint32_t gameStartTick = 0;
    std::uint8_t backgroundIndex = 0;
    std::int32_t lastFps = 10;
    std::int32_t currentFps = 0;
    std::int32_t xStep = 15;       // the player's horizontal step, pixels per move
    double impulseFactor = 1.0;
};

}  // namespace trivok
