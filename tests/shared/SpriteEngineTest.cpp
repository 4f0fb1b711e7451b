// The sprite engine: collision walk, draw order, the animation step, the dead queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/Sprite.h"
#include "shared/Surface.h"

using namespace trivok;

namespace {

// A picture of `count` patterns of w x h; pattern i is filled with colour base + i.
Picture strip(const std::string& name, int w, int h, int count, Color base = 0x100000,
              std::optional<Color> key = Color{0}) {
    Picture p;
    p.name = name;
    p.width = w * count;
    p.height = h;
    p.patternWidth = w;
    p.patternHeight = h;
    p.transparentColor = key;
    // The picture is `count` patterns wide, so it holds w * count * h pixels.
    p.pixels.resize(static_cast<std::size_t>(p.width * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < p.width; ++x) p.pixels[static_cast<std::size_t>(y * p.width + x)] = base + static_cast<Color>(x / w);
    return p;
}

// A single log is shared by all probes, so one vector records the order of calls across sprites.
struct Log {
    std::vector<std::string> lines;
};

// Probe logs each collision, move and draw, then passes move and draw on to ImageSprite so the
// engine's own position and animation handling still runs.
class Probe : public ImageSprite {
public:
    Probe(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    bool stopAfterFirst = false;
    bool uncollideOnHit = false;
    void DoCollision(Sprite* partner, bool& done) override {
        // The cast assumes the partner is a Probe, which holds here because the fixture creates
        // only Probes.
        log_.lines.push_back(name_ + " hits " + static_cast<Probe*>(partner)->name_);
        // Setting done ends the collision walk after this partner.
        if (stopAfterFirst) done = true;
        // Clearing Collisioned during a hit also ends the walk, and it makes later Collision calls
        // do nothing.
        if (uncollideOnHit) Collisioned = false;
    }
    void DoMove(int moveCount) override {
        log_.lines.push_back("move " + name_);
        ImageSprite::DoMove(moveCount);
    }
    void DoDraw(Surface& s) override {
        log_.lines.push_back("draw " + name_);
        ImageSprite::DoDraw(s);
    }
    const std::string& name() const { return name_; }

private:
    Log& log_;
    std::string name_;
};

// The fixture builds a 7-pattern player strip (26 x 42) and a 4-pattern explosion (48 x 32), then
// creates an engine with an 800 x 600 play area.
struct EngineFixture : ::testing::Test {
    PictureList pictures;
    std::unique_ptr<SpriteEngine> engine;
    Log log;
    void SetUp() override {
        pictures.add(strip("player_1_r", 26, 42, 7));
        pictures.add(strip("explosion", 48, 32, 4));
        engine = std::make_unique<SpriteEngine>(pictures, 800, 600);
    }
    // Sprites are created through the engine, which keeps them in creation order. The walk and
    // move tests depend on that order.
    Probe* add(const std::string& name, double x, double y, int w, int h) {
        Probe* p = engine->create<Probe>(log, name);
        p->X = x;
        p->Y = y;
        p->Width = w;
        p->Height = h;
        return p;
    }
};

}  // namespace

// Right and bottom edges are exclusive, so boxes that only share an edge do not overlap. A
// zero-size box overlaps nothing.
TEST(SpriteRect, TouchingEdgesDoNotOverlap) {
    SpriteRect a{0, 0, 10, 10};
    EXPECT_FALSE(a.overlaps({10, 0, 20, 10}));
    EXPECT_FALSE(a.overlaps({0, 10, 10, 20}));
    EXPECT_TRUE(a.overlaps({9, 9, 20, 20}));
    EXPECT_FALSE(a.overlaps({3, 3, 3, 3}));  // an empty box never overlaps
}

// Truncation goes toward zero: 10.9 gives 10 and -0.5 gives 0, where flooring would give -1.
TEST_F(EngineFixture, BoundsTruncateThePosition) {
    Probe* p = add("a", 10.9, -0.5, 5, 5);
    SpriteRect r = p->BoundsRect();
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 0);  // trunc toward zero
}

// The caller covers x 100 to 120. "touching" starts at 120 and so misses, and "uncollidable" is
// skipped. The caller never meets itself. The overlapping partners are reported in creation order.
TEST_F(EngineFixture, CollisionWalkVisitsOverlappingPartnersInCreationOrder) {
    Probe* caller = add("caller", 100, 100, 20, 20);
    add("touching", 120, 100, 10, 10);
    add("over1", 110, 110, 20, 20);
    Probe* off = add("uncollidable", 105, 105, 5, 5);
    off->Collisioned = false;
    add("over2", 90, 90, 11, 11);
    Probe* dead = add("dead", 101, 101, 2, 2);
    dead->Dead();  // marked but not yet freed: still a partner
    caller->Collision();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"caller hits over1", "caller hits over2", "caller hits dead"}));
}

// Each of the three calls shows one way the walk ends: done after the first hit, Collisioned
// cleared during a hit, and no walk at all once the caller cannot collide.
TEST_F(EngineFixture, CollisionWalkStopsWhenDoneOrWhenTheCallerStopsColliding) {
    Probe* caller = add("caller", 0, 0, 50, 50);
    add("a", 1, 1, 5, 5);
    add("b", 2, 2, 5, 5);
    caller->stopAfterFirst = true;
    caller->Collision();
    EXPECT_EQ(log.lines.size(), 1u);
    log.lines.clear();
    caller->stopAfterFirst = false;
    caller->uncollideOnHit = true;
    caller->Collision();
    EXPECT_EQ(log.lines.size(), 1u);
    log.lines.clear();
    caller->Collision();  // no longer collidable: nothing happens
    EXPECT_TRUE(log.lines.empty());
}

// b (Z 1) comes first, then c before a at Z 2. The sprite at x 800 lies just outside the 800-wide
// area and is not drawn despite its Z of 0. The invisible sprite is not drawn either.
TEST_F(EngineFixture, DrawGoesByAscendingZAndEqualZDrawsTheNewerFirst) {
    Probe* a = add("a", 0, 0, 10, 10);
    Probe* b = add("b", 0, 0, 10, 10);
    Probe* c = add("c", 0, 0, 10, 10);
    a->setZ(2);
    b->setZ(1);
    c->setZ(2);  // given the same Z as a: placed before it
    Probe* off = add("offscreen", 800, 0, 10, 10);
    off->setZ(0);
    Probe* hidden = add("hidden", 0, 0, 10, 10);
    hidden->Visible = false;
    Surface s;
    engine->Draw(s);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"draw b", "draw c", "draw a"}));
}

TEST_F(EngineFixture, MoveRunsEveryMovedSpriteInCreationOrder) {
    add("a", 0, 0, 1, 1);
    Probe* b = add("b", 0, 0, 1, 1);
    add("c", 0, 0, 1, 1);
    // A sprite with Moved false is left out of the engine's move pass.
    b->Moved = false;
    engine->Move(1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"move a", "move c"}));
}

// At speed 1, nine moves over seven patterns wrap to 9 mod 7 = 2.
TEST_F(EngineFixture, AnimationStepWrapsClampsAndStops) {
    Probe* p = add("p", 0, 0, 26, 42);
    p->setPicture("PLAYER_1_R");
    p->AnimCount = 7;
    p->AnimLooped = true;
    p->AnimSpeed = 1.0;
    for (int i = 0; i < 9; ++i) p->Move(1);
    EXPECT_DOUBLE_EQ(p->AnimPos, 2.0);  // 9 mod 7

    p->AnimLooped = true;
    // A looping sprite with no patterns stays at position 0.
    p->AnimCount = 0;
    p->Move(1);
    EXPECT_DOUBLE_EQ(p->AnimPos, 0.0);

    // The explosion: 5 steps of half a pattern over a 4-pattern picture stop on pattern 4.
    p->setPicture("explosion");
    p->AnimCount = 5;
    p->AnimLooped = false;
    p->AnimSpeed = 0.5;
    p->AnimPos = 0;
    int moves = 0;
    // After 9 moves the position is 4.5, which is still below the count of 5. The tenth move
    // reaches 5, so the position is held at 4 and the speed is set to 0, which ends the loop.
    while (p->AnimSpeed != 0 && moves < 20) {
        p->Move(1);
        ++moves;
    }
    EXPECT_EQ(moves, 10);
    EXPECT_DOUBLE_EQ(p->AnimPos, 4.0);

    // Going below 0 without looping stops at 0 the same way: 0.5 - 1 is held at 0 and the speed
    // becomes 0.
    p->AnimSpeed = -1;
    p->AnimPos = 0.5;
    p->Move(1);
    EXPECT_DOUBLE_EQ(p->AnimPos, 0.0);
    EXPECT_DOUBLE_EQ(p->AnimSpeed, 0.0);
}

TEST_F(EngineFixture, ImageSpriteDrawsItsPatternCentredAndNothingBeyondTheCount) {
    Probe* p = add("p", 100, 100, 31, 42);
    p->setPicture("player_1_r");  // 26 wide: drawn 2 pixels in ((31 - 26) div 2)
    p->AnimPos = 3.9;             // pattern trunc(3.9) = 3
    Surface s;
    s.Fill(0);
    engine->Draw(s);
    EXPECT_EQ(s.pixel(101, 100), 0u);
    // The pattern covers x 102 to 102 + 26 - 1 = 127 and y 100 to 100 + 42 - 1 = 141, since the
    // height matches exactly.
    EXPECT_EQ(s.pixel(102, 100), 0x100003u);
    EXPECT_EQ(s.pixel(127, 141), 0x100003u);
    EXPECT_EQ(s.pixel(128, 141), 0u);

    p->setPicture("explosion");
    p->Width = 48;
    p->Height = 32;
    p->AnimPos = 4;  // one past the last pattern: drawn as nothing
    s.Fill(0);
    engine->Draw(s);
    // Every pixel of the sprite's box must still show the fill colour.
    for (int y = 100; y < 132; ++y)
        for (int x = 100; x < 148; ++x) ASSERT_EQ(s.pixel(x, y), 0u);
}

// Dead only queues a sprite, so the count stays 3 until DeadStep frees a and b. Clear frees
// everything, including sprites still in the queue, so a later DeadStep finds nothing left to
// free.
TEST_F(EngineFixture, DeadSpritesAreFreedByTheDeadStepLastQueuedFirst) {
    Probe* a = add("a", 0, 0, 1, 1);
    Probe* b = add("b", 0, 0, 1, 1);
    add("c", 0, 0, 1, 1);
    a->Dead();
    a->Dead();  // marked once
    b->Dead();
    EXPECT_TRUE(a->isDead());
    EXPECT_EQ(engine->spriteCount(), 3u);
    engine->DeadStep();
    EXPECT_EQ(engine->spriteCount(), 1u);
    engine->Clear();
    EXPECT_EQ(engine->spriteCount(), 0u);
    Probe* d = add("d", 0, 0, 1, 1);
    d->Dead();
    engine->Clear();  // a queued sprite freed by Clear leaves nothing behind for the Dead step
    engine->DeadStep();
    EXPECT_EQ(engine->spriteCount(), 0u);
}

TEST(PictureList, LookupIgnoresCaseAndNamesAMissingPicture) {
    PictureList list;
    list.add(strip("player_1_r", 31, 42, 7));
    // Find returns a reference and tryFind a pointer. Both must point to the same stored picture
    // whatever the letter case of the name.
    EXPECT_EQ(&list.Find(std::string("Player_") + "1" + "_r"), list.tryFind("player_1_r"));
    // Of two names equal but for letter case, the one added first is found.
    list.add(strip("PLAYER_1_R", 5, 5, 1));
    EXPECT_EQ(list.tryFind("Player_1_R")->patternWidth, 31);
    EXPECT_EQ(list.tryFind("player_1_"), nullptr);
    // Find throws PictureNotFound for an unknown name instead of returning nothing. The message
    // carries the name as asked.
    try {
        list.Find("gegner5");
        FAIL() << "no error";
    } catch (const PictureNotFound& e) {
        EXPECT_STREQ(e.what(), "Image 'gegner5' not found");
    }
    Picture whole = strip("bg", 799, 599, 1);
    whole.patternWidth = 0;  // the whole picture is one pattern
    whole.patternHeight = 0;
    // A pattern size of 0 in both directions makes the whole picture one pattern. A strip of six
    // 10 x 10 patterns counts 6.
    EXPECT_EQ(whole.PatternCount(), 1);
    EXPECT_EQ(strip("grid", 10, 10, 6).PatternCount(), 6);
}
