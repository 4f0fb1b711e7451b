// A level of the real game, built by the real level builder in a headless window, that the solver
// can step frame by frame without drawing, and save and restore in one piece.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/actors/Actors.h"
#include "game/actors/Player.h"
#include "game/platform/Headless.h"
#include "game/sim/ReachSearch.h"
#include "game/shell/Unit1.h"

namespace solver {

// The headless platform with a clock the solver can set back.
class SolverPlatform : public trivok::HeadlessPlatform {
public:
    explicit SolverPlatform(std::string folder) : HeadlessPlatform({}, std::move(folder)) {}
    std::uint32_t tickCount() override { return tick; }
    void sleep(std::uint32_t ms) override { tick += ms; }
    std::uint32_t tick = kStartTick;
};

// A fresh folder below the system's temporary folder for a headless game's files, removed again
// with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Everything of one actor that a frame can change.
struct ActorState {
    double x = 0, y = 0;
    std::int32_t xSpeed = 0, yImpulse = 0;
    bool blocked = false, jumpSpent = false, jumpCut = false, collisioned = true;
    bool animLooped = false, reversed = false;
    const trivok::Picture* image = nullptr;
    int width = 0, height = 0, animCount = 0, animStart = 0;
    double animPos = 0, animSpeed = 0, jumpTopY = 0;
    std::uint32_t topTime = 0, bottomTime = 0;
};

// The whole changing state of a level: the clock, the actors, and which items are taken.
struct Snapshot {
    std::uint32_t tick = 0;
    std::vector<ActorState> actors;
    std::uint64_t heartsTaken = 0;
    std::uint64_t gemsTaken = 0;
    bool diamondTaken = false;
    std::uint32_t diamondTick = 0;
};

class Simulation {
public:
    // Starts a new game on the map file as the game's argument ("1 tap F2" of a script).
    explicit Simulation(const std::string& mapPath);
    ~Simulation();

    // One frame of the gameplay scene, without drawing: the input states of the action, then
    // the sprite engine's move.
    void step(const trivok::PlayerAction& action);
    Snapshot save() const;
    void restore(const Snapshot& s);

    trivok::TPlayerSprite& player() const { return *player_; }
    bool playerAlive() const { return player_->Collisioned; }
    int heartCount() const { return static_cast<int>(hearts_.size()); }
    int heartsLeft() const { return form_->game.levelState.heartsLeft; }
    std::uint64_t heartsTaken() const;
    // A hash of everything that decides what happens next (times as far as rules look at them).
    std::uint64_t stateHash() const;

private:
    ScratchFolder folder_;
    std::unique_ptr<SolverPlatform> platform_;
    std::unique_ptr<trivok::TForm1> form_;
    trivok::TPlayerSprite* player_ = nullptr;
    std::vector<trivok::tlumosprite*> actors_;  // every moving actor, the player last
    std::vector<trivok::ImageSprite*> hearts_;
    std::vector<trivok::ItemSlot*> gemSlots_;
    std::vector<trivok::ImageSprite*> gems_;
    trivok::ImageSprite* diamond_ = nullptr;
};

}  // namespace solver
