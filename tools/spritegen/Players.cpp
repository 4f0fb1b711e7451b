// The two heroes. Both are the same little figure in a cap, told apart by their clothes:
// player one wears a red cap, yellow shirt and blue trousers, player two a green cap, sky-blue
// shirt and orange trousers. The walk is a seven-pattern cycle built from joint angles, so the
// legs swing and the arms counter-swing smoothly; the body rides up and down with the steps.
#include "tools/spritegen/Pictures.h"

#include <algorithm>
#include <cmath>

namespace spritegen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kGround = 41;  // the row the soles stand on

int iround(double v) { return static_cast<int>(std::lround(v)); }
double rad(double degrees) { return degrees * kPi / 180.0; }

struct Outfit {
    Ramp cap, shirt, trousers, shoes, skin, hair;
};

Outfit outfit(std::uint32_t cap, std::uint32_t shirt, std::uint32_t trousers) {
    return {ramp(cap), ramp(shirt), ramp(trousers), ramp(0x7a4424), ramp(0xf6b88a), ramp(0x7a4a22)};
}

// Joint angles in degrees from straight down; positive swings forward (to the right).
struct Pose {
    double nearThigh = 0, nearKnee = 0, farThigh = 0, farKnee = 0;
    double nearArm = 0, nearElbow = 20, farArm = 0, farElbow = 20;
};

constexpr double kThigh = 7.0, kShin = 6.5, kUpperArm = 5.0, kForearm = 4.5;

Pt limbEnd(Pt from, double degrees, double length) {
    return {from.x + std::sin(rad(degrees)) * length, from.y + std::cos(rad(degrees)) * length};
}

// Where a foot ends up below the hip for a given thigh angle and knee bend.
Pt footOf(Pt hip, double thigh, double knee) { return limbEnd(limbEnd(hip, thigh, kThigh), thigh - knee, kShin); }

void drawLeg(Raster& r, Pt hip, double thigh, double knee, const Outfit& o, bool far) {
    const int W = r.width(), H = r.height();
    Pt kneePt = limbEnd(hip, thigh, kThigh);
    Pt foot = limbEnd(kneePt, thigh - knee, kShin);
    Ramp trousers = o.trousers, shoes = o.shoes;
    if (far) {
        trousers = ramp(trousers.shadow);
        shoes = ramp(shoes.shadow);
    }
    Mask leg = capsuleMask(W, H, hip.x, hip.y, kneePt.x, kneePt.y, 2.4, 2.2);
    leg.add(capsuleMask(W, H, kneePt.x, kneePt.y, foot.x, foot.y - 0.5, 2.2, 2.0));
    partBevel(r, leg, trousers);
    // The shoe points forward and tilts with the shin.
    double tilt = std::clamp((thigh - knee) / 60.0, -0.5, 0.5);
    Mask shoe = polygonMask(W, H, {{foot.x - 2.4, foot.y - 1.6}, {foot.x + 1.5, foot.y - 1.8 + tilt * 2},
                                   {foot.x + 4.2, foot.y - 0.2 + tilt * 3}, {foot.x + 4.0, foot.y + 1.0 + tilt * 3},
                                   {foot.x - 2.4, foot.y + 1.0 - tilt * 1}});
    partBevel(r, shoe, shoes);
}

void drawArm(Raster& r, Pt shoulder, double upper, double elbow, const Outfit& o, bool far) {
    const int W = r.width(), H = r.height();
    Pt elbowPt = limbEnd(shoulder, upper, kUpperArm);
    Pt hand = limbEnd(elbowPt, upper + elbow, kForearm);
    Ramp sleeve = far ? ramp(o.shirt.shadow) : o.shirt;
    Ramp skin = far ? ramp(o.skin.shadow) : o.skin;
    Mask fore = capsuleMask(W, H, elbowPt.x, elbowPt.y, hand.x, hand.y, 1.6, 1.5);
    Mask fist = ellipseMask(W, H, hand.x, hand.y, 1.9, 1.9);
    Mask up = capsuleMask(W, H, shoulder.x, shoulder.y, elbowPt.x, elbowPt.y, 2.2, 1.9);
    Mask all = fore;
    all.add(fist).add(up);
    outline(r, all);
    fillBevel(r, fore, skin);
    fillSphere(r, fist, skin, hand.x - 0.5, hand.y - 0.5, 1.9, 1.9, false);
    fillBevel(r, up, sleeve);
}

void drawHero(Raster& r, double cx, const Pose& p, const Outfit& o) {
    const int W = r.width(), H = r.height();
    // Stand the lower foot on the ground: the body bobs up and down with the stride.
    Pt probe{cx, 0};
    double lowest = std::max(footOf(probe, p.nearThigh, p.nearKnee).y, footOf(probe, p.farThigh, p.farKnee).y);
    const double hipY = kGround - 1.5 - lowest;
    const double top = hipY - 24.5;  // top of the cap
    Pt hipNear{cx + 0.5, hipY}, hipFar{cx - 0.5, hipY};
    Pt shoulderNear{cx - 0.5, top + 16.5}, shoulderFar{cx + 0.5, top + 16.5};

    drawArm(r, shoulderFar, p.farArm, p.farElbow, o, true);
    drawLeg(r, hipFar, p.farThigh, p.farKnee, o, true);

    // Torso: a rounded shirt with a belt.
    Mask torso = polygonMask(W, H, {{cx - 4.5, top + 13.5}, {cx + 5.5, top + 13.5}, {cx + 6, top + 17},
                                    {cx + 5.5, top + 25.5}, {cx - 5.0, top + 25.5}, {cx - 5.5, top + 17}});
    partBevel(r, torso, o.shirt);
    Mask belt = rectMask(W, H, iround(cx - 5.5), iround(top + 22.5), 12, 3);
    belt.intersect(torso);
    fillBevel(r, belt, o.trousers);
    r.line(iround(cx - 5), iround(top + 22.5), iround(cx + 6), iround(top + 22.5), o.trousers.dark);
    r.set(iround(cx + 3), iround(top + 23.5), hex(0xf0d060));  // buckle

    // Head, hair, face and cap.
    const double hy = top + 8.5;
    Mask head = ellipseMask(W, H, cx + 0.8, hy, 6.0, 5.6);
    partSphere(r, head, o.skin, cx + 1.5, hy + 1.5, 7, 7, false);
    Mask hair = polygonMask(W, H, {{cx - 5.5, hy - 3}, {cx - 1, hy - 3}, {cx - 2, hy + 2.5}, {cx - 5.5, hy + 2.5}});
    hair.intersect(head);
    fillBevel(r, hair, o.hair);
    // Ear.
    r.set(iround(cx - 1), iround(hy + 0.5), o.skin.shadow);
    r.set(iround(cx - 1), iround(hy + 1.5), o.skin.shadow);
    r.set(iround(cx), iround(hy + 1), o.skin.dark);
    // Eye, nose and mouth, all looking right.
    r.set(iround(cx + 3), iround(hy - 0.5), kInk);
    r.set(iround(cx + 3), iround(hy + 0.5), kInk);
    r.set(iround(cx + 2), iround(hy - 0.5), hex(0xffffff));
    r.set(iround(cx + 2), iround(hy + 0.5), hex(0xffffff));
    r.line(iround(cx + 2), iround(hy - 2), iround(cx + 4), iround(hy - 2), o.hair.dark);  // brow
    r.set(iround(cx + 6), iround(hy + 1), o.skin.base);
    r.set(iround(cx + 7), iround(hy + 1), kInk);
    r.set(iround(cx + 6), iround(hy + 2), o.skin.shadow);
    r.set(iround(cx + 4), iround(hy + 3), o.skin.dark);
    r.set(iround(cx + 5), iround(hy + 3), o.skin.dark);
    // Cap: a round crown over the head and a brim sticking out to the front.
    Mask crown = ellipseMask(W, H, cx + 0.5, hy - 1.5, 6.2, 6.4);
    crown.intersect(rectMask(W, H, 0, 0, W, iround(hy - 1.5)));
    Mask brim = polygonMask(W, H, {{cx + 2, hy - 3.5}, {cx + 8.5, hy - 3.0}, {cx + 8.5, hy - 1.5}, {cx + 2, hy - 1.5}});
    Mask cap = crown;
    cap.add(brim);
    outline(r, cap);
    fillSphere(r, crown, o.cap, cx - 1, hy - 5, 6.2, 5, true);
    fillBevel(r, brim, ramp(o.cap.shadow));
    r.set(iround(cx + 0.5), iround(hy - 8.5), o.cap.light);  // button on top
    r.set(iround(cx + 3), iround(hy - 4.5), hex(0xffffff));  // badge
    r.set(iround(cx + 3), iround(hy - 5.5), hex(0xffffff));

    drawLeg(r, hipNear, p.nearThigh, p.nearKnee, o, false);
    drawArm(r, shoulderNear, p.nearArm, p.nearElbow, o, false);
}

Pose walkPose(int f) {
    const double ph = 2 * kPi * f / 7;
    Pose p;
    auto leg = [](double phase, double& thigh, double& knee) {
        thigh = 30 * std::sin(phase);
        // The knee folds while the leg swings forward, and stays almost straight while it carries.
        knee = 6 + 55 * std::max(0.0, std::cos(phase)) * std::max(0.0, std::cos(phase) + 0.2);
    };
    leg(ph, p.nearThigh, p.nearKnee);
    leg(ph + kPi, p.farThigh, p.farKnee);
    p.nearArm = -32 * std::sin(ph);
    p.farArm = 32 * std::sin(ph);
    p.nearElbow = 30 + 20 * std::max(0.0, -std::sin(ph));
    p.farElbow = 30 + 20 * std::max(0.0, std::sin(ph));
    return p;
}

Pose standPose() {
    Pose p;
    p.nearThigh = 5;
    p.nearKnee = 3;
    p.farThigh = -6;
    p.farKnee = 3;
    p.nearArm = -6;
    p.nearElbow = 14;
    p.farArm = 8;
    p.farElbow = 14;
    return p;
}

void addHero(Pictures& out, int number, const Outfit& o) {
    const std::string base = "player_" + std::to_string(number);
    std::vector<Raster> walk;
    for (int f = 0; f < 7; ++f) {
        Raster r(31, 42);
        drawHero(r, 14.5, walkPose(f), o);
        walk.push_back(std::move(r));
    }
    Picture right;
    right.name = base + "_r";
    right.strip = strip(walk);
    right.patternWidth = 31;
    right.patternHeight = 42;
    right.patterns = 7;
    Picture left = right;
    left.name = base + "_l";
    left.strip = mirrorPatterns(right.strip, 31);

    Raster stand(26, 42);
    drawHero(stand, 12, standPose(), o);
    Picture standRight;
    standRight.name = base + "_r_stand";
    standRight.strip = stand;
    standRight.patternWidth = 26;
    standRight.patternHeight = 42;
    Picture standLeft = standRight;
    standLeft.name = base + "_l_stand";
    standLeft.strip = flippedX(stand);

    for (Picture* p : {&right, &left, &standRight, &standLeft}) out.push_back(std::move(*p));
}

}  // namespace

Pictures makePlayers() {
    Pictures out;
    addHero(out, 1, outfit(0xe82a2a, 0xffcc2a, 0x2a5ae0));
    addHero(out, 2, outfit(0x2ec040, 0x5ab8ff, 0xf08a1c));
    return out;
}

}  // namespace spritegen
