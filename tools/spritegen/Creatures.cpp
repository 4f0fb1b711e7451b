// The enemies: a flapping dragon, a crawling worm, a walking beetle, a propeller robot and a
// floating ball robot. Each is painted facing right, pattern by pattern, part by part from back
// to front; the left-facing strip is the mirror image.
#include "tools/spritegen/Pictures.h"

#include <array>
#include <cmath>

namespace spritegen {
namespace {

constexpr double kPi = 3.14159265358979323846;

int iround(double v) { return static_cast<int>(std::lround(v)); }

// Both facings of one enemy from its right-facing patterns.
void addFacings(Pictures& out, const std::string& name, const std::vector<Raster>& right) {
    Picture r;
    r.name = name + "_r";
    r.strip = strip(right);
    r.patternWidth = right.front().width();
    r.patternHeight = right.front().height();
    r.patterns = static_cast<int>(right.size());
    Picture l = r;
    l.name = name + "_l";
    l.strip = mirrorPatterns(r.strip, r.patternWidth);
    out.push_back(std::move(l));
    out.push_back(std::move(r));
}

void eye(Raster& r, int x, int y, bool big) {
    const Rgb white = hex(0xffffff), pupil = kInk;
    if (big) {
        r.fillRect(x - 1, y - 1, 3, 3, white);
        r.fillRect(x, y - 1, 2, 2, pupil);
        r.set(x, y - 1, white);
        r.set(x + 1, y - 1, pupil);
        r.set(x, y, pupil);
    } else {
        r.set(x, y, white);
        r.set(x + 1, y, pupil);
        r.set(x + 1, y - 1, white);
    }
}

// ---- dragon -----------------------------------------------------------------------------------

// One wing as seen from the side; `lift` runs from +1 (raised high) to -1 (beaten down), which
// squashes and flips the wing around its shoulder. The leading edge is a bony arm in the body
// colour, the membrane hangs behind it in scallops between the fingers.
void dragonWing(Raster& r, double sx, double sy, double lift, const Ramp& skin, const Ramp& arm) {
    const int W = r.width(), H = r.height();
    // The wing in its own frame: u forwards along the body, v upwards.
    const Pt shoulder{2, 0}, wrist{4, 8}, tip{-18, 11}, finger1{-14, 3}, finger2{-8, 0.5};
    const std::vector<Pt> shape = {shoulder, wrist, tip, {-12, 7}, finger1, {-9, 3.5}, finger2};
    auto place = [&](Pt p) { return Pt{sx + p.x * (0.85 + 0.15 * std::fabs(lift)), sy - p.y * lift}; };
    std::vector<Pt> pts;
    for (Pt p : shape) pts.push_back(place(p));
    Mask m = polygonMask(W, H, pts);
    outline(r, m);
    // The underside shows when the wing is beaten down: one shade darker.
    fillFlat(r, m, lift > 0 ? skin.base : skin.shadow);
    Pt s = place(shoulder), e = place(wrist), t = place(tip);
    if (lift > 0) {
        Mask band = capsuleMask(W, H, e.x - 1, e.y + 1.5 * lift, t.x + 3, t.y + 1.8 * lift, 1.3, 0.7);
        band.intersect(m);
        fillFlat(r, band, skin.light);
    }
    auto bone = [&](Pt a, Pt b, Rgb c) { r.line(iround(a.x), iround(a.y), iround(b.x), iround(b.y), c); };
    bone(e, place(finger1), skin.dark);
    bone(e, place(finger2), skin.dark);
    bone(s, e, arm.base);
    bone({s.x - 1, s.y}, {e.x - 1, e.y}, arm.light);
    bone(e, t, arm.base);
}

Raster dragonPattern(int f) {
    const int W = 52, H = 26;
    Raster r(W, H);
    const double t = 2 * kPi * f / 6;
    const double lift = std::cos(t);  // 1, .5, -.5, -1, -.5, .5
    const int bob = -iround(std::sin(t));
    const Ramp body = ramp(0x8a3ccc), belly = ramp(0xffd050), wing = ramp(0xff7030), horn = ramp(0xfff0c0);
    const Ramp farWing = ramp(0xc8501c);
    const double by = 14.5 + bob;

    // Far wing, half hidden behind the body.
    dragonWing(r, 24, by - 4, lift * 0.9, farWing, ramp(0x6a2aa8));

    // Tail: a tapering chain that swings with the wing beat, ending in a spade.
    std::array<Pt, 5> tail;
    for (int i = 0; i < 5; ++i) {
        double k = i / 4.0;
        tail[static_cast<std::size_t>(i)] = {17 - 14 * k, by + 0.5 - 3 * k + 2.2 * k * std::sin(t - 1.2)};
    }
    Mask tailMask(W, H);
    for (std::size_t i = 0; i + 1 < tail.size(); ++i)
        tailMask.add(capsuleMask(W, H, tail[i].x, tail[i].y, tail[i + 1].x, tail[i + 1].y, 3.4 - i * 0.7, 2.7 - i * 0.7));
    Pt end = tail.back();
    Mask spade = polygonMask(W, H, {{end.x + 2, end.y - 1}, {end.x - 1.5, end.y - 3.5}, {end.x - 3, end.y + 0.5},
                                    {end.x + 1.5, end.y + 2}});
    outline(r, spade);
    fillBevel(r, spade, wing);
    partBevel(r, tailMask, body);

    // Back legs tucked under the belly.
    Mask hind = capsuleMask(W, H, 20, by + 3, 18.5, by + 7, 2.2, 1.6);
    partBevel(r, hind, body);

    // Body with a pale belly.
    Mask trunk = ellipseMask(W, H, 25, by, 10, 5.6);
    partSphere(r, trunk, body, 24, by - 1, 10, 5.6);
    Mask bellyMask = trunk;
    bellyMask.cut(trunk.shifted(1, -3));
    bellyMask.cut(rectMask(W, H, 0, 0, 17, H));
    fillBevel(r, bellyMask, belly);
    for (int x = 21; x <= 33; x += 3) {
        int y = iround(by + 5.6 * std::sqrt(std::max(0.0, 1 - std::pow((x + 0.5 - 25) / 10, 2))) - 2);
        r.set(x, y, belly.shadow);
        r.set(x, y + 1, belly.shadow);
    }

    // Front leg.
    Mask fore = capsuleMask(W, H, 31, by + 3, 33, by + 7, 2.0, 1.5);
    partBevel(r, fore, body);
    r.set(34, iround(by + 8), horn.base);
    r.set(20, iround(by + 8), horn.base);

    // Neck and head.
    Mask neck = capsuleMask(W, H, 32, by - 2, 39, by - 7, 3.4, 2.8);
    partBevel(r, neck, body);
    Mask hornMask = polygonMask(W, H, {{40, by - 10}, {36, by - 14}, {38, by - 9}});
    partBevel(r, hornMask, horn);
    Mask head = ellipseMask(W, H, 43, by - 8, 4.8, 3.8);
    head.add(capsuleMask(W, H, 44, by - 7.5, 49.5, by - 6.5, 2.8, 2.4));
    partSphere(r, head, body, 43, by - 9, 6, 4);
    // Jaw line, nostril, eye and a brow ridge.
    r.line(45, iround(by - 5.5), 50, iround(by - 5.5), body.dark);
    r.set(49, iround(by - 8), body.dark);
    eye(r, 43, iround(by - 9), true);
    r.line(41, iround(by - 11), 44, iround(by - 11), body.dark);
    // Spines along the back.
    for (double sxp : {18.0, 22.0, 26.0, 30.0}) {
        double top = by - std::sqrt(std::max(0.0, 1 - std::pow((sxp - 25) / 10, 2))) * 5.6;
        Mask spine = polygonMask(W, H, {{sxp - 1.5, top + 1}, {sxp - 0.5, top - 2.5}, {sxp + 1.5, top + 1}});
        spine.cut(trunk);
        partBevel(r, spine, wing);
    }

    // Near wing, in front of the body.
    dragonWing(r, 27, by - 3, lift, wing, ramp(0x5a2498));
    return r;
}

// ---- worm -------------------------------------------------------------------------------------

Raster wormPattern(int f) {
    const int W = 32, H = 14;
    Raster r(W, H);
    const double t = 2 * kPi * f / 6;
    const Ramp skin = ramp(0xff5aa8), band = ramp(0xe8407c), foot = ramp(0xa02060);
    const int segments = 7;
    std::array<Pt, segments> c;
    for (int i = 0; i < segments; ++i) {
        // The hump travels from tail to head; segments bunch up a little where the body lifts.
        double wave = std::sin(t - i * 0.95);
        c[static_cast<std::size_t>(i)] = {3.8 + i * 3.55 + 0.5 * std::cos(t - i * 0.95), 8.6 - 1.5 * wave};
    }
    // Little feet under every other segment, stepping in turn.
    for (int i = 0; i < segments; i += 2) {
        Pt p = c[static_cast<std::size_t>(i)];
        int step = iround(std::sin(t - i * 0.95));
        r.fillRect(iround(p.x) - 1 + step, 12, 2, 2, foot.base);
    }
    for (int i = 0; i < segments; ++i) {
        Pt p = c[static_cast<std::size_t>(i)];
        double rad = 3.3 + 0.1 * i;
        Mask m = ellipseMask(W, H, p.x, p.y, rad, rad);
        partSphere(r, m, i % 2 ? band : skin, p.x, p.y, rad, rad, false);
    }
    // Head with a big eye and a smile.
    Pt head = {27.3, 6.8 - 0.5 * std::sin(t - 7 * 0.95)};
    Mask hm = ellipseMask(W, H, head.x, head.y, 4.2, 4.4);
    partSphere(r, hm, skin, head.x, head.y, 4.2, 4.4);
    eye(r, iround(head.x) + 1, iround(head.y) - 1, true);
    r.set(iround(head.x) + 1, iround(head.y) + 2, skin.dark);
    r.set(iround(head.x) + 2, iround(head.y) + 2, skin.dark);
    r.set(iround(head.x) + 3, iround(head.y) + 1, skin.dark);
    return r;
}

// ---- beetle -----------------------------------------------------------------------------------

Raster beetlePattern(int f) {
    const int W = 38, H = 14;
    Raster r(W, H);
    const Ramp shell = ramp(0x3460f0), under = ramp(0x3a3650), leg = ramp(0x4c4670), horn = ramp(0xe8d8a0);
    const int bob = f % 2;
    const double fb = bob;
    // Tripod gait: three feet push back while the other three swing forward.
    const std::array<int, 4> swingA = {2, 1, -2, -1};
    // Thin jointed legs: hip under the shell, knee raised outwards, foot on the ground.
    auto legAt = [&](int hipX, int swing, bool far) {
        const Rgb c = far ? leg.base : leg.dark;
        int hipY = 10 + bob, kneeX = hipX + swing / 2 + (hipX < 17 ? -1 : 1), kneeY = 9 + bob;
        int footX = hipX + swing + (hipX < 17 ? -2 : 2);
        int lift = (swing > 0) != far ? 1 : 0;  // the swinging feet are off the ground
        r.line(hipX, hipY, kneeX, kneeY, c);
        r.line(kneeX, kneeY, footX, 13 - lift, c);
        r.set(footX + (hipX < 17 ? -1 : 1), 13 - lift, c);
    };
    for (int i = 0; i < 3; ++i) {
        int s = (i % 2 == 0 ? swingA[static_cast<std::size_t>(f)] : -swingA[static_cast<std::size_t>(f)]);
        legAt(10 + i * 7, -s, true);
    }
    // Antennae.
    r.line(31, 6 + bob, 34, 2 + bob, under.shadow);
    r.line(34, 2 + bob, 36, 1 + bob, under.shadow);
    // Head and mandibles.
    Mask head = ellipseMask(W, H, 31.5, 8.5 + bob, 4.2, 3.4);
    Mask jaw = polygonMask(W, H, {{33, 9.5 + fb}, {37, 10 + fb}, {35, 12 + fb}});
    outline(r, jaw);
    fillBevel(r, jaw, horn);
    partSphere(r, head, under, 31, 8 + bob, 4.2, 3.4);
    eye(r, 33, 7 + bob, false);
    // Shell: a shiny half dome with a seam between the wing cases.
    Mask dome = ellipseMask(W, H, 16.5, 10.2 + bob, 14, 9);
    dome.intersect(rectMask(W, H, 0, 0, W, 10 + bob));
    partSphere(r, dome, shell, 14.5, 8 + bob, 14, 8.5);
    for (int x = 4; x <= 29; ++x) r.set(x, 9 + bob, shell.dark);
    r.line(16, 2 + bob, 20, 8 + bob, shell.shadow);
    r.set(10, 4 + bob, shell.shine);
    r.set(11, 4 + bob, shell.shine);
    r.set(9, 5 + bob, shell.shine);
    // Near legs.
    for (int i = 0; i < 3; ++i) {
        int s = (i % 2 == 0 ? swingA[static_cast<std::size_t>(f)] : -swingA[static_cast<std::size_t>(f)]);
        legAt(11 + i * 7, s, false);
    }
    return r;
}

// ---- propeller robot ----------------------------------------------------------------------------

Raster flyBotPattern(int f) {
    const int W = 39, H = 39;
    Raster r(W, H);
    const double t = 2 * kPi * f / 7;
    const int bob = iround(1.2 * std::sin(t));
    const Ramp paint = ramp(0xffa418), metal = ramp(0x8c98ac), glass = ramp(0x2a3850), flame = ramp(0xffd040);
    const double cy = 21 + bob;

    // Jet flame under the body flickers from frame to frame.
    const std::array<int, 7> flameLen = {5, 8, 4, 7, 9, 5, 6};
    int fl = flameLen[static_cast<std::size_t>(f)];
    Mask outer = polygonMask(W, H, {{15, cy + 10}, {23, cy + 10}, {19, cy + 11 + fl}});
    fillFlat(r, outer, hex(0xff6a1a));
    Mask inner = polygonMask(W, H, {{17, cy + 10}, {21, cy + 10}, {19, cy + 9 + fl * 0.7}});
    fillFlat(r, inner, flame.light);
    Mask nozzle = polygonMask(W, H, {{14.5, cy + 6}, {23.5, cy + 6}, {22, cy + 10.5}, {16, cy + 10.5}});
    partBevel(r, nozzle, metal);

    // Far claw arm.
    Mask farArm = capsuleMask(W, H, 10, cy + 2, 5, cy + 7, 1.6, 1.6);
    outline(r, farArm);
    fillFlat(r, farArm, metal.shadow);

    // Mast and spinning rotor.
    Mask mast = rectMask(W, H, 18, iround(cy - 15), 3, 8);
    partBevel(r, mast, metal);
    const double a = 2 * kPi * f * 3 / 7;  // three turns per cycle: fast, but each pattern differs
    double reach = 17 * std::cos(a);
    double hubY = cy - 15.5;
    // A pale streak where the blades sweep, so the rotor reads as spinning even when a blade
    // points straight at the viewer.
    r.line(3, iround(hubY), 35, iround(hubY), hex(0xb8c4d8));
    Mask bladeA = capsuleMask(W, H, 19.5, hubY, 19.5 + reach, hubY, 1.6, 1.1);
    Mask bladeB = capsuleMask(W, H, 19.5, hubY, 19.5 - reach, hubY, 1.6, 1.1);
    partBevel(r, bladeA, ramp(0xe03020));
    partBevel(r, bladeB, ramp(0xc02018));
    Mask hub = ellipseMask(W, H, 19.5, hubY, 2.4, 2.0);
    partSphere(r, hub, metal, 19.5, hubY, 2.4, 2.0);

    // Body: a rounded barrel with a dark visor facing forwards.
    Mask body = ellipseMask(W, H, 19.5, cy, 13, 9.5);
    partSphere(r, body, paint, 17, cy - 2, 13, 9.5);
    Mask stripe = rectMask(W, H, 0, iround(cy + 3), W, 2);
    stripe.intersect(body);
    fillFlat(r, stripe, paint.dark);
    for (int x = 10; x <= 28; x += 6) r.set(x, iround(cy + 3), paint.light);
    Mask visor = ellipseMask(W, H, 25, cy - 2.5, 6.5, 4.0);
    visor.intersect(body);
    partSphere(r, visor, glass, 23, cy - 4, 6.5, 4);
    // The red eye glows brighter every other pattern.
    Rgb red = f % 2 ? hex(0xff3020) : hex(0xff7050);
    r.fillRect(27, iround(cy - 3), 3, 2, red);
    r.set(28, iround(cy - 4), hex(0xffd0c0));
    r.set(22, iround(cy - 5), glass.shine);
    r.set(21, iround(cy - 4), glass.light);

    // Near claw arm with a two-finger pincer.
    Mask arm = capsuleMask(W, H, 28, cy + 4, 33, cy + 8, 1.7, 1.7);
    partBevel(r, arm, metal);
    Mask pincer = polygonMask(W, H, {{32, cy + 7}, {37, cy + 7}, {35, cy + 9}, {37, cy + 11}, {32, cy + 10.5}});
    partBevel(r, pincer, metal);
    return r;
}

// ---- floating ball robot ------------------------------------------------------------------------

Raster ballBotPattern(int f) {
    const int W = 39, H = 39;
    Raster r(W, H);
    const double t = 2 * kPi * f / 7;
    const double bob = 3.0 * std::sin(t);  // it rises and sinks
    const Ramp shell = ramp(0x20b8e8), metal = ramp(0x7a8498), eyeWhite = ramp(0xf8f8f0);
    const double cx = 19.5, cy = 20 + bob;

    // Antennae with lights that blink in turn.
    const std::array<Rgb, 3> lamps = {hex(0xff3a3a), hex(0xffe030), hex(0x40ff60)};
    auto antenna = [&](double bx, double tx, int lampIndex, bool lit) {
        r.line(iround(bx), iround(cy - 9), iround(tx), iround(cy - 15), metal.dark);
        r.line(iround(bx) + 1, iround(cy - 9), iround(tx) + 1, iround(cy - 15), metal.light);
        Rgb col = lamps[static_cast<std::size_t>(lampIndex)];
        Ramp lr = ramp(lit ? col : mix(col, hex(0x303040), 0.6));
        Mask bulb = ellipseMask(W, H, tx + 0.5, cy - 16.5, 2.2, 2.2);
        partSphere(r, bulb, lr, tx + 0.5, cy - 16.5, 2.2, 2.2, lit);
        if (lit) {
            // A little glow ring.
            for (int k = 0; k < 8; ++k) {
                double ang = k * kPi / 4;
                r.blend(iround(tx + 0.5 + std::cos(ang) * 4), iround(cy - 16.5 + std::sin(ang) * 4), col, 0.5);
            }
        }
    };
    antenna(14, 11, f % 3, f % 2 == 0);
    antenna(25, 28, (f + 1) % 3, f % 2 == 1);

    // Thruster underneath: glows when the bot is pushing upwards.
    Mask cone = polygonMask(W, H, {{15, cy + 8}, {24, cy + 8}, {22, cy + 12.5}, {17, cy + 12.5}});
    partBevel(r, cone, metal);
    if (std::cos(t) > -0.3) {
        int len = 2 + iround(2 * (std::cos(t) + 0.3));
        Mask glow = polygonMask(W, H, {{17, cy + 13}, {22, cy + 13}, {19.5, cy + 14 + len}});
        fillFlat(r, glow, hex(0x8ae8ff));
    }

    // Side fins.
    Mask fins = polygonMask(W, H, {{6, cy - 2}, {1, cy + 4}, {6, cy + 5}});
    fins.add(polygonMask(W, H, {{33, cy - 2}, {38, cy + 4}, {33, cy + 5}}));
    partBevel(r, fins, ramp(0xff4a8a));

    // The ball.
    Mask ball = ellipseMask(W, H, cx, cy, 13, 12);
    partSphere(r, ball, shell, cx - 2, cy - 3, 13, 12);
    // A riveted belt around the middle.
    Mask belt = ellipseMask(W, H, cx, cy + 2, 13, 12);
    belt.cut(ellipseMask(W, H, cx, cy + 6, 14, 12));
    belt.intersect(ball);
    fillBevel(r, belt, metal);
    for (int x = 9; x <= 30; x += 5) r.set(x, iround(cy + 6 - 0.02 * (x - cx) * (x - cx)), metal.shine);

    // One big eye looking the way the bot floats.
    Mask eyeMask = ellipseMask(W, H, 24, cy - 3, 5.2, 5.2);
    partSphere(r, eyeMask, eyeWhite, 23, cy - 4, 5.2, 5.2, false);
    Mask pupil = ellipseMask(W, H, 26, cy - 2.5, 2.4, 2.6);
    fillFlat(r, pupil, kInk);
    r.set(25, iround(cy - 4), hex(0xffffff));
    // A half-closed lid makes it look shifty.
    Mask lid = ellipseMask(W, H, 24, cy - 3, 5.2, 5.2);
    lid.intersect(rectMask(W, H, 0, 0, W, iround(cy - 5.5)));
    fillFlat(r, lid, shell.shadow);
    r.line(19, iround(cy - 6), 29, iround(cy - 6), kInk);
    return r;
}

}  // namespace

Pictures makeCreatures() {
    Pictures out;
    std::vector<Raster> frames;
    for (int f = 0; f < 6; ++f) frames.push_back(dragonPattern(f));
    addFacings(out, "drache", frames);
    frames.clear();
    for (int f = 0; f < 6; ++f) frames.push_back(wormPattern(f));
    addFacings(out, "wurm", frames);
    frames.clear();
    for (int f = 0; f < 4; ++f) frames.push_back(beetlePattern(f));
    addFacings(out, "kaefer", frames);
    frames.clear();
    for (int f = 0; f < 7; ++f) frames.push_back(flyBotPattern(f));
    addFacings(out, "gegner1", frames);
    frames.clear();
    for (int f = 0; f < 7; ++f) frames.push_back(ballBotPattern(f));
    addFacings(out, "gegner2", frames);
    return out;
}

}  // namespace spritegen
