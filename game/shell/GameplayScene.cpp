// The Gameplay scene: its entry builds the level; each tick moves and draws the world, shows the
// score line, and decides level end, deaths, restart and game over.
#include <algorithm>
#include <cmath>

#include "game/actors/Player.h"
#include "game/play/GameRules.h"
#include "game/shell/Unit1.h"

namespace trivok {
namespace {

constexpr std::uint32_t kLevelEntryPauseMs = 500;
constexpr std::size_t kScoreTextCapacity = 35;

std::string cut(std::string s) {
    if (s.size() > kScoreTextCapacity) s.resize(kScoreTextCapacity);
    return s;
}

// The score column starts this far right of the name; a gap keeps them apart.
constexpr int kScoreColumn = 160, kNameGap = 6;

// Nearest whole number, halves to even.
long long roundEven(double v) { return static_cast<long long>(std::nearbyint(v)); }

}  // namespace

void TForm1::gameplayEnter() {
    // The F1 return from the menu resumes the paused level as it was.
    if (returnFromMenu_) return;
    buildLevel();
    sceneStartTick = platform.tickCount();
    platform.sleep(kLevelEntryPauseMs);
}

void TForm1::drawScoreLine() {
    const TextStyle style{"Arial", 10, rgb(255, 0, 0)};
    auto line = [&](int p, int x0) {
        const PlayerRecord& r = game.players[static_cast<std::size_t>(p)];
        Draw.TextOut(x0, 1, fittedName(r.name, style, kScoreColumn - kNameGap), style);
        Draw.TextOut(x0 + kScoreColumn, 1, cut(text(TextId::TxtScore) + std::to_string(r.score)), style);
        Draw.TextOut(x0 + 250, 1, cut(text(TextId::TxtHealth) + std::to_string(r.health)), style);
        Draw.TextOut(x0 + 323, 1, cut(text(TextId::TxtLives) + std::to_string(int{r.lives})), style);
    };
    line(1, 10);
    if (game.playerCount == 2) line(2, 410);
}

std::string TForm1::fittedName(const std::string& name, const TextStyle& style, int width) {
    if (Draw.TextWidth(name, style) <= width) return name;
    // Cut to what fits with the ellipsis (Windows-1252 byte 0x85); the stored name stays whole.
    const std::string ellipsis = "\x85";
    std::string cut = name;
    while (!cut.empty() && Draw.TextWidth(cut + ellipsis, style) > width) cut.pop_back();
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut + ellipsis;
}

void TForm1::drawDebugOverlay() {
    const TextStyle style{"Arial", 10, rgb(255, 0, 0)};
    // Player 1 may have no actor (out of lives in a two-player game): show a dash then.
    const TPlayerSprite* actor = game.players[1].sprite;
    auto value = [&](auto v) { return actor ? std::to_string(v) : std::string("-"); };
    const std::string lines[] = {
        "currentFPS:  " + std::to_string(game.currentFps),
        "timer.FPS:  " + std::to_string(DXTimer1.FrameRate()),
        "Yimp  " + value(actor ? actor->yImpulse : 0),
        "y " + value(actor ? roundEven(actor->Y) : 0),
        "mh " + value(actor ? roundEven(actor->jumpTopY) : 0),
        "impuls *100 " + std::to_string(roundEven(game.impulseFactor * 100)),
        "xschritt " + std::to_string(game.xStep),
    };
    int y = 180;
    for (const std::string& l : lines) {
        Draw.TextOut(10, y, cut(l), style);
        y += 20;
    }
}

void TForm1::drawLevelPicture() {
    // Background, frame, score line, debug overlay, sprites: the still picture stands for the
    // first two and the unchanged sprites drawn first. Those lie below the score line's strip, so
    // drawing them before the score line's texts changes no pixel. A draw log wants every draw.
    const Picture& frame = ImageList.Find("rahmen");
    const int background = backgroundsOn() ? game.backgroundIndex : -1;
    std::size_t drawn = 0;
    if (!Draw.logging() && !debugOverlay()) {
        std::vector<Sprite::Look>& looks = looks_;
        DXSpriteEngine.leadingLooks(frame.PatternHeight(), looks);
        const bool stillHolds = still_.background == background && !still_.looks.empty() &&
                                still_.looks.size() <= looks.size() &&
                                std::equal(still_.looks.begin(), still_.looks.end(), looks.begin());
        if (stillHolds) {
            Draw.restorePixels(still_.pixels);
            drawn = still_.looks.size();
        } else {
            // Only sprites that kept their look since the frame before go into a new still picture.
            const auto [steadyEnd, lastEnd] = std::mismatch(looks.begin(), looks.end(), lastLooks_.begin(), lastLooks_.end());
            drawn = static_cast<std::size_t>(steadyEnd - looks.begin());
            if (drawn > 0) {
                if (background >= 0) Draw.DrawPattern(ImageList.Find(std::to_string(background)), 0, 0, 0);
                Draw.DrawPattern(frame, 0, 0, 0);
                DXSpriteEngine.DrawUpTo(Draw, drawn);
                Draw.keepPixels(still_.pixels);
                still_.looks.assign(looks.begin(), steadyEnd);
                still_.background = background;
            }
        }
        std::swap(looks_, lastLooks_);
    }
    if (drawn == 0) {
        if (background >= 0) Draw.DrawPattern(ImageList.Find(std::to_string(background)), 0, 0, 0);
        Draw.DrawPattern(frame, 0, 0, 0);
    }
    drawScoreLine();
    if (debugOverlay()) drawDebugOverlay();
    const TPlayerSprite* player = game.players[1].sprite;
    drawnPlayerX = player ? player->X : -1;
    if (platform.drawsBetweenSteps()) keepMotion(drawn);
    DXSpriteEngine.DrawFrom(Draw, drawn);
}

void TForm1::gameplayTick() {
    DXSpriteEngine.Move(1);
    Draw.Fill(rgb(0, 0, 0));
    DXSpriteEngine.DeadStep();
    drawLevelPicture();

    // F1 in this frame opens the menu whatever else happened: the level's end and the deaths are
    // decided when play resumes, so that nothing the menu is opened over gets lost or counted twice.
    if (pendingScene == Menu) return;
    LevelState& level = game.levelState;
    // A level built without hearts has nothing to complete it: it is played as it is, until the
    // players die or leave it, instead of being rebuilt in every frame.
    if (level.heartsLeft == 0 && level.hadHearts) {
        game.lastFps = DXTimer1.FrameRate();
        level.number = nextLevelNumber(level.number);
        game.freshLevel = true;
        requestScene(Gameplay);
        platform.present(Draw);
    }
    for (int p = 1; p <= game.playerCount; ++p) {
        PlayerRecord& r = game.players[static_cast<std::size_t>(p)];
        if (r.dead && !r.deathCounted) {
            r.lives = static_cast<std::int8_t>(r.lives - 1);
            if (r.sprite) r.sprite->Dead();
            r.sprite = nullptr;  // freed by the next Dead step: nobody may follow it any more
            r.deathCounted = true;
            if (r.lives < 1) fixFinalTime(game, p, now());
        }
    }
    const PlayerRecord& p1 = game.players[1];
    const PlayerRecord& p2 = game.players[2];
    if (p1.dead && (p2.dead || game.playerCount == 1)) requestScene(Gameplay);
    if (p1.lives < 1 && (p2.lives < 1 || game.playerCount == 1)) requestScene(GameOver);
}

}  // namespace trivok
