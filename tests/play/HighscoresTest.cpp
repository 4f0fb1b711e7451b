// The highscore table on its own: the 400-byte file image, the merge rule and reading files of
// any length and content.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "game/play/Highscores.h"
#include "tests/support/Harness.h"

using namespace trivok;

namespace {

// Fills the slots from the front in list order; the slots after the last listed entry keep their
// default value, which the merge tests treat as empty entries.
HighscoreTable tableOf(std::initializer_list<HighscoreEntry> entries) {
    HighscoreTable t{};
    std::size_t i = 0;
    for (const HighscoreEntry& e : entries) t[i++] = e;
    return t;
}

// Collects the name of every slot, empty ones too, so an expected order spells out all ten
// positions with "" for each empty entry.
std::vector<std::string> names(const HighscoreTable& t) {
    std::vector<std::string> n;
    for (const HighscoreEntry& e : t) n.push_back(e.name);
    return n;
}

}  // namespace

TEST(HighscoreFile, EntriesAreFortyBytesWithShiftedNamesAndLittleEndianScores) {
    // The entry fields are name, minutes, seconds and score. The third name byte checks the wrap:
    // 0xE9 + 0x4C = 0x135, which is stored as 0x35.
    HighscoreTable t = tableOf({{"Ab\xE9", 4, 5, -2}, {"Zed", 255, 59, 0x01020304}});
    const auto bytes = encodeHighscores(t);
    // Ten entries of 40 bytes. Each entry is laid out as: byte 0 the name length, bytes 1..30 the
    // name with 0x4C added to each byte, byte 31 the minutes, byte 32 the seconds, bytes 33..35
    // zero, and bytes 36..39 the score.
    ASSERT_EQ(bytes.size(), 400u);
    // Entry 1 at offset 0.
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[1], static_cast<std::uint8_t>('A' + 0x4C));
    EXPECT_EQ(bytes[2], static_cast<std::uint8_t>('b' + 0x4C));
    EXPECT_EQ(bytes[3], static_cast<std::uint8_t>(0xE9 + 0x4C));  // wraps modulo 256
    EXPECT_EQ(bytes[4], 0);                                        // beyond the length
    EXPECT_EQ(bytes[31], 4);
    EXPECT_EQ(bytes[32], 5);
    EXPECT_EQ(bytes[33], 0);
    EXPECT_EQ(bytes[34], 0);
    EXPECT_EQ(bytes[35], 0);
    // A score of -2 in two's complement, lowest byte first, is FE FF FF FF.
    EXPECT_EQ((std::vector<int>{bytes[36], bytes[37], bytes[38], bytes[39]}), (std::vector<int>{0xFE, 0xFF, 0xFF, 0xFF}));
    // Entry 2 at offset 40.
    EXPECT_EQ(bytes[40], 3);
    EXPECT_EQ(bytes[41], static_cast<std::uint8_t>('Z' + 0x4C));
    EXPECT_EQ(bytes[71], 255);
    EXPECT_EQ(bytes[72], 59);
    // 0x01020304 is stored lowest byte first.
    EXPECT_EQ((std::vector<int>{bytes[76], bytes[77], bytes[78], bytes[79]}), (std::vector<int>{4, 3, 2, 1}));
    // The empty entries 3..10.
    for (std::size_t i = 80; i < 400; ++i) ASSERT_EQ(bytes[i], 0) << i;
    // Decoding the encoded image gives back the same table.
    EXPECT_EQ(decodeHighscores(bytes), t);
}

TEST(HighscoreFile, DamagedLengthsAndShortOrLongFiles) {
    std::vector<std::uint8_t> bytes(400, 0);
    // The length is clamped to 30, and bytes 1..39 all hold a shifted 'x'. The name is therefore
    // 30 'x' and byte 31 still carries the shifted value.
    bytes[0] = 200;  // a length beyond the 30 name bytes
    for (std::size_t i = 1; i <= 39; ++i) bytes[i] = static_cast<std::uint8_t>('x' + 0x4C);
    auto t = decodeHighscores(bytes);
    ASSERT_TRUE(t);
    EXPECT_EQ((*t)[0].name, std::string(30, 'x'));
    // The minutes byte is taken as it stands, without the name shift being undone.
    EXPECT_EQ((*t)[0].minutes, static_cast<std::uint8_t>('x' + 0x4C));  // byte 31 is the minutes, whatever it holds

    trivok::test::TempFolder dir;
    const std::string path = (dir.path() / "table.mid").string();
    EXPECT_FALSE(readHighscoreFile(path));  // missing
    // Each of these sizes is below the 400 bytes of one table.
    for (std::size_t size : {0u, 1u, 40u, 399u}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                       static_cast<std::streamsize>(size));
        EXPECT_FALSE(readHighscoreFile(path)) << size;  // shorter than one table: counts as missing
    }
    // 600 trailing bytes of 0x41 are appended; only the first 400 bytes of the file are decoded.
    bytes.resize(1000, 0x41);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), 1000);
    auto longer = readHighscoreFile(path);
    ASSERT_TRUE(longer);
    EXPECT_EQ((*longer)[0].name, std::string(30, 'x'));  // the first 400 bytes
}

TEST(HighscoreFile, AnyContentDecodesWithinTheEntries) {
    // The fixed seed gives the same 200 random images on every run. A 400-byte image of any
    // content must decode.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint8_t> bytes(400);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        auto t = decodeHighscores(bytes);
        ASSERT_TRUE(t);
        for (std::size_t i = 0; i < 10; ++i) {
            const std::uint8_t* p = &bytes[i * 40];
            const HighscoreEntry& e = (*t)[i];
            // The name length is byte 0 of the entry, clamped to 30, and each name byte is the
            // file byte minus 0x4C modulo 256.
            ASSERT_EQ(e.name.size(), std::min<std::size_t>(p[0], 30));
            for (std::size_t c = 0; c < e.name.size(); ++c)
                ASSERT_EQ(static_cast<std::uint8_t>(e.name[c]), static_cast<std::uint8_t>(p[1 + c] - 0x4C));
        }
    }
}

TEST(HighscoreMerge, ScoreThenTimeThenAge) {
    // Scores run a 300, b 200 at 1:00, c 200 at 2:00 and d 100 at 0:10, followed by six empty
    // entries of score 0 at 0:00. For example, P with 200 at 0:59 ranks after a and ahead of b,
    // because 0:59 is shorter than 1:00.
    const HighscoreTable start = tableOf({{"a", 0, 30, 300}, {"b", 1, 0, 200}, {"c", 2, 0, 200}, {"d", 0, 10, 100}});
    struct Case {
        const char* what;
        HighscoreEntry result;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"highest score first", {"P", 9, 0, 301}, {"P", "a", "b", "c", "d", "", "", "", "", ""}},
        {"same score, shorter time ranks higher", {"P", 0, 59, 200}, {"a", "P", "b", "c", "d", "", "", "", "", ""}},
        {"same score, time between", {"P", 1, 30, 200}, {"a", "b", "P", "c", "d", "", "", "", "", ""}},
        {"same score and time: the older entry stays ahead", {"P", 1, 0, 200}, {"a", "b", "P", "c", "d", "", "", "", "", ""}},
        {"above the empty entries", {"P", 99, 0, 1}, {"a", "b", "c", "d", "P", "", "", "", "", ""}},
        {"score 0 with a time does not pass an empty 0:00 entry", {"P", 0, 1, 0}, {"a", "b", "c", "d", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        HighscoreTable t = start;
        // The table is changed in place. In the last case P (0 at 0:01) ranks below all six empty
        // 0:00 entries, so it falls off the end and the table is unchanged.
        mergeHighscore(t, c.result);
        EXPECT_EQ(names(t), c.order) << c.what;
    }
}

TEST(HighscoreMerge, TheTenthFallsOffAndAWeakerResultIsNotRecorded) {
    HighscoreTable full{};
    // Names a..j, each at 0:01, with scores 100 down to 91, so the tenth entry, j, holds 91.
    for (int i = 0; i < 10; ++i) full[static_cast<std::size_t>(i)] = {std::string(1, static_cast<char>('a' + i)), 0, 1, 100 - i};
    HighscoreTable t = full;
    // The tie is on 91, and 0:00 beats j's 0:01, so j drops out of the table.
    mergeHighscore(t, {"weak", 0, 0, 91});  // ties the tenth on score with a shorter time: it enters
    EXPECT_EQ(t[9].name, "weak");
    t = full;
    mergeHighscore(t, {"weaker", 0, 2, 91});  // ties the tenth on score with a longer time
    // A time of 0:02 ranks below j, so the full table is left as it was.
    EXPECT_EQ(t, full);
}

TEST(HighscoreEntry, NameAndTimeAsTheFileHoldsThem) {
    struct Case {
        std::int32_t seconds;
        int minutes, secs;
    };
    // 15359 s is 255:59, the largest time an entry holds, so any larger time is capped there, and
    // a negative time becomes 0:00. For example, 125 s gives 2:05.
    const Case cases[] = {{125, 2, 5}, {600, 10, 0}, {15359, 255, 59}, {15360, 255, 59}, {15500, 255, 59}, {-3, 0, 0}};
    for (const Case& c : cases) {
        HighscoreEntry e = highscoreEntry(std::string(35, 'n'), c.seconds, 50);
        // A 35-character name is cut to the 30 bytes an entry holds.
        EXPECT_EQ(e.name, std::string(30, 'n'));
        EXPECT_EQ(e.minutes, c.minutes) << c.seconds;
        EXPECT_EQ(e.seconds, c.secs) << c.seconds;
        EXPECT_EQ(e.score, 50);
    }
}
