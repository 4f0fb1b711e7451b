// The 40-byte saved game, field by field at fixed offsets.
#include "game/play/SavedGame.h"

#include "shared/FileAccess.h"
#include "game/play/GameRules.h"

namespace trivok {
namespace {

// The 32-bit fields by their offset in the record; byte 36 is the two-player flag and 37 to 39
// stay zero.
struct FieldAt {
    // Byte offset of the field's lowest byte; each field takes the four bytes from here.
    std::size_t offset;
    // A pointer to member lets encodeSavedGame and decodeSavedGame walk the same table, so the
    // offsets are written down once.
    std::int32_t SavedGame::*field;
};
// The offsets do not follow the struct's member order (lives2 sits at 12, score2 at 20). Changing
// an offset makes files already written read wrongly.
constexpr FieldAt kFields[] = {
    {0, &SavedGame::level},   {4, &SavedGame::score1},   {8, &SavedGame::lives1},
    {12, &SavedGame::lives2}, {16, &SavedGame::health1}, {20, &SavedGame::score2},
    {24, &SavedGame::health2}, {28, &SavedGame::time1},  {32, &SavedGame::time2},
};
constexpr std::size_t kTwoPlayerFlagOffset = 36;

// Little-endian, lowest byte first: -2 becomes 0xFFFFFFFE and is stored as FE FF FF FF at
// at..at+3. at + 4 must not exceed 40.
void putInt32(SavedGameBytes& b, std::size_t at, std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// The reverse of putInt32. The span must hold at + 4 bytes; decodeSavedGame checks for 40 before
// any call.
std::int32_t getInt32(std::span<const std::uint8_t> b, std::size_t at) {
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i) u |= std::uint32_t{b[at + i]} << (8 * i);
    return static_cast<std::int32_t>(u);
}

bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

}  // namespace

// The zero-initialised array leaves bytes 37 to 39 at 0.
SavedGameBytes encodeSavedGame(const SavedGame& record) {
    SavedGameBytes bytes{};
    for (const FieldAt& f : kFields) putInt32(bytes, f.offset, record.*f.field);
    bytes[kTwoPlayerFlagOffset] = record.twoPlayers;
    return bytes;
}

// Bytes past the first 40 are ignored.
std::optional<SavedGame> decodeSavedGame(std::span<const std::uint8_t> data) {
    if (data.size() < kSavedGameSize) return std::nullopt;
    SavedGame record;
    for (const FieldAt& f : kFields) record.*f.field = getInt32(data, f.offset);
    // The flag byte is kept as read, not turned into 0 or 1.
    record.twoPlayers = data[kTwoPlayerFlagOffset];
    return record;
}

SavedGame savedGameFrom(const GameState& state, std::uint32_t now) {
    const PlayerRecord& p1 = state.players[1];
    const PlayerRecord& p2 = state.players[2];
    SavedGame r;
    r.level = state.levelState.number;
    r.score1 = p1.score;
    r.lives1 = p1.lives;
    r.health1 = p1.health;
    r.time1 = playTime(state, 1, now);
    // In a one-player game player 2's fields and the flag keep their default 0.
    if (state.playerCount == 2) {
        r.twoPlayers = 1;
        r.score2 = p2.score;
        r.lives2 = p2.lives;
        r.health2 = p2.health;
        r.time2 = playTime(state, 2, now);
    }
    return r;
}

// The ranges are those applySavedGame narrows into: lives to 8 bits, health to 16, the level to 16
// bits and never 0. A record passing this loses nothing to the masks.
bool fitsGameState(const SavedGame& r) {
    auto playerFits = [](std::int32_t lives, std::int32_t health, std::int32_t time) {
        return within(lives, -128, 127) && within(health, 0, 0xFFFF) && time >= 0;
    };
    if (!within(r.level, 1, 0xFFFF) || !playerFits(r.lives1, r.health1, r.time1)) return false;
    return r.twoPlayers == 0 || playerFits(r.lives2, r.health2, r.time2);
}

void applySavedGame(GameState& state, const SavedGame& r) {
    auto take = [&](int p, std::int32_t lives, std::int32_t score, std::int32_t health, std::int32_t time) {
        PlayerRecord& pr = state.players[static_cast<std::size_t>(p)];
        // The game state keeps the low bits: 8 for lives, 16 for health.
        pr.lives = static_cast<std::int8_t>(static_cast<std::uint8_t>(lives & 0xFF));
        pr.score = score;
        pr.health = static_cast<std::uint16_t>(health & 0xFFFF);
        pr.carriedTime = time;
        pr.finalTime = 0;
    };
    // The count drops to 1 first, so a one-player record loaded into a two-player game leaves one
    // player. Player 2's record is not cleared.
    state.playerCount = 1;
    take(1, r.lives1, r.score1, r.health1, r.time1);
    // Masked to 16 bits: 65537 would become 1, which is why fitsGameState refuses levels above
    // 65535.
    state.levelState.number = static_cast<std::uint16_t>(r.level & 0xFFFF);
    if (r.twoPlayers != 0) {
        state.playerCount = 2;
        take(2, r.lives2, r.score2, r.health2, r.time2);
    }
}

bool writeSavedGame(const std::string& path, const SavedGame& record) {
    SavedGameBytes bytes = encodeSavedGame(record);
    return replaceFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

SavedGameRead readSavedGame(const std::string& path, SavedGame& record) {
    std::string bytes;
    switch (readFileBytes(path, kSavedGameSize, false, bytes)) {
        case ReadStatus::Missing: return SavedGameRead::Missing;
        case ReadStatus::Failed: return SavedGameRead::Unreadable;
        case ReadStatus::Read: break;
    }
    auto decoded = decodeSavedGame({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    // Decoding fails only when fewer than 40 bytes were read.
    if (!decoded) return SavedGameRead::TooShort;
    // On every result but Loaded, record keeps its old value.
    if (!fitsGameState(*decoded)) return SavedGameRead::OutOfRange;
    record = *decoded;
    return SavedGameRead::Loaded;
}

}  // namespace trivok
