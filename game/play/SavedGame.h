// The saved game: a 40-byte little-endian record holding the level number and, per player,
// score, lives, health and playing time. The state inside the level is not part of it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/play/GameState.h"

namespace trivok {

constexpr std::size_t kSavedGameSize = 40;

struct SavedGame {
    std::int32_t level = 0;
    std::int32_t score1 = 0;
    std::int32_t lives1 = 0;
    std::int32_t lives2 = 0;
    std::int32_t health1 = 0;
    std::int32_t score2 = 0;
    std::int32_t health2 = 0;
    std::int32_t time1 = 0;  // seconds played
    std::int32_t time2 = 0;
    std::uint8_t twoPlayers = 0;  // any value but 0 means two players
    bool operator==(const SavedGame&) const = default;
};

using SavedGameBytes = std::array<std::uint8_t, kSavedGameSize>;

SavedGameBytes encodeSavedGame(const SavedGame& record);
// The first 40 bytes of data; nothing when there are fewer.
std::optional<SavedGame> decodeSavedGame(std::span<const std::uint8_t> data);

// The record of the game in progress at `now`: player 2's fields stay 0 in a one-player game.
SavedGame savedGameFrom(const GameState& state, std::uint32_t now);
// Whether every value the load takes fits the game state as it is: a level from 1 to 65535, lives
// from -128 to 127, health from 0 to 65535 and playing times of 0 or more. Player 2's fields
// count only in a two-player record. Nothing the game writes fails this.
bool fitsGameState(const SavedGame& record);
// Takes the record into the game state: players, lives, score, health, carried times, the level.
void applySavedGame(GameState& state, const SavedGame& record);

// Writes the 40 bytes to path through a temporary file; false on any error.
bool writeSavedGame(const std::string& path, const SavedGame& record);

enum class SavedGameRead { Loaded, Missing, Unreadable, TooShort, OutOfRange };
// Reads a saved game; `record` is set only when the result is Loaded.
SavedGameRead readSavedGame(const std::string& path, SavedGame& record);

}  // namespace trivok
