// Reading, writing and laying out map images.
#include "shared/MapFormat.h"

#include <algorithm>

#include "shared/FileAccess.h"
#include "shared/KindCatalogue.h"
#include "shared/Resources.h"

namespace trivok {
namespace {

// Little-endian with the low byte first: the bytes 01 00 00 80 give 0x80000001, which reads as
// -2147483647.
std::int32_t readI32(const std::uint8_t* p) {
    std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                      (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(v);
}

// This is the inverse of readI32. A negative value is stored in two's complement, so -1 becomes FF
// FF FF FF.
void writeI32(std::uint8_t* p, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

}  // namespace

// The count is a little-endian 16-bit word. A file may hold a count larger than kMapMaxEntries, so
// readers go through validCount instead.
std::uint16_t MapFile::count() const {
    return static_cast<std::uint16_t>(bytes[kMapCountOffset] | (bytes[kMapCountOffset + 1] << 8));
}

void MapFile::setCount(std::uint16_t c) {
    bytes[kMapCountOffset] = static_cast<std::uint8_t>(c);
    bytes[kMapCountOffset + 1] = static_cast<std::uint8_t>(c >> 8);
}

int MapFile::validCount() const { return std::min<int>(count(), kMapMaxEntries); }

// Entries are numbered from 1. Entry n starts at (n-1)*kMapEntrySize, with x at +0, y at +4 and
// the kind byte at +8. For an n out of range, the result is a value-initialised entry.
MapEntry MapFile::entry(int n) const {
    if (n < 1 || n > kMapMaxEntries) return {};
    const std::uint8_t* p = &bytes[static_cast<std::size_t>(n - 1) * kMapEntrySize];
    return {readI32(p), readI32(p + 4), p[8]};
}

void MapFile::setEntry(int n, const MapEntry& e) {
    if (n < 1 || n > kMapMaxEntries) return;
    std::uint8_t* p = &bytes[static_cast<std::size_t>(n - 1) * kMapEntrySize];
    writeI32(p, e.x);
    writeI32(p + 4, e.y);
    p[8] = e.kind;
}

std::optional<MapFile> readMapBytes(std::span<const std::uint8_t> data) {
    // A shorter input is rejected, and any bytes beyond kMapFileSize are ignored.
    if (data.size() < kMapFileSize) return std::nullopt;
    MapFile map;
    std::copy_n(data.begin(), kMapFileSize, map.bytes.begin());
    return map;
}

std::optional<MapFile> readMapFile(const std::string& path) {
    std::string bytes;
    if (readFileBytes(path, kMapFileSize, false, bytes) != ReadStatus::Read) return std::nullopt;
    return readMapBytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::optional<MapFile> readBuiltinMap(int n) {
    // For example, n = 3 looks up the resource "maps/map3.map".
    const ResourceData* res = findResource("maps/map" + std::to_string(n) + ".map");
    if (!res) return std::nullopt;
    return readMapBytes({res->data, res->size});
}

bool writeMapFile(const std::string& path, const MapFile& image) {
    return replaceFile(path, {reinterpret_cast<const char*>(image.bytes.data()), image.bytes.size()});
}

// The result starts as a copy of base, so slots past the new count and bytes outside the entry
// table keep base's contents. Entries are grouped by kWriterKindOrder and keep their input order
// within a kind. More entries than kMapMaxEntries yields nothing.
std::optional<MapFile> layOutMap(std::span<const MapEntry> entries, const MapFile& base) {
    MapFile map = base;
    int n = 0;
    for (std::uint8_t kind : kWriterKindOrder)
        for (const MapEntry& e : entries) {
            if (e.kind != kind) continue;
            if (n == kMapMaxEntries) return std::nullopt;
            map.setEntry(++n, e);
        }
    map.setCount(static_cast<std::uint16_t>(n));
    return map;
}

GameMapObject withinReach(GameMapObject object) {
    auto pullIn = [](MapEntry& e) {
        // Both axes of the entry and of any turn point are pulled into the range from
        // -kFarthestPosition to kFarthestPosition.
        e.x = std::clamp(e.x, -kFarthestPosition, kFarthestPosition);
        e.y = std::clamp(e.y, -kFarthestPosition, kFarthestPosition);
    };
    pullIn(object.entry);
    if (object.turnPoint) pullIn(*object.turnPoint);
    return object;
}

std::vector<GameMapObject> readGameObjects(const MapFile& map) {
    std::vector<GameMapObject> objects;
    const int count = map.validCount();
    for (int n = 1; n <= count; ++n) {
        GameMapObject obj{n, map.entry(n), std::nullopt};
        if (isWalkerKind(obj.entry.kind)) {
            // A walker in the last valid slot gets no turn point, and the skip that follows ends
            // the loop.
            if (n < count) obj.turnPoint = map.entry(n + 1);
            ++n;  // the turn point is not an object of its own
        }
        // Codes no reader knows, and the reserved kind 50 that has no picture, make nothing.
        const KindInfo* info = findKind(obj.entry.kind);
        // A skipped entry still uses up its number, so each kept object carries its own slot
        // number in the file.
        if (!info || info->role == ObjectRole::Reserved) continue;
        objects.push_back(obj);
    }
    return objects;
}

}  // namespace trivok
