// What a map object becomes in a level: its sprites with their pictures, boxes and draw order,
// and where the players start. The level builder and the map check's world both make their
// sprites here, so that the check moves the player through the very level the game builds.
#pragma once
#include <array>

#include "game/actors/Actors.h"
#include "game/actors/Player.h"
#include "shared/KindCatalogue.h"
#include "shared/MapFormat.h"

namespace trivok {

// Hearts and the three gems: the game keeps the first kItemSlots of each kind in its tables.
bool isItem(ObjectRole role);

// The slot each item takes in its kind's table, counted in map order: 1 to kItemSlots, then 0
// (the game keeps no more of that kind).
class ItemSlots {
public:
    int next(ObjectRole role);

private:
    std::array<int, 4> taken_{};  // hearts, gems 1, 2 and 3
};

// Whether the moving enemies are made: the map check's world leaves them (and the cannon's ball)
// out, since it asks only where a player can go among tiles, spikes and hearts.
enum class Movers { Make, Leave };

// What one map object made.
struct Spawned {
    ImageSprite* sprite = nullptr;  // the object (a cannon's ball); none for a reserved code
    ImageSprite* stand = nullptr;   // a cannon's stand, a tile
};

// Makes the sprites of map object `o` as children of `parent` at (x, y): the entry's own position,
// except where a rebuilt level puts an item back where the fresh level had it. Enemies act in
// `game`; a cannon that fires plays its sound there.
Spawned spawnObject(Sprite& parent, GameContext& game, const GameMapObject& o, int x, int y, Movers movers = Movers::Make);

// The actor of player 1 or 2 at the players' start: in the bottom right-hand corner, his feet
// 10 pixels above the bottom edge.
TPlayerSprite* spawnPlayer(Sprite& parent, GameContext& game, int playerNo);

}  // namespace trivok
