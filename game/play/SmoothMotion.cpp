// The level drawn between two steps: the picture under the moving sprites as the newest step left
// it, and those sprites drawn on their way from the step before. The rules never see it: every
// sprite is back at its place before the next event or step.
#include "game/actors/Player.h"
#include "game/shell/Unit1.h"

namespace trivok {
namespace {

void collect(const Sprite& parent, std::vector<Sprite*>& sprites, std::vector<SpritePlace>& places) {
    for (const auto& child : parent.children()) {
        sprites.push_back(child.get());
        places.push_back({child->serial(), child->X, child->Y});
        collect(*child, sprites, places);
    }
}

}  // namespace

void TForm1::keepMotion(std::size_t firstMoving) {
    InBetween& b = between_;
    Draw.keepPixels(b.base);
    b.firstMoving = firstMoving;
    // A step that follows no level step of its own (the first, or the one after the menu) slides
    // nothing: the sprites may have been anywhere before.
    if (b.step + 1 != stepsTaken_) b.motion.clear();
    b.step = stepsTaken_;
    b.sprites.clear();
    std::vector<SpritePlace> places;
    collect(DXSpriteEngine, b.sprites, places);
    b.motion.record(std::move(places));
}

const Surface* TForm1::pictureBetween(double fraction) {
    InBetween& b = between_;
    if (scene != Gameplay || b.step != stepsTaken_ || b.motion.empty() || b.base.empty()) return nullptr;
    if (!b.picture) b.picture = std::make_unique<Surface>();
    b.motion.placesAt(fraction, b.places);
    b.kept.clear();
    for (Sprite* s : b.sprites) b.kept.emplace_back(s->X, s->Y);
    // Back to their places whatever happens while drawing.
    struct PutBack {
        InBetween& b;
        ~PutBack() {
            for (std::size_t i = 0; i < b.kept.size(); ++i) std::tie(b.sprites[i]->X, b.sprites[i]->Y) = b.kept[i];
        }
    } putBack{b};
    for (std::size_t i = 0; i < b.sprites.size(); ++i) {
        b.sprites[i]->X = b.places[i].x;
        b.sprites[i]->Y = b.places[i].y;
    }
    b.picture->restorePixels(b.base);
    DXSpriteEngine.DrawFrom(*b.picture, b.firstMoving);
    const TPlayerSprite* player = game.players[1].sprite;
    drawnPlayerX = player ? player->X : -1;
    return b.picture.get();
}

}  // namespace trivok
