// A level source (data/levels/levelNN.txt): a character grid on the 32-pixel raster plus a list of
// objects placed by pixel, and the compiler that turns it into the entries of a built-in map.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "shared/MapFormat.h"

namespace levelc {

// The raster: 25 columns of 32 pixels, 19 rows whose tops lie at 16 + 32 r, so that the bottom
// row (top 592) is the ground the players stand on when they appear at (769, 548).
constexpr int kColumns = 25;
constexpr int kRows = 19;
constexpr int kCell = 32;
constexpr int kGridTop = 16;

constexpr int cellX(int column) { return column * kCell; }
constexpr int cellY(int row) { return kGridTop + row * kCell; }

struct PlacedObject {
    std::string name;           // as written in the source
    std::uint8_t kind = 0;
    int x = 0, y = 0;
    std::optional<int> turnX;   // walkers: the x of the turn point
    int line = 0;
};

struct LevelSource {
    int number = 0;
    std::string name;
    std::string idea;
    std::string introduces;     // the element the level brings in, if any
    std::vector<std::string> grid;  // kRows lines of kColumns characters
    std::vector<PlacedObject> objects;
};

// Parses a source; on an error returns nothing and sets error to "FILE:LINE: what is wrong".
std::optional<LevelSource> parseLevelSource(const std::string& text, const std::string& fileName, std::string& error);

// The map entries of a level: the grid row by row from the top left, then the listed objects in
// their order (a walker as its start followed by its turn point). Checks what would make a level
// broken rather than hard: a walker starting inside a tile never moves, and half a knotted trunk
// has no picture. On an error returns nothing and sets error.
std::optional<std::vector<trivok::MapEntry>> compileLevel(const LevelSource& level, std::string& error);

// The map image as the editor writes it: the entries in the writer's kind order over a zeroed
// image. Nothing (and error set) when the level does not compile or needs more than 500 entries.
std::optional<trivok::MapFile> buildMap(const LevelSource& level, std::string& error);

}  // namespace levelc
