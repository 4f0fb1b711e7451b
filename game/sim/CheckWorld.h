// The map check's world: the map's tiles, spikes and hearts, made by the level's own spawn
// routine, with one player actor. The tiles sit in groups by position; before a state is expanded
// only the groups the player can reach in one frame take part in the collision walk, which leaves
// every outcome unchanged and saves most of the walk's work.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/actors/Player.h"
#include "game/play/GameContext.h"
#include "game/sim/PlayerStates.h"
#include "shared/MapFormat.h"
#include "shared/Sprite.h"
#include "shared/Surface.h"

namespace trivok {

class CheckWorld : public GameContext {
public:
    explicit CheckWorld(const MapFile& map);

    GameState& state() override { return game; }
    const InputStates& input() const override { return inputs; }
    std::uint32_t now() override { return kClock; }
    void playEffect(std::string_view) override {}

    // Holds the controls of one action for the next move.
    void hold(const PlayerAction& a);
    // Puts the player into a state, on his feet, with no move begun.
    void setPlayer(const DecodedKey& k);
    // The players' start, standing.
    DecodedKey start() const { return {startX, startY, 0, false, false, 0}; }

    // Lets only the groups within one frame's reach of the player take part in collisions; the
    // number of objects that then do.
    std::size_t focus(const DecodedKey& k);
    void focusAll();

    static constexpr std::uint32_t kClock = 1000000;  // only the red diamond's timer reads it
    GameState game;
    SpriteEngine engine;
    InputStates inputs;
    TPlayerSprite* player = nullptr;
    const Picture* walkPicture = nullptr;
    int startX = 0, startY = 0;
    std::vector<TherzSprite*> hearts;
    std::vector<MapEntry> heartEntries;
    std::vector<int> heartNumbers;  // entry numbers of heartEntries
    bool startBlocked = false;
    // With the start blocked: the entry numbers of the tiles, cannons and spikes over the
    // player's box there, in map order.
    std::vector<int> startBlockers;
    // The smallest y a player's top-left corner can have while he stands: at the start, or on
    // the top of a tile (his feet up to 2 pixels above it, as a fall in steps of 3 leaves them).
    int highestFoothold = 0;

private:
    static constexpr int kGroupSize = 128;  // pixels: the world's tiles are kept in squares this big
    static constexpr int kGroupsAcross = Surface::kWidth / kGroupSize + 1;
    static constexpr int kGroupsDown = Surface::kHeight / kGroupSize + 1;
    struct Group {
        Sprite* sprite;
        SpriteRect bounds{};
        bool empty = true;
    };
    Sprite& groupFor(const MapEntry& e);

    std::vector<Group> groups;
    struct Solid {
        const ImageSprite* sprite;
        int entry;  // its entry number in the map
    };
    std::vector<Solid> solids;  // what stops or kills a player: tiles, cannon stands, spikes
};

}  // namespace trivok
