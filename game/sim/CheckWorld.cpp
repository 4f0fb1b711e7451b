// The map check's world, built by the level's spawn routine.
#include "game/sim/CheckWorld.h"

#include <algorithm>
#include <cstdlib>

#include "game/sim/Spawn.h"
#include "shared/Picture.h"

namespace trivok {
namespace {

// Also widens the area that focus() switches on, to each side of the player.
constexpr int kWalkPerFrame = 15;  // pixels: the player's fastest steps across

}  // namespace

// One group sprite per cell of a kGroupsAcross by kGroupsDown grid collects the spawned objects,
// so focus() can switch whole cells on or off around a position; the player is spawned after them
// and placed by start().
CheckWorld::CheckWorld(const MapFile& map) : engine(embeddedPictures(), Surface::kWidth, Surface::kHeight) {
    game.players[1].lives = 5;
    for (int i = 0; i < kGroupsAcross * kGroupsDown; ++i) groups.push_back({engine.create<Sprite>()});
    ItemSlots slots;
    for (const GameMapObject& read : readGameObjects(map)) {
        const GameMapObject o = withinReach(read);
        const ObjectRole role = findKind(o.entry.kind)->role;
        // Only what stops or kills a player, and the hearts: enemies, gems, the diamond and
        // decorations never stop one. The game keeps only the first hearts.
        if (role == ObjectRole::Heart) {
            // A zero slot from slots.next means the hearts' slots are used up, so this heart is
            // not spawned.
            if (slots.next(role) == 0) continue;
        } else if (role != ObjectRole::Tile && role != ObjectRole::Cannon && role != ObjectRole::Spike) {
            continue;
        }
        const Spawned made = spawnObject(groupFor(o.entry), *this, o, o.entry.x, o.entry.y, Movers::Leave);
        if (role == ObjectRole::Heart) {
            hearts.push_back(static_cast<TherzSprite*>(made.sprite));
            heartEntries.push_back(o.entry);
            heartNumbers.push_back(o.index);
        } else {
            // A spawn that made a stand is stored by its stand, otherwise by the sprite itself,
            // with the map index so blockers can be named.
            solids.push_back({made.stand ? made.stand : made.sprite, o.index});
        }
    }
    for (Group& g : groups)
        for (const auto& child : g.sprite->children()) {
            const SpriteRect r = child->BoundsRect();
            // The first child sets the bounds; each later one widens them to the union of both
            // rectangles.
            g.bounds = g.empty ? r
                               : SpriteRect{std::min(g.bounds.left, r.left), std::min(g.bounds.top, r.top),
                                            std::max(g.bounds.right, r.right), std::max(g.bounds.bottom, r.bottom)};
            g.empty = false;
        }
    player = spawnPlayer(engine, *this, 1);
    walkPicture = player->Image;
    startX = static_cast<int>(player->X);
    startY = static_cast<int>(player->Y);
    // Lowest Y the player can stand at: a platform top of 300 with a player 40 high gives 260 -
    // (kStepPixels - 1) if that is below the start.
    highestFoothold = startY;
    for (const Solid& s : solids)
        if (dynamic_cast<const TPlattformSprite*>(s.sprite))
            highestFoothold = std::min(highestFoothold, s.sprite->BoundsRect().top - player->Height - (kStepPixels - 1));
    setPlayer(start());
    // Every non-empty group is on for the start test, not just those near the player.
    focusAll();
    player->Collision();
    // The start counts as blocked when the collision reports blocked or clears Collisioned.
    startBlocked = player->blocked || !player->Collisioned;
    if (startBlocked) {
        const SpriteRect start = player->BoundsRect();
        for (const Solid& s : solids)
            if (s.sprite->BoundsRect().overlaps(start)) startBlockers.push_back(s.entry);
    }
    // Hearts are switched on only after the start test.
    for (TherzSprite* h : hearts) h->Collisioned = true;
}

void CheckWorld::hold(const PlayerAction& a) {
    const PlayerControls& c = controlsOf(1);
    std::uint64_t bits = 0;
    if (a.left) bits |= std::uint64_t{1} << c.left;
    if (a.right) bits |= std::uint64_t{1} << c.right;
    if (a.slow) bits |= std::uint64_t{1} << c.slow;
    if (a.jump) bits |= std::uint64_t{1} << c.jump;
    // Replaces the whole held set: any control not set in this action counts as released.
    inputs.setHeld(bits);
}

// Resets the actor to a decoded state; the walking picture and its size come back, so a leftover
// explosion look cannot change later collisions.
void CheckWorld::setPlayer(const DecodedKey& k) {
    player->X = k.x;
    player->Y = k.y;
    player->yImpulse = k.yImpulse;
    player->jumpSpent = k.jumpSpent;
    player->jumpCut = k.jumpCut;
    player->jumpTopY = k.y - k.rise;
    player->xSpeed = 0;
    player->blocked = false;
    player->reversed = false;
    player->Collisioned = true;
    player->Image = walkPicture;
    player->Width = walkPicture->PatternWidth();
    player->Height = walkPicture->PatternHeight();
    player->AnimPos = 0;
    player->AnimSpeed = 1;
}

std::size_t CheckWorld::focus(const DecodedKey& k) {
    const int reachX = kWalkPerFrame + 2 * kStepPixels;
    // yImpulse -300 gives max(320, 160) / 10 = 32 rows; any impulse under 140 either way gives the
    // floor of 16.
    const int reachY = std::max(std::abs(k.yImpulse) + 20, 160) / 10 + 2 * kStepPixels;
    // The size of a player on his feet: the actor may still wear the last move's explosion.
    const SpriteRect area{k.x - reachX, k.y - reachY, k.x + walkPicture->PatternWidth() + reachX,
                          k.y + walkPicture->PatternHeight() + reachY};
    std::size_t objects = 0;
    for (Group& g : groups) {
        // Groups outside the area, or empty ones, get Collisioned cleared.
        g.sprite->Collisioned = !g.empty && g.bounds.overlaps(area);
        // The count returned is the children of the switched-on groups only.
        if (g.sprite->Collisioned) objects += g.sprite->children().size();
    }
    return objects;
}

void CheckWorld::focusAll() {
    for (Group& g : groups) g.sprite->Collisioned = !g.empty;
}

Sprite& CheckWorld::groupFor(const MapEntry& e) {
    // Positions past either edge fall into the border column or row instead of indexing outside
    // groups.
    const int gx = std::clamp(e.x / kGroupSize, 0, kGroupsAcross - 1);
    const int gy = std::clamp(e.y / kGroupSize, 0, kGroupsDown - 1);
    return *groups[static_cast<std::size_t>(gy * kGroupsAcross + gx)].sprite;
}

}  // namespace trivok
