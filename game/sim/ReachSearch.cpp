// The searches over the player's states: the proofs without a search, a search aimed at one heart,
// a way through every heart, and every state from the start.
#include "game/sim/ReachSearch.h"

#include <algorithm>
#include <deque>
#include <map>
#include <queue>

#include "game/sim/CheckWorld.h"
#include "shared/Surface.h"

namespace trivok {
namespace {

constexpr int kWalkPerFrame = 15;  // pixels: the player's fastest steps,
constexpr int kRisePerFrame = 18;  // across and up
constexpr int kWayWeight = 4;      // how much the best-first searches trust their guess

// A state's successors are tried all at once; a search that meets the work limit may still finish
// the moves of the state it expands.
struct Open {
    int f, h, node;
    bool operator<(const Open& o) const { return f != o.f ? f > o.f : h > o.h; }
};

}  // namespace

int highestJump() {
    // Open air: nothing stops or kills the player, and he takes off far from every edge. Where
    // he is across does not change how he rises, so every state keeps the same x.
    CheckWorld w{MapFile()};
    const DecodedKey takeOff{Surface::kWidth / 2, Surface::kHeight / 2, 0, false, false, 0};
    StateIndex seen;
    std::vector<std::uint64_t> queue;
    bool added = false;
    w.setPlayer(takeOff);
    queue.push_back(playerStateKey(*w.player));
    seen.insert(queue.back(), added);
    int top = takeOff.y;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const DecodedKey k = decode(queue[i]);
        for (int a = 0; a < kPlayerActions; ++a) {
            if (playerActions()[static_cast<std::size_t>(a)].jump && !jumpAllowed(k)) continue;
            w.setPlayer(k);
            w.hold(playerActions()[static_cast<std::size_t>(a)]);
            w.player->Move(1);
            DecodedKey after = decode(playerStateKey(*w.player));
            top = std::min(top, after.y);
            // Below his take-off he only falls: in open air nothing gives him a new jump.
            if (after.y > takeOff.y) continue;
            after.x = takeOff.x;
            w.setPlayer(after);
            const std::uint64_t key = playerStateKey(*w.player);
            seen.insert(key, added);
            if (added) queue.push_back(key);
        }
    }
    return takeOff.y - top;
}

ReachSearch::ReachSearch(const MapFile& map)
    : world_(std::make_unique<CheckWorld>(map)), hearts_(world_->heartEntries), heartEntries_(world_->heartNumbers) {
    // A jump's aim is its take-off less 65 or 80 pixels; the last rising step passes it by up to
    // 17 pixels, by how the steps fall. The search from one take-off meets most of those, not
    // necessarily all: one step more keeps the proof on the safe side.
    highestReach_ = std::max(-kStepPixels, world_->highestFoothold - highestJump() - kStepPixels);
    CheckWorld& w = *world_;
    w.setPlayer(w.start());
    bool added = false;
    meet(playerStateKey(*w.player), 0, added);
}

ReachSearch::~ReachSearch() = default;

bool ReachSearch::startBlocked() const { return world_->startBlocked; }

const std::vector<int>& ReachSearch::startBlockers() const { return world_->startBlockers; }

std::pair<int, int> ReachSearch::start() const { return {world_->startX, world_->startY}; }

bool ReachSearch::outOfArea(int heart) const {
    // The step that crosses an edge touches what lies there before it is taken back (below the
    // bottom edge the player falls to his death instead).
    const SpriteRect area{-kStepPixels, -kStepPixels, Surface::kWidth + kStepPixels, Surface::kHeight};
    return !world_->hearts[static_cast<std::size_t>(heart)]->BoundsRect().overlaps(area);
}

bool ReachSearch::tooHigh(int heart) const {
    return world_->hearts[static_cast<std::size_t>(heart)]->BoundsRect().bottom <= highestReach_;
}

int ReachSearch::meet(std::uint64_t key, int frames, bool& added) {
    const int s = states_.insert(key, added);
    if (added) {
        depth_.push_back(frames);
        next_.insert(next_.end(), kPlayerActions, kUntried);
        touchesOf_.emplace_back(0, 0);
    } else {
        int& d = depth_[static_cast<std::size_t>(s)];
        d = std::min(d, frames);
    }
    return s;
}

void ReachSearch::expand(int s) {
    if (tried(s)) return;
    CheckWorld& w = *world_;
    const std::uint64_t key = states_.key(s);
    const DecodedKey k = decode(key);
    const std::uint64_t moveWork = kMoveWork + w.focus(k);
    const int first = static_cast<int>(touches_.size());
    int after[kPlayerActions];
    for (int a = 0; a < kPlayerActions; ++a) {
        after[a] = -1;
        if (playerActions()[static_cast<std::size_t>(a)].jump && !jumpAllowed(k)) continue;
        work_ += moveWork;
        w.setPlayer(k);
        w.hold(playerActions()[static_cast<std::size_t>(a)]);
        w.player->Move(1);
        if (!w.player->Collisioned) {
            for (TherzSprite* h : w.hearts) h->Collisioned = true;
            continue;  // a deadly move is no move, and takes nothing
        }
        for (std::size_t h = 0; h < w.hearts.size(); ++h)
            if (!w.hearts[h]->Collisioned) {
                w.hearts[h]->Collisioned = true;
                touches_.push_back({s, a, static_cast<int>(h)});
            }
        bool added = false;
        after[a] = meet(playerStateKey(*w.player), depth_[static_cast<std::size_t>(s)] + 1, added);
    }
    // meet() may have moved next_; write the moves only now.
    std::copy(after, after + kPlayerActions, next_.begin() + static_cast<std::ptrdiff_t>(s) * kPlayerActions);
    touchesOf_[static_cast<std::size_t>(s)] = {first, static_cast<int>(touches_.size())};
}

bool ReachSearch::takes(int s, int action, int heart) const {
    const auto [first, last] = touchesOf_[static_cast<std::size_t>(s)];
    for (int i = first; i < last; ++i) {
        const HeartTouch& t = touches_[static_cast<std::size_t>(i)];
        if (t.action == action && t.heart == heart) return true;
    }
    return false;
}

bool ReachSearch::touched(int heart) const {
    return std::any_of(touches_.begin(), touches_.end(), [&](const HeartTouch& t) { return t.heart == heart; });
}

int ReachSearch::framesTo(int heart) const {
    int best = -1;
    for (const HeartTouch& t : touches_)
        if (t.heart == heart) {
            const int f = depth_[static_cast<std::size_t>(t.state)] + 1;
            if (best < 0 || f < best) best = f;
        }
    return best;
}

int ReachSearch::framesAtLeast(const DecodedKey& k, int heart) const {
    const SpriteRect h = world_->hearts[static_cast<std::size_t>(heart)]->BoundsRect();
    const int width = world_->walkPicture->PatternWidth(), height = world_->walkPicture->PatternHeight();
    const int dx = std::max({0, h.left - (k.x + width), k.x - h.right});
    const int up = std::max(0, k.y - h.bottom);
    const int down = std::max(0, h.top - (k.y + height));
    return std::max({(dx + kWalkPerFrame - 1) / kWalkPerFrame, (up + kRisePerFrame - 1) / kRisePerFrame, down > 0 ? 1 : 0});
}

int ReachSearch::distanceFromStart(int heart) const { return framesAtLeast(world_->start(), heart); }

ReachSearch::Aim ReachSearch::aimAt(int heart, std::size_t maxStates) {
    if (touched(heart)) return Aim::Reached;
    if (startBlocked()) return Aim::Exhausted;
    // Frames from the start along the way this search found, and whether it met the state. Every
    // state an earlier search met can be reached from the start, so the search goes on from all of
    // them at once: from near the hearts taken before, say, rather than from the start again.
    std::vector<int> frames(depth_);
    std::vector<Open> seeds;
    seeds.reserve(frames.size());
    for (int s = 0; s < states_.size(); ++s) {
        const int h = framesAtLeast(decode(states_.key(s)), heart);
        seeds.push_back({depth_[static_cast<std::size_t>(s)] + kWayWeight * h, h, s});
    }
    std::priority_queue<Open> open(std::less<Open>(), std::move(seeds));
    while (!open.empty()) {
        const int s = open.top().node;
        open.pop();
        if (!tried(s)) {
            if (!workLeft() || static_cast<std::size_t>(states_.size()) >= maxStates) return Aim::OutOfWork;
            expand(s);
        }
        const int g = frames[static_cast<std::size_t>(s)] + 1;
        for (int a = 0; a < kPlayerActions; ++a) {
            const int t = successor(s, a);
            if (t < 0) continue;
            if (takes(s, a, heart)) return Aim::Reached;
            if (static_cast<std::size_t>(t) >= frames.size()) frames.resize(static_cast<std::size_t>(states_.size()), -1);
            if (frames[static_cast<std::size_t>(t)] >= 0) continue;
            frames[static_cast<std::size_t>(t)] = g;
            const int h = framesAtLeast(decode(states_.key(t)), heart);
            open.push({g + kWayWeight * h, h, t});
        }
    }
    complete_ = true;
    return Aim::Exhausted;
}

std::optional<ReachSearch::Way> ReachSearch::wayThrough(std::size_t maxStates) {
    const int hearts = heartCount();
    if (hearts == 0 || startBlocked()) return std::nullopt;
    // The guess: the fewest frames to the nearest heart still there.
    auto guess = [&](int s, const std::vector<bool>& taken) {
        const DecodedKey k = decode(states_.key(s));
        int best = -1;
        for (int h = 0; h < hearts; ++h) {
            if (taken[static_cast<std::size_t>(h)]) continue;
            const int frames = framesAtLeast(k, h);
            if (best < 0 || frames < best) best = frames;
        }
        return best;
    };
    struct Node {
        int state;
        int frames;  // since the leg began
        int parent;  // the node before it in the leg; -1 for the leg's first
        int action;  // the move from the parent
    };
    // One leg per heart: a best-first search from where the last heart was taken until a move takes
    // another. A leg that runs dry (its heart was taken on a fall into spikes, say) hands back to the
    // leg before it, which goes on to another way of taking a heart. Each leg on the stack began
    // with a move from a node of the leg below it.
    struct Leg {
        std::vector<bool> taken;
        std::vector<int> takenAt;
        int framesBefore = 0;
        int beganAt = -1, beganWith = -1;  // the node of the leg below, and the move from it
        std::vector<Node> nodes;
        std::priority_queue<Open> open;
        StateIndex seen;
    };
    std::vector<Leg> legs;
    // States from which no further heart can be reached, by the hearts taken: a leg that ran dry
    // met only such states, and a later leg with the same hearts taken need not meet them again.
    std::map<std::vector<bool>, StateIndex> hopeless;
    auto begin = [&](int from, std::vector<bool> taken, std::vector<int> takenAt, int framesBefore, int beganAt,
                     int beganWith) {
        Leg leg{std::move(taken), std::move(takenAt), framesBefore, beganAt, beganWith, {{from, 0, -1, -1}}, {}, {}};
        bool added = false;
        leg.seen.insert(static_cast<std::uint64_t>(from), added);
        leg.open.push({0, 0, 0});
        legs.push_back(std::move(leg));
    };
    // The way that ends with the move `action` from node `node` of the top leg.
    auto wayTo = [&](int node, int action, std::vector<int> takenAt) {
        Way way;
        way.takenAt = std::move(takenAt);
        way.actions.push_back(action);
        way.states.push_back(successor(legs.back().nodes[static_cast<std::size_t>(node)].state, action));
        for (std::size_t l = legs.size(); l-- > 0;) {
            const Leg& leg = legs[l];
            for (int n = node; n >= 0; n = leg.nodes[static_cast<std::size_t>(n)].parent) {
                const Node& here = leg.nodes[static_cast<std::size_t>(n)];
                way.states.push_back(here.state);
                if (here.parent >= 0) way.actions.push_back(here.action);
            }
            if (l == 0) break;
            way.actions.push_back(leg.beganWith);
            node = leg.beganAt;
        }
        std::reverse(way.actions.begin(), way.actions.end());
        std::reverse(way.states.begin(), way.states.end());
        return way;
    };
    begin(0, std::vector<bool>(static_cast<std::size_t>(hearts), false), std::vector<int>(static_cast<std::size_t>(hearts), -1), 0,
          -1, -1);
    std::size_t states = 0;
    while (!legs.empty()) {
        Leg& leg = legs.back();
        if (leg.open.empty()) {
            StateIndex& dead = hopeless[leg.taken];
            bool added = false;
            for (int i = 0; i < leg.seen.size(); ++i) dead.insert(leg.seen.key(i), added);
            legs.pop_back();
            continue;
        }
        const int nodeIndex = leg.open.top().node;
        leg.open.pop();
        const Node here = leg.nodes[static_cast<std::size_t>(nodeIndex)];
        if (!tried(here.state)) {
            if (!workLeft()) return std::nullopt;
            expand(here.state);
        }
        const auto hopelessHere = hopeless.find(leg.taken);
        const StateIndex* dead = hopelessHere == hopeless.end() ? nullptr : &hopelessHere->second;
        const int frames = leg.framesBefore + here.frames + 1;
        const auto [firstTouch, lastTouch] = touchesOf_[static_cast<std::size_t>(here.state)];
        for (int a = 0; a < kPlayerActions; ++a) {
            const int t = successor(here.state, a);
            if (t < 0) continue;
            int& depth = depth_[static_cast<std::size_t>(t)];
            depth = std::min(depth, frames);
            const auto takesMore = [&](int i) {
                const HeartTouch& touch = touches_[static_cast<std::size_t>(i)];
                return touch.action == a && !leg.taken[static_cast<std::size_t>(touch.heart)];
            };
            int more = firstTouch;
            while (more < lastTouch && !takesMore(more)) ++more;
            if (more < lastTouch) {
                std::vector<bool> taken = leg.taken;
                std::vector<int> takenAt = leg.takenAt;
                for (int i = more; i < lastTouch; ++i)
                    if (takesMore(i)) {
                        const auto h = static_cast<std::size_t>(touches_[static_cast<std::size_t>(i)].heart);
                        taken[h] = true;
                        takenAt[h] = frames;
                    }
                if (std::find(taken.begin(), taken.end(), false) == taken.end()) return wayTo(nodeIndex, a, std::move(takenAt));
                // The leg stays below the new one, to be resumed if the new one runs dry.
                begin(t, std::move(taken), std::move(takenAt), frames, nodeIndex, a);
                break;
            }
            if (dead && dead->find(static_cast<std::uint64_t>(t)) >= 0) continue;
            bool added = false;
            leg.seen.insert(static_cast<std::uint64_t>(t), added);
            if (!added) continue;
            if (++states > maxStates) return std::nullopt;
            const int h = guess(t, leg.taken);
            leg.nodes.push_back({t, here.frames + 1, nodeIndex, a});
            leg.open.push({here.frames + 1 + kWayWeight * h, h, static_cast<int>(leg.nodes.size()) - 1});
        }
    }
    return std::nullopt;
}

void ReachSearch::explore(std::size_t maxStates) {
    complete_ = true;
    if (startBlocked()) return;
    // Breadth first over the moves, trying those of states no search tried yet. States left
    // untried keep no moves: what was found is true, only not all there is.
    std::vector<int> frames(static_cast<std::size_t>(states_.size()), -1);
    std::vector<int> queue{0};
    frames[0] = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int s = queue[i];
        if (!tried(s)) {
            if (!workLeft() || static_cast<std::size_t>(states_.size()) >= maxStates) {
                complete_ = false;
                continue;
            }
            expand(s);
        }
        depth_[static_cast<std::size_t>(s)] = frames[static_cast<std::size_t>(s)];
        for (int a = 0; a < kPlayerActions; ++a) {
            const int t = successor(s, a);
            if (t < 0) continue;
            if (static_cast<std::size_t>(t) >= frames.size()) frames.resize(static_cast<std::size_t>(states_.size()), -1);
            if (frames[static_cast<std::size_t>(t)] >= 0) continue;
            frames[static_cast<std::size_t>(t)] = frames[static_cast<std::size_t>(s)] + 1;
            queue.push_back(t);
        }
    }
}

void ReachSearch::predecessors(std::vector<int>& start, std::vector<int>& from) const {
    const auto n = static_cast<std::size_t>(states_.size());
    start.assign(n + 1, 0);
    for (int t : next_)
        if (t >= 0) ++start[static_cast<std::size_t>(t) + 1];
    for (std::size_t i = 0; i < n; ++i) start[i + 1] += start[i];
    from.assign(static_cast<std::size_t>(start[n]), 0);
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < next_.size(); ++i)
        if (next_[i] >= 0) from[static_cast<std::size_t>(fill[static_cast<std::size_t>(next_[i])]++)] = static_cast<int>(i / kPlayerActions);
}

std::vector<bool> ReachSearch::canReach(const std::vector<int>& targets) const {
    std::vector<int> start, from;
    predecessors(start, from);
    std::vector<bool> reached(static_cast<std::size_t>(states_.size()), false);
    std::deque<int> queue;
    for (int t : targets)
        if (t >= 0 && !reached[static_cast<std::size_t>(t)]) {
            reached[static_cast<std::size_t>(t)] = true;
            queue.push_back(t);
        }
    while (!queue.empty()) {
        const auto t = static_cast<std::size_t>(queue.front());
        queue.pop_front();
        for (int i = start[t]; i < start[t + 1]; ++i) {
            const auto s = static_cast<std::size_t>(from[static_cast<std::size_t>(i)]);
            if (!reached[s]) {
                reached[s] = true;
                queue.push_back(static_cast<int>(s));
            }
        }
    }
    return reached;
}

std::vector<int> ReachSearch::framesToHeart(int heart) const {
    std::vector<int> start, from;
    predecessors(start, from);
    std::vector<int> dist(static_cast<std::size_t>(states_.size()), -1);
    std::deque<int> queue;
    for (const HeartTouch& t : touches_)
        if (t.heart == heart && dist[static_cast<std::size_t>(t.state)] < 0) {
            dist[static_cast<std::size_t>(t.state)] = 1;
            queue.push_back(t.state);
        }
    while (!queue.empty()) {
        const auto t = static_cast<std::size_t>(queue.front());
        queue.pop_front();
        for (int i = start[t]; i < start[t + 1]; ++i) {
            const auto s = static_cast<std::size_t>(from[static_cast<std::size_t>(i)]);
            if (dist[s] < 0) {
                dist[s] = dist[t] + 1;
                queue.push_back(static_cast<int>(s));
            }
        }
    }
    return dist;
}

std::vector<int> ReachSearch::deadEnds() const {
    const std::vector<bool> back = canReach({0});
    std::vector<int> ends;
    for (int s = 0; s < states_.size(); ++s) {
        const DecodedKey k = decode(states_.key(s));
        const bool standing = k.yImpulse == 0 && !k.jumpSpent && !k.jumpCut;
        if (standing && !back[static_cast<std::size_t>(s)]) ends.push_back(s);
    }
    return ends;
}

std::pair<int, int> ReachSearch::position(int state) const {
    const DecodedKey k = decode(states_.key(state));
    return {k.x, k.y};
}

}  // namespace trivok
