// The list of every picture this generator paints.
#include "tools/scenegen/Scenes.h"

namespace scenegen {

std::vector<Recipe> recipes() {
    std::vector<Recipe> list;
    for (int i = 0; i < kBackgroundCount; ++i)
        list.push_back({std::to_string(i) + ".png", [i] { return makeBackground(i); }});
    list.push_back({"rahmen.png", makeScoreBar});
    list.push_back({"hall.png", makeHall});
    list.push_back({"trivok.png", makeLogo});
    list.push_back({"title1.png", makeTitleBar});
    return list;
}

}  // namespace scenegen
