// The saved game's 40-byte record: its fields at their offsets, and only values the game can hold.
#include <gtest/gtest.h>

#include <span>

#include "game/play/SavedGame.h"
#include "tests/support/Harness.h"

using namespace trivok;
using trivok::test::int32At;

// Nine 32-bit little-endian fields sit at offsets 0 to 32 in steps of 4, then the two-player flag
// at byte 36, followed by three zero bytes.
TEST(SavedGameRecord, FieldsAtTheirOffsets) {
    SavedGame r;
    r.level = 12;
    r.score1 = 1250;
    // A negative life count checks sign extension: -3 is stored as FD FF FF FF.
    r.lives1 = -3;
    r.lives2 = 4;
    r.health1 = 40;
    r.score2 = 0x01020304;
    r.health2 = 65535;
    r.time1 = 95;
    r.time2 = 7;
    r.twoPlayers = 1;
    SavedGameBytes b = encodeSavedGame(r);
    const std::string bytes(b.begin(), b.end());
    const std::pair<std::size_t, std::int32_t> fields[] = {{0, 12},  {4, 1250},        {8, -3},     {12, 4}, {16, 40},
                                                           {20, 0x01020304}, {24, 65535}, {28, 95}, {32, 7}};
    // int32At reads the little-endian 32-bit value at that offset of the byte string.
    for (auto [offset, value] : fields) EXPECT_EQ(int32At(bytes, offset), value) << offset;
    EXPECT_EQ(b[20], 0x04);  // little-endian
    EXPECT_EQ(b[8], 0xFD);   // lives are sign-extended
    EXPECT_EQ(b[11], 0xFF);
    EXPECT_EQ(b[36], 1);
    EXPECT_EQ(b[37] | b[38] | b[39], 0);
    EXPECT_EQ(decodeSavedGame(b), r);
    // One byte short of the 40-byte record is refused.
    EXPECT_FALSE(decodeSavedGame(std::span<const std::uint8_t>(b.data(), 39)));
}

// fitsGameState accepts level 1..65535 and health 0..65535, a non-negative time, any score, and
// -128 but not 128 lives. Player two's fields are checked only when the two-player flag is set.
TEST(SavedGameRecord, OnlyValuesTheGameCanHoldAreTaken) {
    SavedGame ok;
    ok.level = 1;
    EXPECT_TRUE(fitsGameState(ok));
    struct Case {
        std::int32_t SavedGame::*field;
        std::int32_t value;
        bool twoPlayers;
        bool fits;
    };
    const Case cases[] = {
        {&SavedGame::level, 0, false, false},         {&SavedGame::level, 65535, false, true},
        {&SavedGame::level, 65536, false, false},     {&SavedGame::lives1, -128, false, true},
        {&SavedGame::lives1, 128, false, false},      {&SavedGame::health1, 65535, false, true},
        {&SavedGame::health1, -1, false, false},      {&SavedGame::time1, -1, false, false},
        {&SavedGame::score1, INT32_MIN, false, true}, {&SavedGame::lives2, 300, false, true},  // not read
        {&SavedGame::lives2, 300, true, false},       {&SavedGame::health2, 70000, true, false},
        {&SavedGame::time2, -5, true, false},
    };
    for (const Case& c : cases) {
        SavedGame r = ok;
        // Each case changes one field, through the member pointer, on a copy of the valid record.
        r.*c.field = c.value;
        r.twoPlayers = c.twoPlayers;
        EXPECT_EQ(fitsGameState(r), c.fits) << c.value;
    }
}
