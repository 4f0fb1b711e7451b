// Fuzz target: a map file read as the game reads it, its objects paired as the game pairs them,
// and a level built from it in a headless game and played for a second with a walk and a jump.
#include <algorithm>

#include "game/play/GameState.h"
#include "shared/KindCatalogue.h"
#include "shared/MapFormat.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/Harness.h"

using namespace trivok;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<MapFile> map = readMapBytes({data, size});
    fuzz::check(map.has_value() == (size >= kMapFileSize), "a map is read exactly when the file holds 6004 bytes");
    if (!map) return 0;

    int last = 0;
    for (const GameMapObject& o : readGameObjects(*map)) {
        fuzz::check(o.index > last && o.index <= map->validCount(), "objects come in entry order within the count");
        fuzz::check(o.entry == map->entry(o.index), "an object is its entry");
        const KindInfo* kind = findKind(o.entry.kind);
        fuzz::check(kind && kind->role != ObjectRole::Reserved, "only known kinds make objects");
        fuzz::check(!o.turnPoint || (isWalkerKind(o.entry.kind) && *o.turnPoint == map->entry(o.index + 1)),
                    "only a walker has a turn point, the entry after it");
        const GameMapObject near = withinReach(o);
        fuzz::check(std::abs(near.entry.x) <= kFarthestPosition && std::abs(near.entry.y) <= kFarthestPosition,
                    "objects are moved within reach");
        last = o.turnPoint ? o.index + 1 : o.index;
    }

    // The level as the game builds it from a map file given on its command line.
    const fuzz::InScratchFolder here;
    test::Harness game(fuzz::writeScratchFile("level.map", {data, size}));
    game.tap(vk::F2);
    game.frames(2);
    fuzz::check(game.form->scene == Gameplay || game.form->scene == GameOver, "a new game plays the map or ends");
    game.press(vk::Left);
    game.frames(8);
    game.press(vk::Up);
    game.frames(10);
    game.release(vk::Up);
    game.release(vk::Left);
    game.form->FormCloseQuery();
    game.form->FormDestroy();
    return 0;
}
