// The map image: byte layout, reading limits, the game's walker pairing and the writer's order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "shared/KindCatalogue.h"
#include "shared/MapFormat.h"
#include "shared/Resources.h"

using namespace trivok;

namespace {

// The folder name carries the process id, so separate test runs do not share files.
// create_directories leaves an existing folder as it is, so every test that calls this reuses the
// same folder.
std::filesystem::path tempDir() {
    auto dir = std::filesystem::temp_directory_path() / ("trivok_map_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Binary mode writes the bytes exactly as given, so the file length the reader judges is exactly
// bytes.size().
void writeBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// As the expectations show, entry n occupies 12 bytes starting at 12 * (n - 1): x at +0, y at +4
// and kind at +8. The 16-bit count sits at 6000, right after entry 500, which ends at 12 * 500 =
// 6000.
TEST(MapFormat, EntriesAndCountSitAtTheirOffsetsLittleEndian) {
    MapFile map;
    // -1 as a 32-bit little-endian value is FF FF FF FF, so bytes 0 and 3 are both 0xFF. y =
    // 0x01020304 is stored low byte first, which puts 0x04 at offset 4 and 0x01 at offset 7.
    map.setEntry(1, {-1, 0x01020304, 43});
    map.setEntry(500, {784, 592, 1});
    map.setCount(0x0102);
    EXPECT_EQ(map.bytes[0], 0xFF);
    EXPECT_EQ(map.bytes[3], 0xFF);
    EXPECT_EQ(map.bytes[4], 0x04);
    EXPECT_EQ(map.bytes[7], 0x01);
    EXPECT_EQ(map.bytes[8], 43);
    EXPECT_EQ(map.bytes[12 * 499], 0x10);  // 784 = 0x0310
    EXPECT_EQ(map.bytes[12 * 499 + 1], 0x03);
    // The count 0x0102 is stored low byte first: 0x02 at 6000 and 0x01 at 6001.
    EXPECT_EQ(map.bytes[6000], 0x02);
    EXPECT_EQ(map.bytes[6001], 0x01);
    EXPECT_EQ(map.entry(1), (MapEntry{-1, 0x01020304, 43}));
    EXPECT_EQ(map.count(), 0x0102);
}

// A file is read only when it holds at least the 6004-byte image. Anything after byte 6004 is
// ignored.
TEST(MapFormat, FileLengthDecidesWhetherAMapIsRead) {
    auto dir = tempDir();
    struct Case {
        std::size_t size;
        bool readable;
    };
    // 6003 is one byte short of the image, so it must be refused. 6004 is exactly the image.
    for (Case c : {Case{0, false}, Case{6003, false}, Case{6004, true}, Case{6005, true}, Case{9000, true}}) {
        std::vector<std::uint8_t> bytes(c.size, 0);
        // Only files long enough to be read get a count of 1 and a kind byte for entry 1, which
        // sits at offset 8.
        if (c.size >= 6004) {
            bytes[6000] = 1;             // count 1
            bytes[8] = 1;                // a heart
            if (c.size > 6004) bytes[6004] = 0xAB;  // beyond the image: never read
        }
        auto path = dir / ("size" + std::to_string(c.size) + ".map");
        writeBytes(path, bytes);
        auto map = readMapFile(path.string());
        EXPECT_EQ(map.has_value(), c.readable) << c.size;
        if (map) {
            EXPECT_EQ(map->count(), 1);
        }
    }
    // A missing path and a directory both yield an empty optional rather than a map.
    EXPECT_FALSE(readMapFile((dir / "missing.map").string()));
    EXPECT_FALSE(readMapFile(dir.string()));  // a folder is not a map
}

// A default MapFile is all zero bytes, so its count is 0 and the object reader returns nothing.
TEST(MapFormat, AllZeroImageIsAnEmptyMap) {
    MapFile map;
    EXPECT_EQ(map.count(), 0);
    EXPECT_TRUE(readGameObjects(map).empty());
}

TEST(MapFormat, ReadersNeverLookBeyondCountOrTheImage) {
    MapFile map;
    // Every entry from 1 to 500 gets the readable kind 6, so only the count limits how many
    // objects are read.
    for (int n = 1; n <= 500; ++n) map.setEntry(n, {n, n, 6});
    map.setCount(51);
    EXPECT_EQ(readGameObjects(map).size(), 51u);  // entries 52.. look valid but are not read
    map.setCount(500);
    EXPECT_EQ(readGameObjects(map).size(), 500u);
    // validCount clamps the stored count to the 500 slots the image holds.
    map.setCount(0xFFFF);  // no writer makes this: read as 500, never past the image
    EXPECT_EQ(map.validCount(), 500);
    EXPECT_EQ(readGameObjects(map).size(), 500u);
    // Asking for an entry past slot 500 yields a default MapEntry instead of reading outside the
    // image.
    EXPECT_EQ(map.entry(501), MapEntry{});
}

// Kinds 0, 2, 50, 52 and 255 are skipped without stopping the walk. Kinds 1, 6, 51 and 39 come
// back in their entry order.
TEST(MapFormat, UnknownKindsAreSkippedAndTheirNeighboursRead) {
    MapFile map;
    const std::uint8_t kinds[] = {0, 1, 2, 6, 50, 52, 51, 255, 39};
    int n = 0;
    for (auto k : kinds) map.setEntry(++n, {n * 10, 0, k});
    map.setCount(static_cast<std::uint16_t>(n));
    std::vector<std::uint8_t> read;
    for (const auto& o : readGameObjects(map)) read.push_back(o.entry.kind);
    EXPECT_EQ(read, (std::vector<std::uint8_t>{1, 6, 51, 39}));
}

// Kinds 4 and 5 take the following entry as their turn point, and that entry is then not an object
// of its own. So entry 1 pairs with 2 and entry 3 pairs with 4. Entry 5 is last within the count
// of 5, so it gets no turn point even though entry 6 exists. That makes three objects.
TEST(MapFormat, WalkerTakesTheNextEntryAsItsTurnPoint) {
    MapFile map;
    map.setEntry(1, {100, 200, 4});
    map.setEntry(2, {40, 208, 1});  // whatever its kind byte says, it is the turn point
    map.setEntry(3, {300, 100, 5});
    map.setEntry(4, {500, 100, 5});
    map.setEntry(5, {8, 8, 4});  // the last counted entry: no turn point within the count
    map.setEntry(6, {99, 99, 5});
    map.setCount(5);
    auto objects = readGameObjects(map);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].entry.x, 100);
    ASSERT_TRUE(objects[0].turnPoint);
    EXPECT_EQ(objects[0].turnPoint->x, 40);  // a turn point left of the start is valid
    EXPECT_EQ(objects[1].turnPoint->x, 500);
    // index is the 1-based slot number, so the third object comes from slot 5.
    EXPECT_EQ(objects[2].index, 5);
    EXPECT_FALSE(objects[2].turnPoint);
}

// Within each kind the writer keeps creation order. Kinds 0 and 52 are dropped. A kind-4 walker
// and its turn point count as two entries of kind 4 (x 7 and 8).
TEST(MapFormat, WriterGroupsKindsInItsFixedOrderKeepingCreationOrder) {
    std::vector<MapEntry> entries = {{1, 0, 25}, {2, 0, 7}, {3, 0, 1}, {4, 0, 26}, {5, 0, 18}, {6, 0, 1},
                                     {7, 0, 4},  {8, 0, 4}, {9, 0, 0}, {10, 0, 52}};
    auto map = layOutMap(entries);
    ASSERT_TRUE(map);
    std::vector<std::pair<int, int>> got;
    for (int n = 1; n <= map->count(); ++n) got.push_back({map->entry(n).kind, map->entry(n).x});
    // hearts first, the walker pair kept together, 7 after 18, 26 before 25; unknown kinds dropped
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{1, 3}, {1, 6}, {4, 7}, {4, 8}, {18, 5}, {7, 2}, {26, 4}, {25, 1}}));
}

// 500 entries fill every slot; 501 cannot fit, so no map is made.
TEST(MapFormat, WriterRefusesMoreThan500EntriesAndKeepsTheRestOfTheImage) {
    std::vector<MapEntry> many(501, MapEntry{0, 0, 6});
    EXPECT_FALSE(layOutMap(many));
    many.resize(500);
    EXPECT_TRUE(layOutMap(many));

    // When given a base image, the writer overwrites only the count and the first slots. Slot 3
    // and byte 6002 lie beyond the new count of 2, so they keep the base's values.
    MapFile base;
    base.setEntry(3, {7, 7, 9});
    base.bytes[6002] = 0x5A;
    std::vector<MapEntry> two = {{1, 1, 1}, {2, 2, 6}};
    auto map = layOutMap(two, base);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->count(), 2);
    EXPECT_EQ(map->entry(3), (MapEntry{7, 7, 9}));  // leftovers after the count stay
    EXPECT_EQ(map->bytes[6002], 0x5A);
}

// A laid-out map written to disk must be exactly the 6004-byte image and must read back byte for
// byte.
TEST(MapFormat, WrittenFileReadsBackTheSameEntries) {
    auto dir = tempDir();
    std::vector<MapEntry> entries = {{8, 16, 1}, {100, 200, 4}, {160, 200, 4}, {800, 600, 6}, {-5, 3, 51}};
    auto map = layOutMap(entries);
    ASSERT_TRUE(map);
    auto path = (dir / "round.map").string();
    ASSERT_TRUE(writeMapFile(path, *map));
    EXPECT_EQ(std::filesystem::file_size(path), 6004u);
    auto back = readMapFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bytes, map->bytes);
    // Writing into a folder that does not exist fails, and the writer must not create the missing
    // folders.
    EXPECT_FALSE(writeMapFile((dir / "no" / "such" / "folder.map").string(), *map));
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

// Each catalogue code is unique, and findKind returns the catalogue's own element (pointer
// equality), not a copy. The writer order names exactly the same set of codes.
TEST(KindCatalogue, CoversEveryKnownCodeOnceAndTheWriterOrderNamesEachOnce) {
    std::set<int> codes;
    for (const auto& k : kKindCatalogue) {
        EXPECT_TRUE(codes.insert(k.code).second);
        EXPECT_EQ(findKind(k.code), &k);
    }
    for (int c : {0, 2, 52, 255}) EXPECT_EQ(findKind(static_cast<std::uint8_t>(c)), nullptr);
    std::set<int> ordered(kWriterKindOrder.begin(), kWriterKindOrder.end());
    EXPECT_EQ(ordered, codes);
    EXPECT_EQ(findKind(51)->gamePicture, "stachel");
    EXPECT_EQ(findKind(8)->editorPicture, "Grasmauerende_r");
    EXPECT_EQ(findKind(4)->turnPointPicture, "umkehrp");
    EXPECT_EQ(findKind(5)->turnPointPicture, "umkehrp2");
}

// Both spellings must return the very same ResourceData pointer.
TEST(Resources, LookupIgnoresCase) {
    const ResourceData* a = findResource("pictures/pictures.txt");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(findResource("PICTURES/Pictures.TXT"), a);
    EXPECT_EQ(findResource("pictures/none.png"), nullptr);
}
