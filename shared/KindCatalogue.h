// The catalogue of map object kinds: what each kind code makes in the game and shows in the
// editor. One table, read by both programs.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace trivok {

// What the game makes of a kind.
enum class ObjectRole : std::uint8_t {
    Heart,
    Dragon,
    Worm,
    Beetle,
    Tile,
    Decoration,
    Gem1,
    Gem2,
    Gem3,
    RedDiamond,
    Cannon,
    FlyingRobot,
    FreeRobot,
    Reserved,  // kind 50: a spike-class enemy whose picture no program has
    Spike,
};

struct KindInfo {
    std::uint8_t code;
    ObjectRole role;
    std::string_view gameClass;      // the sprite class the game creates
    std::string_view gamePicture;    // picture of the game's sprite
    int z;                           // the game's draw order
    std::string_view editorPicture;  // picture in the editor (for walkers: the start)
    std::string_view turnPointPicture;  // walkers only: the editor's turn-point picture
    int width, height;               // size of the editor picture (one pattern)
};

// Every kind code a reader knows (1 and 3..51), in ascending order.
extern const std::array<KindInfo, 50> kKindCatalogue;

// The catalogue entry of a code; nullptr for 0, 2 and 52..255, which every reader skips.
const KindInfo* findKind(std::uint8_t code);

// The order in which the writer groups the entries by kind (7 after 18, 26 before 25).
extern const std::array<std::uint8_t, 50> kWriterKindOrder;

// A walker kind is stored as a pair of entries: the start, then the turn point.
constexpr bool isWalkerKind(std::uint8_t code) { return code == 4 || code == 5; }

}  // namespace trivok
