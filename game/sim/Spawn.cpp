// The one routine that turns map objects and players into sprites.
#include "game/sim/Spawn.h"

#include <string>

#include "shared/Surface.h"

namespace trivok {
namespace {

// The ball starts and keeps its home at this offset: a cannon at (100, 200) puts it at (111, 170).
constexpr int kCannonBallDX = 11, kCannonBallDY = -30;  // pixels from the cannon's corner
constexpr int kSpikeInset = 5;                          // the deadly box is this much smaller each way
constexpr int kStartAboveBottom = 10;                   // pixels between the players' feet and the edge
constexpr int kPlayerZ = 3;
constexpr int kCannonStandZ = 1;

// The picture is set first, so the caller sees the picture's Width and Height and can still change
// them, as the spike does.
template <class T, class... Args>
T* make(Sprite& parent, std::string_view picture, int x, int y, int z, Args&&... args) {
    T* s = parent.create<T>(std::forward<Args>(args)...);
    s->setPictureAndSize(picture);
    s->X = x;
    s->Y = y;
    s->setZ(z);
    return s;
}

// Maps the four item roles to slot tables 0 to 3 and every other role to -1; isItem and
// ItemSlots::next both rest on it.
int itemTable(ObjectRole role) {
    switch (role) {
        case ObjectRole::Heart: return 0;
        case ObjectRole::Gem1: return 1;
        case ObjectRole::Gem2: return 2;
        case ObjectRole::Gem3: return 3;
        default: return -1;
    }
}

}  // namespace

bool isItem(ObjectRole role) { return itemTable(role) >= 0; }

// Hands out 1-based slot numbers per item role: the first heart gets 1, the next 2, and once
// kItemSlots are given out every later one gets 0, as does any role that is not an item.
int ItemSlots::next(ObjectRole role) {
    const int table = itemTable(role);
    if (table < 0) return 0;
    int& taken = taken_[static_cast<std::size_t>(table)];
    if (taken >= kItemSlots) return 0;
    return ++taken;
}

// The kind's lookup is dereferenced, so the entry's kind must be known. Without Movers::Make,
// worms, beetles, dragons and robots yield nothing, and a cannon only its stand; callers must
// allow a null sprite.
Spawned spawnObject(Sprite& parent, GameContext& game, const GameMapObject& o, int x, int y, Movers movers) {
    const KindInfo& kind = *findKind(o.entry.kind);
    const std::string_view picture = kind.gamePicture;
    const int z = kind.z;
    const bool moving = movers == Movers::Make;
    Spawned made;
    switch (kind.role) {
        case ObjectRole::Heart: made.sprite = make<TherzSprite>(parent, picture, x, y, z); break;
        case ObjectRole::Gem1: made.sprite = make<TRubinSprite1>(parent, picture, x, y, z); break;
        case ObjectRole::Gem2: made.sprite = make<TRubinSprite2>(parent, picture, x, y, z); break;
        case ObjectRole::Gem3: made.sprite = make<TRubinSprite3>(parent, picture, x, y, z); break;
        case ObjectRole::RedDiamond: made.sprite = make<tumkehrsteinsprite>(parent, picture, x, y, z); break;
        case ObjectRole::Worm:
        case ObjectRole::Beetle: {
            if (!moving) break;
            // A walker without a turn point walks on the spot where it starts.
            const int turnX = o.turnPoint ? o.turnPoint->x : x;
            if (kind.role == ObjectRole::Worm) {
                auto* w = make<trobolinksrechtssprite>(parent, picture, x, y, z, game);
                // The walker goes between its start x and the turn point's x; with no turn point
                // both are x.
                w->leftX = x;
                w->rightX = turnX;
                made.sprite = w;
            } else {
                auto* b = make<trobolinksrechtssprite2>(parent, picture, x, y, z, game);
                b->leftX = x;
                b->rightX = turnX;
                made.sprite = b;
            }
            break;
        }
        case ObjectRole::Cannon: {
            // The cannon stands as a tile; its ball is the enemy, starting again from its home.
            if (moving) {
                // The cannon's sound plays only when its ball is made.
                game.playEffect("kanone");
                auto* ball = make<trobokannonesprite>(parent, picture, x + kCannonBallDX, y + kCannonBallDY, z, game);
                ball->homeX = x + kCannonBallDX;
                ball->homeY = y + kCannonBallDY;
                made.sprite = ball;
            }
            // The stand is made with or without movers, always with the "kanone" picture rather
            // than the kind's.
            made.stand = make<TPlattformSprite>(parent, "kanone", x, y, kCannonStandZ);
            break;
        }
        case ObjectRole::Dragon:
            if (moving) made.sprite = make<TRoboSprite>(parent, picture, x, y, z, game);
            break;
        case ObjectRole::FlyingRobot:
            if (moving) made.sprite = make<Tflugrobosprite>(parent, picture, x, y, z, game);
            break;
        case ObjectRole::FreeRobot:
            if (moving) made.sprite = make<tfreiRobosprite>(parent, picture, x, y, z, game);
            break;
        case ObjectRole::Spike: {
            auto* spike = make<TStachelSprite>(parent, picture, x, y, z, game);
            // X and Y stay, so the box loses 5 pixels only at the right and bottom: a 40 by 30
            // spike becomes 35 by 25 at the same corner.
            spike->Width -= kSpikeInset;
            spike->Height -= kSpikeInset;
            made.sprite = spike;
            break;
        }
        case ObjectRole::Tile: made.sprite = make<TPlattformSprite>(parent, picture, x, y, z); break;
        case ObjectRole::Decoration: made.sprite = make<TBGSprite>(parent, picture, x, y, z); break;
        case ObjectRole::Reserved: break;
    }
    return made;
}

// Every player gets the same spot: right-aligned against the right edge, feet 10 pixels above the
// bottom. The picture comes first because the position uses its Width and Height.
TPlayerSprite* spawnPlayer(Sprite& parent, GameContext& game, int playerNo) {
    auto* actor = parent.create<TPlayerSprite>(game);
    // The number is narrowed to 8 bits.
    actor->playerNo = static_cast<std::uint8_t>(playerNo);
    actor->setPictureAndSize("Player_" + std::to_string(playerNo) + "_r");
    actor->X = Surface::kWidth - actor->Width;
    actor->Y = Surface::kHeight - actor->Height - kStartAboveBottom;
    actor->setZ(kPlayerZ);
    return actor;
}

}  // namespace trivok
