// Building a level: choosing and reading its map, announcing it, and making its sprites and one
// actor per player with lives left.
#include <filesystem>

#include "game/play/GameRules.h"
#include "game/shell/Unit1.h"
#include "game/sim/Spawn.h"
#include "shared/KindCatalogue.h"
#include "shared/MapFormat.h"
#include "shared/Text.h"

namespace trivok {
namespace {

constexpr std::uint32_t kAnnouncementMs = 1000;

}  // namespace

void TForm1::clearWorld() {
    DXSpriteEngine.Clear();
    between_.motion.clear();
    between_.sprites.clear();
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

    level.heartsLeft = 0;
    ItemSlots slots;
    ImageSprite* newDiamond = nullptr;
    for (const GameMapObject& read : readGameObjects(*map)) {
        const GameMapObject o = withinReach(read);
        const MapEntry& e = o.entry;
        const ObjectRole role = findKind(e.kind)->role;
        if (isItem(role)) {
            // An item keeps its slot by its number within its kind: a level built again shows
            // only the items not yet taken, where the fresh level had them.
            const int n = slots.next(role);
            if (n == 0) continue;
            auto& table = role == ObjectRole::Heart  ? level.hearts
                          : role == ObjectRole::Gem1 ? level.gems1
                          : role == ObjectRole::Gem2 ? level.gems2
                                                     : level.gems3;
            ItemSlot& slot = table[static_cast<std::size_t>(n)];
            if (!fresh && !slot.sprite) continue;
            if (fresh) {
                slot.x = e.x;
                slot.y = e.y;
            }
            slot.sprite = spawnObject(DXSpriteEngine, *this, o, slot.x, slot.y).sprite;
            if (role == ObjectRole::Heart) ++level.heartsLeft;
        } else if (role == ObjectRole::RedDiamond) {
            if (diamondStillThere) newDiamond = spawnObject(DXSpriteEngine, *this, o, e.x, e.y).sprite;
        } else {
            spawnObject(DXSpriteEngine, *this, o, e.x, e.y);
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
        r.sprite = spawnPlayer(DXSpriteEngine, *this, p);
        r.dead = false;
        r.deathCounted = false;
    }
    g.freshLevel = false;
    g.newGamePending = false;
}

}  // namespace trivok
