// The kind table.
#include "shared/KindCatalogue.h"

namespace trivok {

using R = ObjectRole;

// Fields follow KindInfo: code, role, game class, game picture, z, editor picture, turn-point
// picture, width, height. Code 1 sits at index 0 and each code from 3 to 51 at index code minus 2,
// which is the layout findKind indexes by, so an entry inserted or moved out of order makes
// lookups return the wrong kind. Only the walker kinds 4 and 5 have a turn-point picture. Kind 50
// is the only entry with a size of 0 by 0, and its Reserved role makes readGameObjects skip it.
const std::array<KindInfo, 50> kKindCatalogue = {{
    {1, R::Heart, "TherzSprite", "herz", 2, "herz", "", 13, 13},
    {3, R::Dragon, "TRoboSprite", "drache_l", 2, "drache_l", "", 52, 26},
    {4, R::Worm, "trobolinksrechtssprite", "wurm_l", 2, "wurm_r", "umkehrp", 32, 14},
    {5, R::Beetle, "trobolinksrechtssprite2", "kaefer_l", 2, "kaefer_r", "umkehrp2", 38, 14},
    {6, R::Tile, "TPlattformSprite", "baum10", 1, "baum10", "", 32, 32},
    {7, R::Tile, "TPlattformSprite", "grasmauer", 1, "grasmauer", "", 32, 32},
    {8, R::Tile, "TPlattformSprite", "grasmauerende_r", 1, "Grasmauerende_r", "", 26, 32},
    {9, R::Tile, "TPlattformSprite", "grasmauerende_l", 1, "Grasmauerende_l", "", 26, 32},
    {10, R::Tile, "TPlattformSprite", "dreck1", 1, "dreck1", "", 32, 32},
    {11, R::Tile, "TPlattformSprite", "dreck2", 1, "dreck2", "", 32, 32},
    {12, R::Tile, "TPlattformSprite", "dreck3", 1, "dreck3", "", 32, 32},
    {13, R::Tile, "TPlattformSprite", "dreck4", 1, "dreck4", "", 32, 32},
    {14, R::Tile, "TPlattformSprite", "dreck5", 1, "dreck5", "", 32, 32},
    {15, R::Tile, "TPlattformSprite", "dreck6", 1, "dreck6", "", 32, 32},
    {16, R::Tile, "TPlattformSprite", "dreck7", 1, "dreck7", "", 32, 32},
    {17, R::Tile, "TPlattformSprite", "dreck8", 1, "dreck8", "", 28, 32},
    {18, R::Tile, "TPlattformSprite", "dreck9", 1, "dreck9", "", 28, 32},
    {19, R::Tile, "TPlattformSprite", "gras1", 1, "gras1", "", 28, 32},
    {20, R::Tile, "TPlattformSprite", "gras2", 1, "gras2", "", 32, 32},
    {21, R::Tile, "TPlattformSprite", "gras3", 1, "gras3", "", 32, 32},
    {22, R::Tile, "TPlattformSprite", "gras4", 1, "gras4", "", 32, 32},
    {23, R::Tile, "TPlattformSprite", "gras5", 1, "gras5", "", 28, 32},
    {24, R::Decoration, "TBGSprite", "krone", 1, "krone", "", 108, 80},
    {25, R::Tile, "TPlattformSprite", "krone2", 1, "krone2", "", 92, 64},
    {26, R::Tile, "TPlattformSprite", "baum1", 1, "baum1", "", 32, 32},
    {27, R::Tile, "TPlattformSprite", "baum11", 1, "baum11", "", 32, 64},
    {28, R::Tile, "TPlattformSprite", "baum2", 1, "baum2", "", 32, 32},
    {29, R::Tile, "TPlattformSprite", "baum3", 1, "baum3", "", 32, 12},
    {30, R::Tile, "TPlattformSprite", "baum4", 1, "baum4", "", 32, 12},
    {31, R::Tile, "TPlattformSprite", "baum5", 1, "baum5", "", 32, 32},
    {32, R::Tile, "TPlattformSprite", "baum6", 1, "baum6", "", 32, 10},
    {33, R::Tile, "TPlattformSprite", "baum7", 1, "baum7", "", 30, 10},
    {34, R::Tile, "TPlattformSprite", "baum8", 1, "baum8", "", 32, 32},
    {35, R::Tile, "TPlattformSprite", "baum9", 1, "baum9", "", 32, 32},
    {36, R::Decoration, "TBGSprite", "baum12", 1, "baum12", "", 32, 32},
    {37, R::Decoration, "TBGSprite", "baum13", 1, "baum13", "", 32, 32},
    {38, R::Decoration, "TBGSprite", "baum14", 1, "baum14", "", 32, 64},
    {39, R::Gem1, "TRubinSprite1", "rubin1", 2, "rubin1", "", 20, 14},
    {40, R::Gem2, "TRubinSprite2", "rubin2", 2, "rubin2", "", 18, 14},
    {41, R::Gem3, "TRubinSprite3", "rubin3", 2, "rubin3", "", 18, 14},
    {42, R::RedDiamond, "tumkehrsteinsprite", "rubin4", 2, "rubin4", "", 18, 14},
    {43, R::Cannon, "trobokannonesprite", "bullet", 2, "kanone", "", 32, 26},
    {44, R::Tile, "TPlattformSprite", "plattform6", 1, "plattform6", "", 22, 32},
    {45, R::Tile, "TPlattformSprite", "plattform7", 1, "plattform7", "", 32, 32},
    {46, R::Tile, "TPlattformSprite", "plattform8", 1, "plattform8", "", 32, 32},
    {47, R::Tile, "TPlattformSprite", "plattform9", 1, "plattform9", "", 24, 32},
    {48, R::FlyingRobot, "Tflugrobosprite", "gegner1_l", 2, "gegner1_l", "", 39, 39},
    {49, R::FreeRobot, "tfreiRobosprite", "gegner2_l", 2, "gegner2_l", "", 39, 39},
    {50, R::Reserved, "TStachelSprite", "gegner5", 2, "gegner3", "", 0, 0},
    {51, R::Spike, "TStachelSprite", "stachel", 1, "stachel", "", 32, 32},
}};

// Every one of the 50 catalogue codes appears here exactly once. layOutMap walks this list to
// place entries, so a code left out of it would be dropped from every written map. Apart from 7,
// which follows 18, and 26, which precedes 25, the codes run in ascending order.
const std::array<std::uint8_t, 50> kWriterKindOrder = {1,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13, 14, 15,
                                                       16, 17, 18, 7,  19, 20, 21, 22, 23, 24, 26, 25, 27,
                                                       28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
                                                       41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};

// The lookup is constant-time and relies on the catalogue layout. For example, code 51 maps to
// index 49, the last entry, and code 3 maps to index 1.
const KindInfo* findKind(std::uint8_t code) {
    if (code == 1) return &kKindCatalogue[0];
    // Codes 0, 2 and 52 to 255 fall through to nullptr.
    if (code >= 3 && code <= 51) return &kKindCatalogue[code - 2];
    return nullptr;
}

}  // namespace trivok
