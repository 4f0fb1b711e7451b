// The game's nine sound effects: their file names, the sample format the game loads, their lengths,
// and the synthesis recipe for each.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "Wave.h"

namespace wavegen {

// Builds the raw signal: frames * channels interleaved samples; level is set afterwards.
using Recipe = std::vector<double> (*)(double rate, std::size_t frames);

struct Effect {
    std::string_view file;  // lower case, as the game asks for it
    int rate;
    int channels;
    int bits;
    double seconds;
    double peakDb;  // loudest sample after levelling
    Recipe recipe;
};

std::span<const Effect> effects();

std::size_t frameCount(const Effect& effect);

// Renders one effect: the recipe, then edge fades against clicks, then the peak level.
Clip render(const Effect& effect);

}  // namespace wavegen
