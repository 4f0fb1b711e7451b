// A small world for actor tests: the real pictures and sprite engine, settable input states and
// clock, and a record of the effects played.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/Actors.h"
#include "game/actors/Player.h"
#include "shared/Picture.h"

namespace trivok::test {

class World : public GameContext {
public:
    World() : engine(embeddedPictures(), 800, 600) { game.players[1].lives = game.players[2].lives = 5; }

    GameState& state() override { return game; }
    const InputStates& input() const override { return inputs; }
    std::uint32_t now() override { return tick; }
    void playEffect(std::string_view name) override { effects.emplace_back(name); }

    // Holds exactly the given input states.
    void hold(std::initializer_list<int> states) {
        std::uint64_t bits = 0;
        for (int s : states) bits |= std::uint64_t{1} << s;
        inputs.Update([](KeyCode) { return false; }, bits);
    }

    TPlattformSprite* tile(int x, int y, const char* picture = "gras2") {
        auto* t = engine.create<TPlattformSprite>();
        t->setPictureAndSize(picture);
        t->X = x;
        t->Y = y;
        t->setZ(1);
        return t;
    }
    // A row of 32-pixel tiles from x0 to x1 (exclusive) with its top at y.
    void floor(int x0, int x1, int y) {
        for (int x = x0; x < x1; x += 32) tile(x, y);
    }
    TPlayerSprite* player(int p, double x, double y) {
        auto* a = engine.create<TPlayerSprite>(*this);
        a->playerNo = static_cast<std::uint8_t>(p);
        a->setPictureAndSize("Player_" + std::to_string(p) + "_r");
        a->X = x;
        a->Y = y;
        a->setZ(3);
        game.players[static_cast<std::size_t>(p)].sprite = a;
        return a;
    }
    template <class T>
    T* actor(const char* picture, double x, double y) {
        auto* a = engine.create<T>(*this);
        a->setPictureAndSize(picture);
        a->X = x;
        a->Y = y;
        a->setZ(2);
        return a;
    }
    // One frame of the engine: every sprite moves once, then the killed ones are freed.
    void move(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tick += 50;
            engine.Move(1);
            engine.DeadStep();
        }
    }

    GameState game;
    SpriteEngine engine;
    InputStates inputs;
    std::uint32_t tick = 1000000;
    std::vector<std::string> effects;
};

}  // namespace trivok::test
