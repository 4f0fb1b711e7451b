// The searches over the player's states: a way through every heart, and every state from the start.
#include "game/sim/ReachSearch.h"

#include <algorithm>
#include <deque>
#include <map>
#include <queue>

#include "game/sim/CheckWorld.h"

namespace trivok {
namespace {

constexpr int kWalkPerFrame = 15;  // pixels: the player's fastest steps,
constexpr int kRisePerFrame = 18;  // across and up
constexpr int kWayWeight = 4;      // how much the way-through search trusts its guess

}  // namespace

ReachSearch::ReachSearch(const MapFile& map)
    : world_(std::make_unique<CheckWorld>(map)), hearts_(world_->heartEntries), heartEntries_(world_->heartNumbers) {}

ReachSearch::~ReachSearch() = default;

bool ReachSearch::startBlocked() const { return world_->startBlocked; }

const std::vector<int>& ReachSearch::startBlockers() const { return world_->startBlockers; }

std::pair<int, int> ReachSearch::start() const { return {world_->startX, world_->startY}; }

void ReachSearch::focus(std::uint64_t key) { moveWork_ = kMoveWork + world_->focus(decode(key)); }

ReachSearch::Move ReachSearch::move(std::uint64_t from, int action) {
    CheckWorld& w = *world_;
    Move m;
    work_ += moveWork_;
    w.setPlayer(decode(from));
    w.hold(playerActions()[static_cast<std::size_t>(action)]);
    w.player->Move(1);
    m.survived = w.player->Collisioned;
    for (std::size_t h = 0; h < w.hearts.size(); ++h)
        if (!w.hearts[h]->Collisioned) {
            w.hearts[h]->Collisioned = true;
            m.hearts.push_back(static_cast<int>(h));
        }
    if (m.survived) m.key = playerStateKey(*w.player);
    return m;
}

std::vector<int> ReachSearch::wayThrough(std::size_t maxStates) {
    const int hearts = heartCount();
    if (hearts == 0 || startBlocked()) return {};
    CheckWorld& w = *world_;
    // The fewest frames the player could need to touch a heart still there: walking and rising at
    // full speed.
    auto guess = [&](const DecodedKey& k, const std::vector<bool>& taken) {
        int best = -1;
        for (int h = 0; h < hearts; ++h) {
            if (taken[static_cast<std::size_t>(h)]) continue;
            const MapEntry& e = hearts_[static_cast<std::size_t>(h)];
            const int dx = std::max({0, e.x - (k.x + w.walkPicture->PatternWidth()), k.x - (e.x + 13)});
            const int up = std::max(0, k.y - (e.y + 13));
            const int down = std::max(0, e.y - (k.y + w.walkPicture->PatternHeight()));
            const int frames = std::max({(dx + kWalkPerFrame - 1) / kWalkPerFrame, (up + kRisePerFrame - 1) / kRisePerFrame,
                                         down > 0 ? 1 : 0});
            if (best < 0 || frames < best) best = frames;
        }
        return best;
    };
    struct Node {
        std::uint64_t key;
        int frames;  // since the leg began
    };
    struct Open {
        int f, h, node;
        bool operator<(const Open& o) const { return f != o.f ? f > o.f : h > o.h; }
    };
    // One leg per heart: a best-first search from where the last heart was taken until a move takes
    // another. A leg that runs dry (its heart was taken on a fall into spikes, say) hands back to the
    // leg before it, which goes on to another way of taking a heart.
    struct Leg {
        std::vector<bool> taken;
        std::vector<int> takenAt;
        int framesBefore = 0;
        std::vector<Node> nodes;
        std::priority_queue<Open> open;
        StateIndex seen;
    };
    std::vector<Leg> legs;
    // States from which no further heart can be reached, by the hearts taken: a leg that ran dry
    // met only such states, and a later leg with the same hearts taken need not meet them again.
    std::map<std::vector<bool>, StateIndex> hopeless;
    auto begin = [&](std::uint64_t from, std::vector<bool> taken, std::vector<int> takenAt, int framesBefore) {
        Leg leg{std::move(taken), std::move(takenAt), framesBefore, {{from, 0}}, {}, {}};
        bool added = false;
        leg.seen.insert(from, added);
        leg.open.push({0, 0, 0});
        legs.push_back(std::move(leg));
    };
    w.setPlayer(w.start());
    begin(playerStateKey(*w.player), std::vector<bool>(static_cast<std::size_t>(hearts), false),
          std::vector<int>(static_cast<std::size_t>(hearts), -1), 0);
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
        if (!workLeft()) return {};
        const Open top = leg.open.top();
        leg.open.pop();
        const Node here = leg.nodes[static_cast<std::size_t>(top.node)];
        const DecodedKey k = decode(here.key);
        focus(here.key);
        const auto hopelessHere = hopeless.find(leg.taken);
        const StateIndex* dead = hopelessHere == hopeless.end() ? nullptr : &hopelessHere->second;
        for (int a = 0; a < kPlayerActions; ++a) {
            if (playerActions()[static_cast<std::size_t>(a)].jump && !jumpAllowed(k)) continue;
            const Move m = move(here.key, a);
            if (!m.survived) continue;
            if (std::any_of(m.hearts.begin(), m.hearts.end(), [&](int h) { return !leg.taken[static_cast<std::size_t>(h)]; })) {
                std::vector<bool> taken = leg.taken;
                std::vector<int> takenAt = leg.takenAt;
                for (int h : m.hearts)
                    if (!taken[static_cast<std::size_t>(h)]) {
                        taken[static_cast<std::size_t>(h)] = true;
                        takenAt[static_cast<std::size_t>(h)] = leg.framesBefore + here.frames + 1;
                    }
                if (std::find(taken.begin(), taken.end(), false) == taken.end()) return takenAt;
                // The leg stays below the new one, to be resumed if the new one runs dry.
                begin(m.key, std::move(taken), std::move(takenAt), leg.framesBefore + here.frames + 1);
                break;
            }
            if (dead && dead->find(m.key) >= 0) continue;
            bool added = false;
            leg.seen.insert(m.key, added);
            if (!added) continue;
            if (++states > maxStates) return {};
            const int h = guess(decode(m.key), leg.taken);
            leg.nodes.push_back({m.key, here.frames + 1});
            leg.open.push({here.frames + 1 + kWayWeight * h, h, static_cast<int>(leg.nodes.size()) - 1});
        }
    }
    return {};
}

void ReachSearch::explore(std::size_t maxStates) {
    CheckWorld& w = *world_;
    states_.clear();
    depth_.clear();
    next_.clear();
    touches_.clear();
    bool added = false;
    w.setPlayer(w.start());
    states_.insert(playerStateKey(*w.player), added);
    depth_.push_back(0);
    next_.assign(kPlayerActions, -1);
    complete_ = true;
    if (startBlocked()) return;
    for (int s = 0; s < states_.size(); ++s) {
        // States left unexpanded keep no moves: what was found is true, only not all there is.
        if (!workLeft()) {
            complete_ = false;
            break;
        }
        const std::uint64_t key = states_.key(s);
        const DecodedKey k = decode(key);
        focus(key);
        for (int a = 0; a < kPlayerActions; ++a) {
            if (playerActions()[static_cast<std::size_t>(a)].jump && !jumpAllowed(k)) continue;
            const Move m = move(key, a);
            if (!m.survived) continue;
            for (int h : m.hearts) touches_.push_back({s, a, h});
            if (static_cast<std::size_t>(states_.size()) >= maxStates && states_.find(m.key) < 0) {
                complete_ = false;
                continue;
            }
            const int t = states_.insert(m.key, added);
            if (added) {
                depth_.push_back(depth_[static_cast<std::size_t>(s)] + 1);
                next_.insert(next_.end(), kPlayerActions, -1);
            }
            next_[static_cast<std::size_t>(s) * kPlayerActions + static_cast<std::size_t>(a)] = t;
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
