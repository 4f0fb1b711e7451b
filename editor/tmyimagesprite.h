// A placed object of the editor: an image sprite that remembers its slot and whether it was deleted.
#pragma once
#include <cstdint>
#include <string_view>

#include "shared/Sprite.h"

namespace trivok::editor {

class tmyimagesprite : public ImageSprite {
public:
    std::string_view className() const override { return "tmyimagesprite"; }

    // 1 once the user removed it: it stays, invisible, at its last position and is not written.
    std::uint8_t deleted = 0;
    // The slot it was made for; walkers carry their pair number in both halves.
    std::uint8_t number = 0;
};

}  // namespace trivok::editor
