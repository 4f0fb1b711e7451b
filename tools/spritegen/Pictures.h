// The pictures the sprite generator makes, grouped by kind. Each group returns its finished
// pictures: the name they are listed under in data/pictures/pictures.txt and the strip of patterns.
#pragma once
#include "tools/spritegen/Paint.h"

#include <string>
#include <vector>

namespace spritegen {

struct Picture {
    std::string name;
    Raster strip;
    int patternWidth = 0;
    int patternHeight = 0;
    int patterns = 1;
    bool opaque = false;  // a solid block: no see-through pixel may appear anywhere in it
    Rgb key = kKey;
};

using Pictures = std::vector<Picture>;

Pictures makeItems();     // heart, gems, cannon, cannon ball, spikes, turn markers
Pictures makeCreatures(); // dragon, worm, beetle and the two robots
Pictures makePlayers();   // both heroes, walking and standing
Pictures makeTerrain();   // grass, earth, grass wall, platforms
Pictures makeTrees();     // trunks, branches, crowns, foliage, wooden block
Pictures makeEffects();   // explosion

}  // namespace spritegen
