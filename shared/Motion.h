// Motion drawn between the steps of the rules: each sprite shown on its way from its place of the
// step before to its place of the newest step, so that a screen faster than the 20 steps a second
// sees it glide instead of hop. What jumps is drawn where it is.
#pragma once
#include <cstdint>
#include <vector>

namespace trivok {

// A sprite's place after a step: its serial and its position relative to its parent.
struct SpritePlace {
    std::uint64_t id = 0;
    double x = 0, y = 0;
    bool operator==(const SpritePlace&) const = default;
};

class MotionBetweenSteps {
public:
    // A move longer than this in one step (pixels, on either axis) is a jump: a teleport, a
    // respawn in the same sprite.
    static constexpr double kJumpPixels = 64;

    // The places after the newest step; those of the step before become the ones moved from.
    void record(std::vector<SpritePlace> places);
    // Forgets both steps: a new level or a scene change, from which nothing slides.
    void clear();
    bool empty() const { return newest_.empty(); }
    const std::vector<SpritePlace>& newest() const { return newest_; }

    // Where each sprite of the newest step is drawn `fraction` of the way (0 to 1) from the step
    // before to the newest, in the order of newest(). A sprite that was not there the step before
    // or jumped is drawn at its newest place; one gone since is not in the list.
    void placesAt(double fraction, std::vector<SpritePlace>& out) const;

private:
    std::vector<SpritePlace> newest_;
    std::vector<SpritePlace> before_;  // sorted by id, for the look-up
};

}  // namespace trivok
