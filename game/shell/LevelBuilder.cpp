// Building a level: choosing and reading its map, announcing it, and making one sprite per map
// entry and one actor per player with lives left.
#include <filesystem>

#include "game/actors/Actors.h"
#include "game/actors/Player.h"
#include "game/play/GameRules.h"
#include "game/shell/Unit1.h"
#include "shared/KindCatalogue.h"
#include "shared/MapFormat.h"
#include "shared/Text.h"

namespace trivok {
namespace {

constexpr std::uint32_t kAnnouncementMs = 1000;

}  // namespace

void TForm1::clearWorld() {
    DXSpriteEngine.Clear();
    for (int p = 1; p <= 2; ++p) game.players[static_cast<std::size_t>(p)].sprite = nullptr;
    game.redDiamond = nullptr;
}

void TForm1::buildLevel() {
    GameState& g = game;
    LevelState& level = g.levelState;
    if (g.newGamePending) {
        playMusic("bg", true);
        resetForNewGame(g);
    }
    // Only whether the diamond was still there matters once the world is cleared. The world is
    // cleared before anything can fail, so that no reference to a freed actor outlives a build
    // that ends the game (no further level, a missing or unreadable map).
    const bool fresh = g.freshLevel;
    const bool diamondStillThere = fresh || g.redDiamond != nullptr;
    clearWorld();

    // The map source: the command line, then a chosen user map, then own numbered maps. Maps
    // chosen in the menu live in the own maps' folder, where the menu found them.
    bool fileMode = false;
    std::string path;
    if (!firstArgument.empty() && firstArgument != "-debug") {
        path = firstArgument;
        fileMode = true;
    }
    if (!g.userMapName.empty()) {
        // The name is held as the menu shows it (Windows-1252); the file system speaks UTF-8.
        path = fileIn(platform.folders().maps, cp1252ToUtf8(g.userMapName));
        fileMode = true;
    }
    if (g.ownMapsMode) {
        path = fileIn(platform.folders().maps, "map" + std::to_string(level.number) + ".map");
        fileMode = true;
    }

    std::optional<MapFile> map;
    std::error_code ec;
    if (fileMode) {
        if (!std::filesystem::path(path).has_extension() && !std::filesystem::exists(path, ec)) path += ".map";
        // A map that exists but cannot be read (no permission, too short, a folder or a named
        // pipe) is as unusable as a missing one, and the player is told the same.
        map = readMapFile(path);
        if (!map) {
            g.endReason = 1;
            switchScene(GameOver);
            return;
        }
    } else {
        map = readBuiltinMap(level.number);
        if (!map) {
            // No further built-in level: the adventure is completed.
            g.endReason = 2;
            for (int p = 1; p <= 2; ++p)
                if (g.players[static_cast<std::size_t>(p)].finalTime == 0) fixFinalTime(g, p, now());
            switchScene(GameOver);
            return;
        }
    }

    if (fresh) {
        level.hearts.fill({});
        level.gems1.fill({});
        level.gems2.fill({});
        level.gems3.fill({});
    }
    if (fresh) {
        g.backgroundIndex = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 10)(random));
        Draw.Fill(rgb(0, 0, 0));
        Draw.TextOut(250, 10, fileMode ? "Entering Usermap" : "Entering Level " + std::to_string(level.number),
                     TextStyle{"Arial", 30, rgb(255, 0, 0)});
        platform.present(Draw);
        platform.sleep(kAnnouncementMs);
    }

    int hearts = 0, gems[4] = {0, 0, 0, 0};
    level.heartsLeft = 0;
    auto place = [&](ImageSprite* s, const std::string& picture, int x, int y, int z) {
        s->setPicture(picture);
        s->X = x;
        s->Y = y;
        s->setZ(z);
        s->Width = s->Image->PatternWidth();
        s->Height = s->Image->PatternHeight();
    };
    // An item keeps its slot by its number within its kind; only the first 100 of a kind fit.
    auto item = [&](auto* tag, auto& table, int& counter, const MapEntry& e, const KindInfo& kind) -> bool {
        using Sprite_t = std::remove_pointer_t<decltype(tag)>;
        if (counter >= kItemSlots) return false;
        ItemSlot& slot = table[static_cast<std::size_t>(++counter)];
        if (!fresh && !slot.sprite) return false;
        if (fresh) {
            slot.x = e.x;
            slot.y = e.y;
        }
        auto* s = DXSpriteEngine.create<Sprite_t>();
        place(s, std::string(kind.gamePicture), slot.x, slot.y, kind.z);
        slot.sprite = s;
        return true;
    };
    ImageSprite* newDiamond = nullptr;
    for (const GameMapObject& read : readGameObjects(*map)) {
        const GameMapObject o = withinReach(read);
        const MapEntry& e = o.entry;
        const KindInfo& kind = *findKind(e.kind);
        const std::string picture(kind.gamePicture);
        switch (kind.role) {
            case ObjectRole::Heart:
                if (item(static_cast<TherzSprite*>(nullptr), level.hearts, hearts, e, kind)) ++level.heartsLeft;
                break;
            case ObjectRole::Gem1: item(static_cast<TRubinSprite1*>(nullptr), level.gems1, gems[1], e, kind); break;
            case ObjectRole::Gem2: item(static_cast<TRubinSprite2*>(nullptr), level.gems2, gems[2], e, kind); break;
            case ObjectRole::Gem3: item(static_cast<TRubinSprite3*>(nullptr), level.gems3, gems[3], e, kind); break;
            case ObjectRole::RedDiamond:
                if (diamondStillThere) {
                    newDiamond = DXSpriteEngine.create<tumkehrsteinsprite>();
                    place(newDiamond, picture, e.x, e.y, kind.z);
                }
                break;
            case ObjectRole::Worm:
            case ObjectRole::Beetle: {
                // A walker without a turn point walks on the spot where it starts.
                const int turnX = o.turnPoint ? o.turnPoint->x : e.x;
                if (kind.role == ObjectRole::Worm) {
                    auto* w = DXSpriteEngine.create<trobolinksrechtssprite>(*this);
                    place(w, picture, e.x, e.y, kind.z);
                    w->leftX = e.x;
                    w->rightX = turnX;
                } else {
                    auto* b = DXSpriteEngine.create<trobolinksrechtssprite2>(*this);
                    place(b, picture, e.x, e.y, kind.z);
                    b->leftX = e.x;
                    b->rightX = turnX;
                }
                break;
            }
            case ObjectRole::Cannon: {
                playEffect("kanone");
                auto* ball = DXSpriteEngine.create<trobokannonesprite>(*this);
                place(ball, picture, e.x + 11, e.y - 30, kind.z);
                ball->homeX = e.x + 11;
                ball->homeY = e.y - 30;
                place(DXSpriteEngine.create<TPlattformSprite>(), "kanone", e.x, e.y, 1);
                break;
            }
            case ObjectRole::Dragon: place(DXSpriteEngine.create<TRoboSprite>(*this), picture, e.x, e.y, kind.z); break;
            case ObjectRole::FlyingRobot:
                place(DXSpriteEngine.create<Tflugrobosprite>(*this), picture, e.x, e.y, kind.z);
                break;
            case ObjectRole::FreeRobot:
                place(DXSpriteEngine.create<tfreiRobosprite>(*this), picture, e.x, e.y, kind.z);
                break;
            case ObjectRole::Spike: {
                auto* spike = DXSpriteEngine.create<TStachelSprite>(*this);
                place(spike, picture, e.x, e.y, kind.z);
                // The deadly box is 5 pixels smaller than the picture each way.
                spike->Width -= 5;
                spike->Height -= 5;
                break;
            }
            case ObjectRole::Tile: place(DXSpriteEngine.create<TPlattformSprite>(), picture, e.x, e.y, kind.z); break;
            case ObjectRole::Decoration: place(DXSpriteEngine.create<TBGSprite>(), picture, e.x, e.y, kind.z); break;
            case ObjectRole::Reserved: break;
        }
    }
    g.redDiamond = newDiamond;
    if (fresh) level.hadHearts = level.heartsLeft > 0;

    for (int p = 1; p <= g.playerCount; ++p) {
        PlayerRecord& r = g.players[static_cast<std::size_t>(p)];
        if (r.lives <= 0) {
            // Out of lives (a loaded game can start so): no actor, and dead and counted, so that
            // the level restarts as soon as the other player dies.
            r.dead = true;
            r.deathCounted = true;
            continue;
        }
        auto* actor = DXSpriteEngine.create<TPlayerSprite>(*this);
        r.sprite = actor;
        r.dead = false;
        r.deathCounted = false;
        actor->playerNo = static_cast<std::uint8_t>(p);
        actor->setPicture("Player_" + std::to_string(p) + "_r");
        actor->Width = actor->Image->PatternWidth();
        actor->Height = actor->Image->PatternHeight();
        actor->X = Surface::kWidth - actor->Width;
        actor->Y = Surface::kHeight - actor->Height - 10;
        actor->setZ(3);
    }
    g.freshLevel = false;
    g.newGamePending = false;
}

}  // namespace trivok
