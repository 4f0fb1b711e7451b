// The 6004-byte map image both programs share: 500 entries of (x, y, kind) and an entry count,
// little-endian, with no header. Reading never looks outside the image.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace trivok {

constexpr std::size_t kMapFileSize = 6004;
constexpr int kMapMaxEntries = 500;
constexpr std::size_t kMapEntrySize = 12;
constexpr std::size_t kMapCountOffset = 6000;

struct MapEntry {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t kind = 0;
    bool operator==(const MapEntry&) const = default;
};

class MapFile {
public:
    MapFile() { bytes.fill(0); }

    std::uint16_t count() const;
    void setCount(std::uint16_t count);
    // The number of entries a reader visits: `count`, but never more than the 500 the image holds
    // (no writer produces more; a damaged file must not make a reader leave the image).
    int validCount() const;
    // Entry n, numbered 1..500.
    MapEntry entry(int n) const;
    void setEntry(int n, const MapEntry& e);

    std::array<std::uint8_t, kMapFileSize> bytes;
};

// The first 6004 bytes of data; nothing when there are fewer.
std::optional<MapFile> readMapBytes(std::span<const std::uint8_t> data);
// The first 6004 bytes of a file; nothing when the file is missing, shorter or unreadable.
std::optional<MapFile> readMapFile(const std::string& path);
// Built-in level n (the embedded resource "map" + n, ignoring case); nothing when it does not exist.
std::optional<MapFile> readBuiltinMap(int n);
// Writes the image through a temporary file in the same folder renamed over the target, so a
// failed write never leaves half a map. Returns false on any error.
bool writeMapFile(const std::string& path, const MapFile& image);

// Lays entries out as the writer does: grouped by kind in the writer's kind order, each kind's
// entries in the order given. Entries of kinds outside that order are left out. The padding and
// entries after the count keep what `base` held. Nothing when more than 500 entries would result.
std::optional<MapFile> layOutMap(std::span<const MapEntry> entries, const MapFile& base = MapFile());

// One object of the map as the game reads it: walkers (kinds 4 and 5) carry the next entry as
// their turn point, which is then not read as an object of its own.
struct GameMapObject {
    int index = 0;  // entry number, 1-based
    MapEntry entry;
    std::optional<MapEntry> turnPoint;
};
// Entries 1..count in order, pairing each walker with the entry after it. A walker that is the
// last counted entry has no turn point (the caller decides what it gets). Codes 0, 2, 52..255
// and the reserved kind 50 are left out.
std::vector<GameMapObject> readGameObjects(const MapFile& map);

// Where the editor lays a new walker's turn point, in the score line, until the walker is put
// down; the map check points out a turn point still lying there.
constexpr MapEntry kFreshTurnPoint{5, 5, 0};

// How far from the play area the game places an object at most, in pixels. A damaged or hand-made
// map may hold any 32-bit position; one far out is moved in to this distance, where it is just as
// unseen and unreachable, so that no sum of a position with a size or a step can overflow.
constexpr int kFarthestPosition = 1000000;
// The object with its position, and its turn point's, moved in to kFarthestPosition.
GameMapObject withinReach(GameMapObject object);

}  // namespace trivok
