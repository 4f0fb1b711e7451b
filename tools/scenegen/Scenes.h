// The scene pictures of the game: level backgrounds, the score bar, the hall of fame, the logo and the title bar.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/common/Raster.h"

namespace scenegen {

inline constexpr int kBackgroundCount = 11;
inline constexpr int kBackgroundWidth = 799, kBackgroundHeight = 599;

tools::Raster makeBackground(int index);  // index 0 .. kBackgroundCount-1
tools::Raster makeScoreBar();             // rahmen.png: behind the red score line
tools::Raster makeHall();                 // hall.png: behind the white highscore table
tools::Raster makeLogo();                 // trivok.png: on pure white, which the game treats as see-through
tools::Raster makeTitleBar();             // title1.png: frames the rising story text

// One picture: its file name and how to paint it. Recipes are independent of each other, so they can run
// in any order or at the same time and still give the same pictures.
struct Recipe {
    std::string file;
    std::function<tools::Raster()> make;
};

// Every picture this generator owns.
std::vector<Recipe> recipes();

}  // namespace scenegen
