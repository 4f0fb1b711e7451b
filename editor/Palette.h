// The palette: the picture controls of the editor's left column, one row per control.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "shared/KindCatalogue.h"

namespace trivok::editor {

struct PaletteControl {
    std::string_view name;     // the control's name, e.g. "herz_image"
    int left, top;             // window client pixels
    int width, height;
    std::string_view handler;  // the click handler that runs placeNewObject of the kind
    std::uint8_t kind;         // what a click takes: its picture comes from the kind catalogue
    bool transparent;          // draws its picture with the picture's transparent colour left out
    std::string_view label;    // what the status line and the map check call the kind (UTF-8)
};

// Every palette control. Kind 50 has none: the editor has no picture for it.
extern const std::array<PaletteControl, 49> kPalette;

// The label of a kind with a palette control; empty for any other code.
std::string_view kindLabel(std::uint8_t kind);

// What a kind does in the game, in a few words (UTF-8): "Kachel (fest)", "Gegner", ...
std::string_view roleLabel(ObjectRole role);
// Where a piece goes in a row that has end pieces (UTF-8); empty for other kinds.
std::string_view runPartLabel(std::uint8_t kind);

}  // namespace trivok::editor
