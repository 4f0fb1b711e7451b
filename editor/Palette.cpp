// The palette table: where each picture control sits and which kind it hands out.
#include "editor/Palette.h"

#include "editor/Painting.h"

namespace trivok::editor {

// Forty-nine controls, one per kind code: 1, every code from 3 to 49, and 51. Codes 2 and 50 have
// no row, so kindLabel gives them an empty label. Each control's position and size are in window
// client pixels. The transparent flag is passed on so that the picture's transparent colour is
// left out when it is drawn; "Dreck 8" is the only earth tile that sets it.
const std::array<PaletteControl, 49> kPalette = {{
    {"herz_image", 112, 504, 25, 25, "Herz1Click", 1, true, "Herz"},
    {"bat_Image", 161, 552, 52, 33, "Robot1Click", 3, true, "Drache"},
    {"lokalbot_image", 93, 560, 25, 25, "lokalbot_imageClick", 4, true, "Wurm"},
    {"lokalbot2_image", 123, 560, 33, 17, "lokalbot2_imageClick", 5, true, "Käfer"},
    {"plattform1_image", 88, 360, 33, 33, "Plattform1Click", 6, false, "Baumstamm"},
    {"plattform2_Image", 40, 184, 33, 33, "plattform2_ImageClick", 7, false, "Grasmauer"},
    {"grasmauerende_r_image", 72, 184, 33, 33, "grasmauerende_r_imageClick", 8, false, "Grasmauerende rechts"},
    {"grasmauerende_l_image", 8, 184, 33, 33, "grasmauerende_l_imageClick", 9, false, "Grasmauerende links"},
    {"dreck_image", 8, 8, 33, 33, "dreck_imageClick", 10, false, "Dreck 1"},
    {"dreck2_image", 45, 8, 33, 33, "dreck2_imageClick", 11, false, "Dreck 2"},
    {"dreck3_image", 82, 8, 33, 33, "dreck3_imageClick", 12, false, "Dreck 3"},
    {"dreck4_image", 120, 8, 33, 33, "dreck4_imageClick", 13, false, "Dreck 4"},
    {"dreck5_image", 158, 8, 33, 33, "dreck5_imageClick", 14, false, "Dreck 5"},
    {"dreck6_image", 68, 144, 33, 33, "dreck6_imageClick", 15, false, "Dreck 6"},
    {"dreck7_image", 36, 144, 33, 33, "dreck7_imageClick", 16, false, "Dreck 7"},
    {"dreck8_image", 100, 144, 30, 33, "dreck8_imageClick", 17, true, "Dreck 8"},
    {"dreck9_image", 8, 144, 33, 33, "dreck9_imageClick", 18, false, "Dreck 9"},
    {"gras1_image", 8, 56, 33, 33, "gras1_imageClick", 19, false, "Gras 1"},
    {"gras2_image", 40, 56, 33, 33, "gras2_imageClick", 20, false, "Gras 2"},
    {"gras3_image", 72, 56, 33, 33, "gras3_imageClick", 21, false, "Gras 3"},
    {"gras4_image", 104, 56, 33, 33, "gras4_imageClick", 22, false, "Gras 4"},
    {"gras5_image", 136, 56, 33, 33, "gras5_imageClick", 23, false, "Gras 5"},
    {"krone_image", 36, 224, 105, 73, "krone_imageClick", 24, true, "Baumkrone"},
    {"krone2_image", 128, 96, 97, 65, "krone2_imageClick", 25, true, "Baumkrone 2"},
    {"baum1_image", 56, 360, 33, 33, "baum1_imageClick", 26, false, "Baum 1"},
    {"baum11_image", 160, 152, 33, 65, "baum11_imageClick", 27, false, "Baum 11"},
    {"baum2_image", 56, 328, 33, 33, "baum2_imageClick", 28, false, "Baum 2"},
    {"baum3_Image", 24, 328, 33, 33, "baum3_ImageClick", 29, true, "Baum 3"},
    {"baum4_Image", -8, 328, 33, 33, "baum4_ImageClick", 30, true, "Baum 4"},
    {"baum5_Image", 88, 296, 33, 33, "baum5_ImageClick", 31, false, "Baum 5"},
    {"baum6_Image", 120, 296, 33, 33, "baum6_ImageClick", 32, true, "Baum 6"},
    {"baum7_Image", 152, 296, 33, 33, "baum7_ImageClick", 33, true, "Baum 7"},
    {"baum8_Image", 56, 296, 33, 33, "baum8_ImageClick", 34, false, "Baum 8"},
    {"baum9_image", 88, 328, 33, 33, "baum9_imageClick", 35, false, "Baum 9"},
    {"baum12_image", 56, 392, 33, 33, "baum12_imageClick", 36, false, "Baum 12"},
    {"baum13_image", 88, 392, 33, 33, "baum13_imageClick", 37, false, "Baum 13"},
    {"baum14_image", 160, 216, 33, 65, "baum14_imageClick", 38, false, "Baum 14"},
    {"rubin1_image", 8, 448, 22, 22, "rubin1_imageClick", 39, true, "Grüner Edelstein"},
    {"rubin2_image", 40, 448, 22, 22, "rubin2_imageClick", 40, true, "Blauer Edelstein"},
    {"rubin3_image", 72, 448, 22, 22, "rubin3_imageClick", 41, true, "Gelber Edelstein"},
    {"rubin4_image", 104, 448, 22, 22, "rubin4_imageClick", 42, true, "Roter Diamant"},
    {"rubin5_image", 8, 496, 33, 33, "rubin5_imageClick", 43, true, "Kanone"},
    {"plattform10_image", 10, 96, 25, 33, "plattform10_imageClick", 44, false, "Plattform 6"},
    {"plattform11_image", 32, 96, 33, 33, "plattform11_imageClick", 45, false, "Plattform 7"},
    {"plattform12_image", 64, 96, 33, 33, "plattform12_imageClick", 46, false, "Plattform 8"},
    {"plattform13_image", 96, 96, 25, 33, "plattform13_imageClick", 47, false, "Plattform 9"},
    {"gegner1_image", 8, 552, 41, 33, "gegner1_imageClick", 48, true, "Flugroboter"},
    {"gegner2_image", 48, 552, 41, 33, "gegner2_imageClick", 49, true, "Freier Roboter"},
    {"gegner5_image", 56, 496, 33, 33, "gegner5_imageClick", 51, true, "Stacheln"},
}};

namespace {

// Pairs a role with its German description, stored as UTF-8 with umlauts. The table is kept here
// rather than in the kind catalogue, so the shared catalogue stays free of editor text.
struct RoleRow {
    ObjectRole role;
    std::string_view label;
};
// Fifteen rows, one per role that roleLabel can describe. Reserved has an empty label, so
// roleLabel returns the same empty view for it as for a role with no row; callers cannot tell the
// two cases apart.
constexpr std::array<RoleRow, 15> kRoles = {{
    {ObjectRole::Heart, "Herz: alle einsammeln beendet das Level"},
    {ObjectRole::Dragon, "Gegner: fliegt geradewegs auf den Spieler zu"},
    {ObjectRole::Worm, "Gegner: läuft hin und her"},
    {ObjectRole::Beetle, "Gegner: folgt dem Spieler auf seiner Strecke"},
    {ObjectRole::Tile, "Kachel: fest, trägt den Spieler"},
    {ObjectRole::Decoration, "Dekoration: nur gezeichnet"},
    {ObjectRole::Gem1, "Edelstein: 5 Gesundheit"},
    {ObjectRole::Gem2, "Edelstein: 10 Gesundheit"},
    {ObjectRole::Gem3, "Edelstein: 15 Gesundheit"},
    {ObjectRole::RedDiamond, "Roter Diamant: vertauscht links und rechts"},
    {ObjectRole::Cannon, "Gegner: schießt Kugeln"},
    {ObjectRole::FlyingRobot, "Gegner: fliegt auf den Spieler zu, rutscht von Kacheln"},
    {ObjectRole::FreeRobot, "Gegner: steigt und sinkt, auch durch Kacheln"},
    {ObjectRole::Reserved, ""},
    {ObjectRole::Spike, "Stacheln: tödlich"},
}};

}  // namespace

// Walks the fifteen rows in order and returns the first label whose role matches. Each role
// appears only once, so the order decides nothing.
std::string_view roleLabel(ObjectRole role) {
    for (const RoleRow& row : kRoles)
        if (row.role == role) return row.label;
    // Returned for a role with no row. An empty view has size zero, so a caller can test it with
    // empty().
    return {};
}

// The classification itself lives in runPart in Painting. Only grass, earth, grass wall and girder
// pieces get one of the three phrases. For example, a left grass-wall end gives "linkes Endstück
// einer Reihe".
std::string_view runPartLabel(std::uint8_t kind) {
    switch (runPart(kind)) {
        case RunPart::LeftEnd: return "linkes Endstück einer Reihe";
        case RunPart::RightEnd: return "rechtes Endstück einer Reihe";
        case RunPart::Middle: return "Mittelstück einer Reihe";
        // None is named instead of using a default, so every RunPart value appears in the switch.
        // It then falls through to the shared empty return.
        case RunPart::None: break;
    }
    return {};
}

// A linear search over all 49 palette controls. Codes 2 and 50, and any code above 51, find no
// control and get an empty label. Because no kind appears twice in kPalette, the first match is
// the only one.
std::string_view kindLabel(std::uint8_t kind) {
    for (const PaletteControl& control : kPalette)
        if (control.kind == kind) return control.label;
    // This empty label is also what the status line and the map check receive for a kind with no
    // control.
    return {};
}

}  // namespace trivok::editor
