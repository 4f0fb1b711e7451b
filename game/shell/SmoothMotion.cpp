// The level drawn between two steps: the picture under the moving sprites as the newest step left
// it, and those sprites drawn on their way from the step before. The rules never see it: every
// sprite is back at its place before the next event or step.
#include <algorithm>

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
    b.motion.placesAt(0, b.places);
    b.moving.assign(b.sprites.size(), 0);
    for (std::size_t i = 0; i < b.sprites.size(); ++i) b.moving[i] = !(b.places[i] == b.motion.newest()[i]);
    // A sprite inside another moves with it: its rows are not its own place's.
    b.rowsKnown = std::all_of(b.sprites.begin(), b.sprites.end(), [&](const Sprite* s) { return s->Parent() == &DXSpriteEngine; });
}

// Marks the rows the moving sprites are drawn in now; false when a sprite draws in a way its look
// does not tell.
bool TForm1::markMovingRows(std::vector<std::uint8_t>& rows) {
    InBetween& b = between_;
    for (std::size_t i = 0; i < b.sprites.size(); ++i) {
        if (!b.moving[i]) continue;
        const std::optional<Sprite::Look> look = b.sprites[i]->look();
        if (!look) return false;
        if (!look->image) continue;
        const int top = std::max(0, look->y), end = std::min(Surface::kHeight, look->y + look->image->PatternHeight());
        for (int y = top; y < end; ++y) rows[static_cast<std::size_t>(y)] = 1;
    }
    return true;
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
    // The first picture of a step starts from the step's own picture under the moving sprites;
    // the next ones put back only the rows the sprites leave and enter.
    std::vector<std::uint8_t> now(static_cast<std::size_t>(Surface::kHeight), 0);
    const bool known = b.rowsKnown && markMovingRows(now);
    if (!known || b.pictureStep != b.step || b.rows.size() != now.size()) {
        b.picture->restorePixels(b.base);
    } else {
        for (int y = 0; y < Surface::kHeight;) {
            const std::size_t i = static_cast<std::size_t>(y);
            if (!b.rows[i] && !now[i]) {
                ++y;
                continue;
            }
            int end = y + 1;
            while (end < Surface::kHeight && (b.rows[static_cast<std::size_t>(end)] || now[static_cast<std::size_t>(end)])) ++end;
            b.picture->restoreRows(b.base, y, end);
            y = end;
        }
    }
    b.rows = std::move(now);
    b.pictureStep = known ? b.step : 0;
    DXSpriteEngine.DrawFrom(*b.picture, b.firstMoving);
    const TPlayerSprite* player = game.players[1].sprite;
    drawnPlayerX = player ? player->X : -1;
    return b.picture.get();
}

}  // namespace trivok
