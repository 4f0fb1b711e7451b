// Playing levels headless: building, pickups across restarts, deaths, level end and game over,
// with small fixture maps given as the game's argument.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <limits>

#include "game/actors/Player.h"
#include "game/play/SavedGame.h"
#include "shared/Text.h"
#include "tests/support/Harness.h"

using namespace trivok;
using trivok::test::Harness;
using trivok::test::TempFolder;
using trivok::test::writeMap;

namespace {

std::vector<MapEntry> withFloor(std::vector<MapEntry> extra) {
    std::vector<MapEntry> e;
    for (int x = 0; x < 800; x += 32) e.push_back({x, 592, 21});
    e.insert(e.end(), extra.begin(), extra.end());
    return e;
}

struct Game {
    TempFolder dir;
    std::unique_ptr<Harness> h;
    explicit Game(const std::vector<MapEntry>& map, std::string argument = "") {
        std::string path = writeMap(dir.path() / "level.map", map);
        h = std::make_unique<Harness>(argument.empty() ? path : argument);
        h->form->recordDraws();
        h->tap(vk::F2);
    }
    TForm1& f() { return *h->form; }
    GameState& g() { return h->form->game; }
    bool drew(const std::string& text) {
        for (const auto& d : f().events.draws)
            if (d.isText && d.text == text) return true;
        return false;
    }
    int countSprites(std::string_view cls) {
        int n = 0;
        f().DXSpriteEngine.forEachSprite([&](const Sprite& s) { n += s.className() == cls; });
        return n;
    }
};

}  // namespace

TEST(LevelBuild, FreshBuildAnnouncesTheUserMapAndMakesEveryObject) {
    Game game(withFloor({{400, 560, 1}, {100, 200, 4}, {300, 200, 4}, {100, 200, 43}, {50, 50, 51}, {60, 500, 24},
                         {10, 10, 52}, {20, 20, 50}}));
    EXPECT_TRUE(game.drew("Entering Usermap"));
    ASSERT_FALSE(game.f().events.draws.empty());
    EXPECT_EQ(game.f().events.draws.front().x, 250);
    EXPECT_EQ(game.f().events.draws.front().y, 10);
    EXPECT_EQ(game.f().events.draws.front().size, 30);
    EXPECT_EQ(game.f().events.draws.front().color, rgb(255, 0, 0));
    EXPECT_EQ(game.g().levelState.heartsLeft, 1);
    EXPECT_EQ(game.countSprites("trobolinksrechtssprite"), 1);  // the turn point is no object of its own
    EXPECT_EQ(game.countSprites("TPlayerSprite"), 1);
    EXPECT_EQ(game.countSprites("TBGSprite"), 1);
    bool sawBall = false, sawSpike = false;
    game.f().DXSpriteEngine.forEachSprite([&](const Sprite& s) {
        if (auto* ball = dynamic_cast<const trobokannonesprite*>(&s)) {
            sawBall = true;
            EXPECT_EQ(ball->X, 111);
            EXPECT_EQ(ball->Y, 170);
            EXPECT_EQ(ball->homeX, 111);
            EXPECT_EQ(ball->homeY, 170);
        }
        if (auto* w = dynamic_cast<const trobolinksrechtssprite*>(&s)) {
            EXPECT_EQ(w->leftX, 100);
            EXPECT_EQ(w->rightX, 300);
        }
        if (dynamic_cast<const TStachelSprite*>(&s)) {
            sawSpike = true;
            EXPECT_EQ(s.Width, 27);
            EXPECT_EQ(s.Height, 27);
        }
        if (auto* p = dynamic_cast<const TPlayerSprite*>(&s)) {
            EXPECT_EQ(p->X, 769);
            EXPECT_EQ(p->Y, 548);
            EXPECT_EQ(p->Z(), 3);
        }
    });
    EXPECT_TRUE(sawBall);
    EXPECT_TRUE(sawSpike);
    EXPECT_EQ(std::count(game.f().events.sounds.begin(), game.f().events.sounds.end(), "kanone"), 1);
    // 1000 ms announcement and the 500 ms pause of the scene entry block the program.
    EXPECT_EQ(game.h->platform.tickCount(), HeadlessPlatform::kStartTick + 1500);
}

TEST(LevelBuild, MissingAndUnreadableMapFiles) {
    TempFolder dir;
    std::ofstream((dir.path() / "short.map").string()) << "too short";
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.map").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder.map");
    // Whatever keeps the map from being read, the player is told that the map could not be
    // loaded; a named pipe with no writer must not block the game.
    for (const char* name : {"nothing.map", "short.map", "pipe.map", "folder.map"}) {
        Harness h((dir.path() / name).string());
        h.tap(vk::F2);
        EXPECT_EQ(h.form->scene, GameOver) << name;
        EXPECT_EQ(h.form->game.endReason, 1) << name;
        EXPECT_EQ(h.form->game.players[1].sprite, nullptr) << name;
    }
    {
        // A path without extension is tried again with ".map".
        writeMap(dir.path() / "plain.map", withFloor({{400, 560, 1}}));
        Harness h((dir.path() / "plain").string());
        h.tap(vk::F2);
        EXPECT_EQ(h.form->scene, Gameplay);
        EXPECT_EQ(h.form->game.levelState.heartsLeft, 1);
    }
}

TEST(LevelBuild, ObjectsFarOutsideTheScreenArePulledInAndPlayedSafely) {
    // Any 32-bit position can stand in a map file. Far out, every kind must still be built and
    // moved without a sum of position and size or step overflowing (the sanitizer build halts on
    // one).
    constexpr int kMax = std::numeric_limits<std::int32_t>::max(), kMin = std::numeric_limits<std::int32_t>::min();
    Game game(withFloor({{400, 560, 1},    {kMax, kMin, 4}, {kMin, 0, 4},  {kMin, kMax, 5}, {kMax, 0, 5},
                         {kMax, kMax, 3},  {kMin, kMin, 48}, {kMax, kMin, 49}, {kMin, kMin, 43}, {kMax, kMax, 51},
                         {kMin, kMax, 10}, {kMax, kMax, 1},  {kMin, kMin, 39}}));
    game.h->press(vk::Left);
    game.h->frames(120);
    EXPECT_EQ(game.g().levelState.heartsLeft, 1) << "the heart far out is built; the one in reach was taken";
    int walkers = 0;
    game.f().DXSpriteEngine.forEachSprite([&](const Sprite& s) {
        if (auto* w = dynamic_cast<const trobolinksrechtssprite*>(&s)) {
            ++walkers;
            EXPECT_EQ(w->leftX, kFarthestPosition);
            EXPECT_EQ(w->rightX, -kFarthestPosition);
        }
        if (auto* ball = dynamic_cast<const trobokannonesprite*>(&s)) {
            EXPECT_EQ(ball->homeX, -kFarthestPosition + 11);
            EXPECT_EQ(ball->homeY, -kFarthestPosition - 30);
        }
    });
    EXPECT_EQ(walkers, 1);
}

TEST(LevelBuild, NoFurtherBuiltInLevelCompletesTheAdventure) {
    Harness h;
    h.form->game.levelState.number = 999;
    h.form->game.freshLevel = true;
    h.form->game.players[1].finalTime = 0;
    h.form->game.players[2].finalTime = 77;
    h.form->game.gameStartTick = h.platform.tickCount() - 65000;
    h.form->switchScene(Gameplay);
    EXPECT_EQ(h.form->scene, GameOver);
    EXPECT_EQ(h.form->game.endReason, 2);
    EXPECT_EQ(h.form->game.players[1].finalTime, 65);
    EXPECT_EQ(h.form->game.players[2].finalTime, 77);  // a time already fixed stays
}

TEST(Gameplay, TakingEveryHeartBuildsTheNextLevelFresh) {
    Game game(withFloor({{700, 560, 1}, {600, 560, 1}}));
    game.h->press(vk::Left);
    int frames = 0;
    while (game.g().levelState.number == 1 && frames < 40) {
        game.h->frames(1);
        ++frames;
    }
    EXPECT_EQ(game.g().levelState.number, 2);
    EXPECT_EQ(game.g().players[1].score, 100);
    EXPECT_EQ(game.f().scene, Gameplay);
    EXPECT_EQ(game.g().levelState.heartsLeft, 2);  // the same file, built fresh
    EXPECT_TRUE(game.drew("Entering Usermap"));
}

TEST(Gameplay, ADeathCostsOneLifeAndTheRestartKeepsWhatWasTaken) {
    // Gem and red diamond on the way to the spikes; a heart far away stays.
    Game game(withFloor({{100, 560, 1}, {740, 570, 39}, {700, 570, 42}, {620, 566, 51}}));
    game.f().events.draws.clear();
    game.h->press(vk::Left);
    int frames = 0;
    while (game.g().players[1].lives == 5 && frames < 60) {
        game.h->frames(1);
        ++frames;
        if (game.g().players[1].sprite && game.g().players[1].sprite->reversed) {
            // Left and right are swapped now: Right walks on to the left.
            game.h->release(vk::Left);
            game.h->press(vk::Right);
        }
    }
    // The death was charged and the level restarted in the same frame.
    EXPECT_EQ(game.g().players[1].lives, 4);
    EXPECT_EQ(game.g().players[1].health, 5);
    EXPECT_FALSE(game.g().players[1].dead);
    EXPECT_FALSE(game.drew("Entering Usermap"));  // a restart is not announced
    EXPECT_EQ(game.g().levelState.heartsLeft, 1);
    EXPECT_EQ(game.countSprites("TRubinSprite1"), 0);
    EXPECT_EQ(game.countSprites("tumkehrsteinsprite"), 0);
    EXPECT_EQ(game.countSprites("TherzSprite"), 1);
    EXPECT_EQ(game.g().players[1].lives, 4);
}

TEST(Gameplay, LosingEveryLifeEndsInTheGameOverScene) {
    Game game(withFloor({{100, 560, 1}, {720, 566, 51}}));
    game.h->press(vk::Left);
    for (int i = 0; i < 200 && game.f().scene == Gameplay; ++i) game.h->frames(1);
    EXPECT_EQ(game.f().scene, GameOver);
    EXPECT_EQ(game.g().players[1].lives, 0);
    EXPECT_GT(game.g().players[1].finalTime, 0);
}

TEST(Gameplay, LastHeartAndDeathInOneFrame) {
    // The heart and the spikes are met in the same step (the heart, made first, is taken first).
    Game game(withFloor({{750, 560, 1}, {736, 566, 51}}));
    game.g().players[1].lives = 2;
    game.h->press(vk::Left);
    for (int i = 0; i < 30 && game.g().levelState.number == 1; ++i) game.h->frames(1);
    EXPECT_EQ(game.g().levelState.number, 2);
    EXPECT_EQ(game.g().players[1].score, 50);
    // Dying takes ten more moves; the new level was built before the death was reported.
    EXPECT_EQ(game.f().scene, Gameplay);
}

TEST(Gameplay, GameOverWinsOverTheNextLevel) {
    Game game(withFloor({{745, 560, 1}}));
    PlayerRecord& r = game.g().players[1];
    r.lives = 1;
    r.dead = true;  // its explosion has just played
    game.g().levelState.heartsLeft = 0;
    game.h->frames(1);
    EXPECT_EQ(game.f().scene, GameOver);
}

TEST(Gameplay, TwoPlayersWithPlayerTwoOut) {
    TempFolder dir;
    std::string path = writeMap(dir.path() / "level.map", withFloor({{100, 560, 1}, {720, 566, 51}}));
    Harness h(path);
    h.form->game.playerCount = 2;
    h.tap(vk::F2);
    h.form->game.players[2].lives = 0;
    h.form->game.players[2].dead = true;
    h.form->game.players[2].deathCounted = true;
    h.form->switchScene(Gameplay);  // a restart: player 2 gets no actor
    EXPECT_EQ(h.form->game.players[2].sprite, nullptr);
    h.press(vk::Left);
    int frames = 0;
    while (h.form->game.players[1].lives == 5 && frames < 60) {
        h.frames(1);
        ++frames;
    }
    EXPECT_EQ(h.form->game.players[1].lives, 4);
    h.frames(1);
    EXPECT_FALSE(h.form->game.players[1].dead);  // restarted as soon as player 1 was dead
    EXPECT_EQ(h.form->scene, Gameplay);
}

TEST(Gameplay, ScoreLineShowsOnlyThePlayersInTheGame) {
    Game game(withFloor({{100, 560, 1}}));
    game.g().players[2].score = 999;
    game.f().events.draws.clear();
    game.h->frames(1);
    EXPECT_TRUE(game.drew("Namenlos"));
    EXPECT_TRUE(game.drew("Punkte: 0"));
    EXPECT_TRUE(game.drew("Health: 0"));
    EXPECT_TRUE(game.drew("Leben:  5"));
    EXPECT_FALSE(game.drew("Punkte: 999"));
    for (const auto& d : game.f().events.draws)
        if (d.isText) {
            EXPECT_EQ(d.y, 1);
            EXPECT_EQ(d.size, 10);
        }
}

TEST(Gameplay, DebugOverlayOnlyForTheExactArgument) {
    TempFolder dir;
    {
        Harness h("-debug");
        h.form->recordDraws();
        std::string path = writeMap(dir.path() / "level.map", withFloor({{100, 560, 1}}));
        h.form->game.userMapName = path;  // an absolute path names the file itself
        h.tap(vk::F2);
        h.form->events.draws.clear();
        h.frames(1);
        bool sawXStep = false, sawY = false;
        for (const auto& d : h.form->events.draws) {
            sawXStep |= d.text == "xschritt 15" && d.y == 300;
            sawY |= d.text == "y 548" && d.y == 240;
        }
        EXPECT_TRUE(sawXStep);
        EXPECT_TRUE(sawY);
    }
    {
        Harness h("-DEBUG");  // not the debug switch: a map file that does not exist
        h.tap(vk::F2);
        EXPECT_EQ(h.form->game.endReason, 1);
    }
}

TEST(LevelBuild, AUserMapWithAnUmlautInItsNameIsFound) {
    Harness h;
    writeMap(h.home.path() / "Höhle.map", withFloor({{100, 560, 1}}));
    h.form->game.userMapName = utf8ToCp1252("Höhle.map");
    h.tap(vk::F2);
    EXPECT_EQ(h.form->scene, Gameplay);
    EXPECT_EQ(h.form->game.levelState.heartsLeft, 1);
}

TEST(Gameplay, ALevelWithoutHeartsIsPlayedAsItIsAndF1StillOpensTheMenu) {
    Game game(withFloor({}));
    ASSERT_EQ(game.f().scene, Gameplay);
    const TPlayerSprite* actor = game.g().players[1].sprite;
    ASSERT_NE(actor, nullptr);
    game.h->frames(5);
    // Nothing completes it: the same level, the same actor, no new build in every frame.
    EXPECT_EQ(game.g().levelState.number, 1);
    EXPECT_EQ(game.g().players[1].sprite, actor);
    game.h->tap(vk::F1);
    game.h->frames(1);
    EXPECT_EQ(game.f().scene, Menu);
}

TEST(Gameplay, F1WinsOverTheLevelEndOfTheSameFrameWhichFollowsOnReturn) {
    Game game(withFloor({{100, 560, 1}}));
    game.g().levelState.heartsLeft = 0;  // the last heart taken in the frame F1 is pressed in
    game.h->tap(vk::F1);
    game.h->frames(1);
    EXPECT_EQ(game.f().scene, Menu);
    EXPECT_EQ(game.g().levelState.number, 1);
    game.h->tap(vk::Escape);
    game.h->frames(1);
    EXPECT_EQ(game.f().scene, Gameplay);
    EXPECT_EQ(game.g().levelState.number, 2);  // counted once, after the menu
    EXPECT_EQ(game.g().levelState.heartsLeft, 1);
}

TEST(Gameplay, TheLevelNumberStopsAtTheLargestASavedGameHolds) {
    Game game(withFloor({{100, 560, 1}}));
    game.g().levelState.number = 65535;
    game.g().levelState.heartsLeft = 0;
    game.h->frames(1);
    EXPECT_EQ(game.g().levelState.number, 65535);
    game.h->press(vk::LControl);
    game.h->press(vk::LMenu);
    game.h->tap(vk::Multiply);
    game.h->frames(1);
    EXPECT_EQ(game.g().levelState.number, 65535);
    EXPECT_TRUE(fitsGameState(savedGameFrom(game.g(), game.h->platform.tickCount())));
}

TEST(Gameplay, ALongNameIsCutBeforeTheScoreColumn) {
    Game game(withFloor({{100, 560, 1}}));
    const std::string longName(35, 'W');
    game.g().players[1].name = longName;
    game.g().players[2].name = "Ann";
    game.g().playerCount = 2;
    game.f().events.draws.clear();
    game.h->frames(1);
    std::vector<std::string> names;
    for (const DrawRecord& d : game.f().events.draws)
        if (d.isText && d.y == 1 && (d.x == 10 || d.x == 410)) names.push_back(d.text);
    ASSERT_EQ(names.size(), 2u);
    ASSERT_FALSE(names[0].empty());
    EXPECT_EQ(names[0].back(), '\x85');  // the ellipsis
    EXPECT_EQ(names[0].substr(0, names[0].size() - 1), std::string(names[0].size() - 1, 'W'));
    EXPECT_LT(10 + game.f().Draw.TextWidth(names[0], TextStyle{"Arial", 10, 0}), 170);
    EXPECT_EQ(names[1], "Ann");
    EXPECT_EQ(game.g().players[1].name, longName);  // the stored name stays whole
}

TEST(Gameplay, TheDebugOverlayOverALevelEmptiedByAFailedBuildShowsNoActor) {
    // F1 and F2 in one frame, the new game failing on a missing user map: the menu then opens
    // over the emptied world, and Escape returns into it.
    TempFolder dir;
    Harness h("-debug");
    h.form->recordDraws();
    h.tap(vk::F2);
    ASSERT_NE(h.form->game.players[1].sprite, nullptr);
    h.form->game.userMapName = "missing.map";
    h.tap(vk::F1);
    h.tap(vk::F2);
    EXPECT_EQ(h.form->game.players[1].sprite, nullptr);
    h.frames(1);
    ASSERT_EQ(h.form->scene, Menu);
    h.tap(vk::Escape);
    h.form->events.draws.clear();
    h.frames(1);
    ASSERT_EQ(h.form->scene, Gameplay);
    bool sawDash = false;
    for (const DrawRecord& d : h.form->events.draws) sawDash = sawDash || (d.isText && d.text == "y -");
    EXPECT_TRUE(sawDash);
}
