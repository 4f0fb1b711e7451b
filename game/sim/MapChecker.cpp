// The map checker: counting a map's entries and its limits, and searching the states of a real
// player actor in a world of the map's tiles, spikes and hearts.
#include "game/sim/MapChecker.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <ostream>
#include <queue>

#include "game/actors/Actors.h"
#include "game/actors/Player.h"
#include "shared/Picture.h"
#include "shared/Surface.h"
#include "shared/KindCatalogue.h"

namespace trivok {
namespace {

constexpr int kStartX = Surface::kWidth - 31;        // where the level builder puts the players
constexpr int kStartY = Surface::kHeight - 42 - 10;  // (both 31 x 42, standing on y 590)
constexpr int kGroupSize = 128;                      // pixels: the world's tiles are kept in squares this big
constexpr int kItemLimit = MapReport::itemLimit;      // hearts, and gems of one kind, the game can keep
constexpr int kMaxOneWayHearts = 6;                  // hearts the one-life search follows together
constexpr int kWalkPerFrame = 15;                    // pixels: the player's fastest steps,
constexpr int kRisePerFrame = 18;                    // across and up
constexpr int kWayWeight = 4;                        // how much the way-through search trusts its guess

// Key layout: x 10 bits, y 10 bits, yImpulse / 10 + 512 in 10 bits, jumpSpent, jumpCut, and the
// distance still to rise (y - jumpTopY) + 32 in 8 bits: the last step of a rise may overshoot the
// aim by up to 17 pixels before the next frame notices.
constexpr int kImpulseBias = 512;
constexpr int kRiseBias = 32;

struct DecodedKey {
    int x, y, yImpulse;
    bool jumpSpent, jumpCut;
    int rise;
};

DecodedKey decode(std::uint64_t key) {
    return {static_cast<int>(key & 1023), static_cast<int>((key >> 10) & 1023),
            (static_cast<int>((key >> 20) & 1023) - kImpulseBias) * 10, ((key >> 30) & 1) != 0, ((key >> 31) & 1) != 0,
            static_cast<int>((key >> 32) & 255) - kRiseBias};
}

// The aim of a jump is read only while it rises with the key held; everywhere else a state
// forgets it, so that states differing only in an old aim count as one.
bool riseCounts(int yImpulse, bool jumpSpent, bool jumpCut) { return yImpulse < 0 && !jumpSpent && !jumpCut; }
bool jumpAllowed(const DecodedKey& k) { return k.yImpulse == 0 || riseCounts(k.yImpulse, k.jumpSpent, k.jumpCut); }

std::uint64_t hashKey(std::uint64_t key) { return key * 0x9E3779B97F4A7C15ull; }

}  // namespace

const std::array<PlayerAction, kPlayerActions>& playerActions() {
    static const std::array<PlayerAction, kPlayerActions> actions = [] {
        std::array<PlayerAction, kPlayerActions> a{};
        const PlayerAction moves[5] = {{}, {true, false, false, false}, {false, true, false, false},
                                       {true, false, true, false}, {false, true, true, false}};
        for (std::size_t i = 0; i < 5; ++i) {
            a[i] = moves[i];
            a[i + 5] = moves[i];
            a[i + 5].jump = true;
        }
        return a;
    }();
    return actions;
}

bool fairJumpAllowed(const TPlayerSprite& p) { return p.yImpulse == 0 || riseCounts(p.yImpulse, p.jumpSpent, p.jumpCut); }

std::uint64_t playerStateKey(const TPlayerSprite& p) {
    const auto x = static_cast<std::uint64_t>(static_cast<int>(p.X)) & 1023;
    const auto y = static_cast<std::uint64_t>(static_cast<int>(p.Y)) & 1023;
    const auto impulse = static_cast<std::uint64_t>(p.yImpulse / 10 + kImpulseBias) & 1023;
    const int rise = riseCounts(p.yImpulse, p.jumpSpent, p.jumpCut) ? static_cast<int>(p.Y - p.jumpTopY) : 0;
    return x | (y << 10) | (impulse << 20) | (std::uint64_t{p.jumpSpent} << 30) | (std::uint64_t{p.jumpCut} << 31) |
           ((static_cast<std::uint64_t>(rise + kRiseBias) & 255) << 32);
}

// ---- StateIndex: open addressing, linear probing, at most half full.

int StateIndex::insert(std::uint64_t key, bool& added) {
    if (keys_.size() * 2 >= slots_.size()) {
        std::vector<Slot> bigger(std::max<std::size_t>(slots_.size() * 2, std::size_t{1} << 14), Slot{0, -1});
        slots_.swap(bigger);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = 0; s < keys_.size(); ++s) {
            std::size_t i = (hashKey(keys_[s]) >> 20) & mask;
            while (slots_[i].state >= 0) i = (i + 1) & mask;
            slots_[i] = {keys_[s], static_cast<std::int32_t>(s)};
        }
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = (hashKey(key) >> 20) & mask;
    for (; slots_[i].state >= 0; i = (i + 1) & mask)
        if (slots_[i].key == key) {
            added = false;
            return slots_[i].state;
        }
    keys_.push_back(key);
    slots_[i] = {key, static_cast<std::int32_t>(keys_.size() - 1)};
    added = true;
    return slots_[i].state;
}

int StateIndex::find(std::uint64_t key) const {
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = (hashKey(key) >> 20) & mask; slots_[i].state >= 0; i = (i + 1) & mask)
        if (slots_[i].key == key) return slots_[i].state;
    return -1;
}

void StateIndex::clear() {
    keys_.clear();
    slots_.clear();
}

// ---- The world: the map's tiles, spikes and hearts with one player actor. The tiles sit in
// groups by position; before a state is expanded only the groups the player can reach in one
// frame take part in the collision walk, which leaves every outcome unchanged and saves most of
// the walk's work.

class ReachSearch::World : public GameContext {
public:
    explicit World(const MapFile& map) : engine(embeddedPictures(), Surface::kWidth, Surface::kHeight) {
        game.players[1].lives = 5;
        for (int i = 0; i < kGroupsAcross * kGroupsDown; ++i) groups.push_back({engine.create<Sprite>()});
        for (const GameMapObject& read : readGameObjects(map)) {
            const GameMapObject o = withinReach(read);
            const KindInfo& kind = *findKind(o.entry.kind);
            switch (kind.role) {
                case ObjectRole::Tile: place(o.entry, groupFor(o.entry).create<TPlattformSprite>(), kind.gamePicture); break;
                // A cannon stands as a tile with the picture "kanone"; its ball is an enemy.
                case ObjectRole::Cannon: place(o.entry, groupFor(o.entry).create<TPlattformSprite>(), kind.editorPicture); break;
                case ObjectRole::Spike: {
                    auto* spike = groupFor(o.entry).create<TStachelSprite>(*this);
                    place(o.entry, spike, kind.gamePicture);
                    spike->Width -= 5;  // the deadly box is 5 pixels smaller than the picture each way
                    spike->Height -= 5;
                    break;
                }
                case ObjectRole::Heart:
                    if (static_cast<int>(hearts.size()) < kItemLimit) {
                        auto* heart = groupFor(o.entry).create<TherzSprite>();
                        place(o.entry, heart, kind.gamePicture);
                        hearts.push_back(heart);
                        heartEntries.push_back(o.entry);
                        heartNumbers.push_back(o.index);
                    }
                    break;
                default: break;  // enemies, gems, the diamond and decorations never stop a player
            }
        }
        for (Group& g : groups)
            for (const auto& child : g.sprite->children()) {
                const SpriteRect r = child->BoundsRect();
                g.bounds = g.empty ? r
                                   : SpriteRect{std::min(g.bounds.left, r.left), std::min(g.bounds.top, r.top),
                                                std::max(g.bounds.right, r.right), std::max(g.bounds.bottom, r.bottom)};
                g.empty = false;
            }
        player = engine.create<TPlayerSprite>(*this);
        player->playerNo = 1;
        player->setPictureAndSize("Player_1_r");
        player->setZ(3);
        walkPicture = player->Image;
        setPlayer({kStartX, kStartY, 0, false, false, 0});
        focusAll();
        player->Collision();
        startBlocked = player->blocked || !player->Collisioned;
        for (TherzSprite* h : hearts) h->Collisioned = true;
    }

    GameState& state() override { return game; }
    const InputStates& input() const override { return inputs; }
    std::uint32_t now() override { return kClock; }
    void playEffect(std::string_view) override {}

    void hold(const PlayerAction& a) {
        const PlayerControls& c = controlsOf(1);
        std::uint64_t bits = 0;
        if (a.left) bits |= std::uint64_t{1} << c.left;
        if (a.right) bits |= std::uint64_t{1} << c.right;
        if (a.slow) bits |= std::uint64_t{1} << c.slow;
        if (a.jump) bits |= std::uint64_t{1} << c.jump;
        inputs.setHeld(bits);
    }

    void setPlayer(const DecodedKey& k) {
        player->X = k.x;
        player->Y = k.y;
        player->yImpulse = k.yImpulse;
        player->jumpSpent = k.jumpSpent;
        player->jumpCut = k.jumpCut;
        player->jumpTopY = k.y - k.rise;
        player->xSpeed = 0;
        player->blocked = false;
        player->reversed = false;
        player->Collisioned = true;
        player->Image = walkPicture;
        player->Width = walkPicture->PatternWidth();
        player->Height = walkPicture->PatternHeight();
        player->AnimPos = 0;
        player->AnimSpeed = 1;
    }

    // Lets only the groups within one frame's reach of the player take part in collisions; the
    // number of objects that then do.
    std::size_t focus(const DecodedKey& k) {
        const int reachX = kWalkPerFrame + 2 * kStepPixels;
        const int reachY = std::max(std::abs(k.yImpulse) + 20, 160) / 10 + 2 * kStepPixels;
        // The size of a player on his feet: the actor may still wear the last move's explosion.
        const SpriteRect area{k.x - reachX, k.y - reachY, k.x + walkPicture->PatternWidth() + reachX,
                              k.y + walkPicture->PatternHeight() + reachY};
        std::size_t objects = 0;
        for (Group& g : groups) {
            g.sprite->Collisioned = !g.empty && g.bounds.overlaps(area);
            if (g.sprite->Collisioned) objects += g.sprite->children().size();
        }
        return objects;
    }
    void focusAll() {
        for (Group& g : groups) g.sprite->Collisioned = !g.empty;
    }

    static constexpr std::uint32_t kClock = 1000000;  // only the red diamond's timer reads it
    GameState game;
    SpriteEngine engine;
    InputStates inputs;
    TPlayerSprite* player = nullptr;
    const Picture* walkPicture = nullptr;
    std::vector<TherzSprite*> hearts;
    std::vector<MapEntry> heartEntries;
    std::vector<int> heartNumbers;  // entry numbers of heartEntries
    bool startBlocked = false;

private:
    static constexpr int kGroupsAcross = Surface::kWidth / kGroupSize + 1;
    static constexpr int kGroupsDown = Surface::kHeight / kGroupSize + 1;
    struct Group {
        Sprite* sprite;
        SpriteRect bounds{};
        bool empty = true;
    };

    Sprite& groupFor(const MapEntry& e) {
        const int gx = std::clamp(e.x / kGroupSize, 0, kGroupsAcross - 1);
        const int gy = std::clamp(e.y / kGroupSize, 0, kGroupsDown - 1);
        return *groups[static_cast<std::size_t>(gy * kGroupsAcross + gx)].sprite;
    }
    void place(const MapEntry& e, ImageSprite* s, std::string_view picture) {
        s->setPictureAndSize(picture);
        s->X = e.x;
        s->Y = e.y;
        s->setZ(1);
    }

    std::vector<Group> groups;
};

ReachSearch::ReachSearch(const MapFile& map)
    : world_(std::make_unique<World>(map)), hearts_(world_->heartEntries), heartEntries_(world_->heartNumbers) {}

ReachSearch::~ReachSearch() = default;

bool ReachSearch::startBlocked() const { return world_->startBlocked; }

void ReachSearch::focus(std::uint64_t key) { moveWork_ = kMoveWork + world_->focus(decode(key)); }

ReachSearch::Move ReachSearch::move(std::uint64_t from, int action) {
    World& w = *world_;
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
    World& w = *world_;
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
    w.setPlayer({kStartX, kStartY, 0, false, false, 0});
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
    World& w = *world_;
    states_.clear();
    depth_.clear();
    next_.clear();
    touches_.clear();
    bool added = false;
    w.setPlayer({kStartX, kStartY, 0, false, false, 0});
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

// ---- The report

namespace {

std::string position(const MapEntry& e) { return "(" + std::to_string(e.x) + ", " + std::to_string(e.y) + ")"; }

std::string kindName(std::uint8_t code) {
    const KindInfo* k = findKind(code);
    if (!k || k->role == ObjectRole::Reserved) return "code " + std::to_string(code);
    return std::string(k->editorPicture);
}

// Whether one life can take every heart. Hearts after which the player can come back to the start
// may be taken first, one trip each; the others must all lie on one path from the start.
bool oneRun(const ReachSearch& search, const std::vector<bool>& reachable, bool& verified) {
    verified = true;
    const int hearts = search.heartCount();
    if (std::find(reachable.begin(), reachable.end(), false) != reachable.end()) return false;
    const std::vector<bool> backToStart = search.canReach({0});
    std::vector<bool> roundTrip(static_cast<std::size_t>(hearts), false);
    for (const HeartTouch& t : search.touches()) {
        const int after = search.successor(t.state, t.action);
        if (after >= 0 && backToStart[static_cast<std::size_t>(after)]) roundTrip[static_cast<std::size_t>(t.heart)] = true;
    }
    std::vector<int> oneWay;
    for (int h = 0; h < hearts; ++h)
        if (!roundTrip[static_cast<std::size_t>(h)]) oneWay.push_back(h);
    if (oneWay.size() <= 1) return true;
    if (oneWay.size() > kMaxOneWayHearts) {
        verified = false;
        return false;
    }
    // Breadth first over (state, one-way hearts taken).
    std::vector<unsigned> bitOfMove(static_cast<std::size_t>(search.stateCount()) * kPlayerActions, 0);
    for (const HeartTouch& t : search.touches())
        for (std::size_t i = 0; i < oneWay.size(); ++i)
            if (oneWay[i] == t.heart)
                bitOfMove[static_cast<std::size_t>(t.state) * kPlayerActions + static_cast<std::size_t>(t.action)] |= 1u << i;
    const unsigned all = (1u << oneWay.size()) - 1;
    std::vector<std::uint64_t> seen(static_cast<std::size_t>(search.stateCount()), 0);  // bit m: reached with mask m
    std::deque<std::pair<int, unsigned>> queue{{0, 0u}};
    seen[0] = 1;
    while (!queue.empty()) {
        auto [s, mask] = queue.front();
        queue.pop_front();
        for (int a = 0; a < kPlayerActions; ++a) {
            const int t = search.successor(s, a);
            if (t < 0) continue;
            const unsigned m = mask | bitOfMove[static_cast<std::size_t>(s) * kPlayerActions + static_cast<std::size_t>(a)];
            if (m == all) return true;
            std::uint64_t& bits = seen[static_cast<std::size_t>(t)];
            if ((bits >> m) & 1) continue;
            bits |= std::uint64_t{1} << m;
            queue.emplace_back(t, m);
        }
    }
    return false;
}

}  // namespace

bool MapReport::winnable() const {
    return hearts > 0 && !startBlocked && oneRun &&
           std::find(heartReachable.begin(), heartReachable.end(), false) == heartReachable.end();
}

bool MapReport::unwinnable() const {
    return hearts == 0 || startBlocked || (searchComplete && !tooManyOneWayHearts && !oneRun);
}

MapReport checkMap(const MapFile& map, const CheckBudget& budget) {
    MapReport r;
    r.count = map.count();
    const int n = map.validCount();
    if (r.count > kMapMaxEntries)
        r.problems.push_back("the count says " + std::to_string(r.count) + " entries; a map holds at most 500");

    std::array<int, 256> perKind{};
    for (int i = 1; i <= n; ++i) ++perKind[map.entry(i).kind];
    for (std::uint8_t kind : kWriterKindOrder)
        if (perKind[kind] > 0 && findKind(kind)->role != ObjectRole::Reserved) r.kinds.push_back({kind, perKind[kind]});
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<std::size_t>(code);
        const KindInfo* k = findKind(static_cast<std::uint8_t>(code));
        if (perKind[c] == 0 || (k && k->role != ObjectRole::Reserved)) continue;
        r.kinds.push_back({static_cast<std::uint8_t>(code), perKind[c]});
        r.problems.push_back(std::to_string(perKind[c]) + (perKind[c] == 1 ? " entry" : " entries") + " of kind " +
                             std::to_string(code) + ", which no reader knows");
    }
    for (std::uint8_t kind : {std::uint8_t{1}, std::uint8_t{39}, std::uint8_t{40}, std::uint8_t{41}})
        if (perKind[kind] > kItemLimit) {
            r.overItemLimit.push_back({kind, perKind[kind]});
            r.problems.push_back(std::to_string(perKind[kind]) + " entries of " + kindName(kind) + "; the game keeps only the first " +
                                 std::to_string(kItemLimit));
        }

    // Walkers as the game reads them: each takes the next entry as its turn point. The editor
    // pairs them by alternation within the kind, so a turn point of another kind splits the two.
    for (int i = 1; i <= n; ++i) {
        const MapEntry e = map.entry(i);
        if (!isWalkerKind(e.kind)) continue;
        MapReport::Walker w{e.kind, e, i < n, i < n ? map.entry(i + 1) : MapEntry{}};
        if (!w.hasTurnPoint)
            r.problems.push_back(kindName(e.kind) + " at " + position(e) + " (entry " + std::to_string(i) + ") has no turn point");
        else if (w.turnPoint.kind != e.kind)
            r.problems.push_back(kindName(e.kind) + " at " + position(e) + " (entry " + std::to_string(i) +
                                 ") is followed by an entry of " + kindName(w.turnPoint.kind) + " instead of its turn point");
        r.walkers.push_back(w);
        ++i;
    }
    const std::vector<GameMapObject> objects = readGameObjects(map);
    for (const GameMapObject& o : objects) {
        const MapEntry& e = o.entry;
        if (e.x < 0 || e.y < 0 || e.x >= Surface::kWidth || e.y >= Surface::kHeight) {
            r.outside.push_back(kindName(e.kind) + " at " + position(e));
            r.outsideEntries.push_back(o.index);
        }
    }
    // A worm or beetle whose picture reaches even one pixel into a tile is blocked at every step
    // and stays where it starts: easily done with the editor's 8-pixel grid and 14-pixel walkers.
    auto box = [](const MapEntry& e) {
        const KindInfo& k = *findKind(e.kind);
        return SpriteRect{e.x, e.y, e.x + k.width, e.y + k.height};
    };
    std::vector<SpriteRect> solid;
    for (const GameMapObject& read : objects) {
        const GameMapObject o = withinReach(read);
        const ObjectRole role = findKind(o.entry.kind)->role;
        if (role == ObjectRole::Tile || role == ObjectRole::Cannon) solid.push_back(box(o.entry));
    }
    for (const GameMapObject& read : objects) {
        const GameMapObject o = withinReach(read);
        if (!isWalkerKind(o.entry.kind)) continue;
        const SpriteRect walker = box(o.entry);
        if (std::any_of(solid.begin(), solid.end(), [&](const SpriteRect& s) { return s.overlaps(walker); })) {
            r.stuck.push_back(kindName(read.entry.kind) + " at " + position(read.entry));
            r.stuckEntries.push_back(read.index);
        }
    }

    ReachSearch search(map);
    search.setStop(budget.stop);
    r.hearts = search.heartCount();
    for (int h = 0; h < r.hearts; ++h) r.heartEntries.push_back(search.heartEntry(h));
    r.startBlocked = search.startBlocked();
    // Where a way through every heart turns up, the map can be won; only where none does, the
    // search over every state tells which hearts are out of reach or cut off from each other. The
    // way through may spend three quarters of the budget, so that the search over every state,
    // which decides where no way turns up, always has the rest.
    search.setWorkLimit(budget.work / 4 * 3);
    const std::vector<int> way = search.wayThrough();
    if (!way.empty()) {
        r.wayFound = true;
        r.oneRun = true;
        r.heartReachable.assign(static_cast<std::size_t>(r.hearts), true);
        r.heartFrames = way;
        r.work = search.work();
        return r;
    }
    search.setWorkLimit(budget.work);
    search.explore();
    r.states = search.stateCount();
    r.work = search.work();
    r.searchComplete = search.complete();
    r.outOfWork = !r.searchComplete && !search.workLeft();
    r.heartReachable.assign(static_cast<std::size_t>(r.hearts), false);
    r.heartFrames.assign(static_cast<std::size_t>(r.hearts), -1);
    for (const HeartTouch& t : search.touches()) {
        auto& frames = r.heartFrames[static_cast<std::size_t>(t.heart)];
        const int f = search.depth(t.state) + 1;
        if (frames < 0 || f < frames) frames = f;
        r.heartReachable[static_cast<std::size_t>(t.heart)] = true;
    }
    // The moves of the states found are real moves: a way through every heart among them holds
    // also when the search stopped before it met every state.
    bool verified = true;
    r.oneRun = r.hearts > 0 && oneRun(search, r.heartReachable, verified);
    r.tooManyOneWayHearts = !verified;
    return r;
}

void printReport(std::ostream& out, const std::string& name, const MapReport& r) {
    out << name << "\n";
    out << "  entries: " << r.count << "\n";
    out << "  by kind:";
    for (std::size_t i = 0; i < r.kinds.size(); ++i)
        out << (i ? ", " : " ") << kindName(r.kinds[i].kind) << " " << r.kinds[i].count;
    out << (r.kinds.empty() ? " none\n" : "\n");
    out << "  walker pairs: " << r.walkers.size() << "\n";
    for (const MapReport::Walker& w : r.walkers) {
        out << "    " << kindName(w.kind) << " at " << position(w.start);
        if (w.hasTurnPoint) out << ", turns at x " << w.turnPoint.x;
        out << "\n";
    }
    out << "  limits: " << (r.problems.empty() ? "ok" : std::to_string(r.problems.size()) + " broken") << "\n";
    for (const std::string& p : r.problems) out << "    " << p << "\n";
    out << "  outside the play area: " << (r.outside.empty() ? "none" : std::to_string(r.outside.size())) << "\n";
    for (const std::string& o : r.outside) out << "    " << o << "\n";
    if (!r.stuck.empty()) {
        out << "  walkers that start inside a tile and may never move: " << r.stuck.size() << "\n";
        for (const std::string& s : r.stuck) out << "    " << s << "\n";
    }
    out << "  hearts: " << r.hearts << "\n";
    if (r.startBlocked) out << "    the players' start (" << kStartX << ", " << kStartY << ") lies inside a tile\n";
    for (std::size_t h = 0; h < r.heartReachable.size(); ++h) {
        out << "    heart " << h + 1 << ": ";
        if (!r.heartReachable[h] && !r.searchComplete)
            out << "not reached before the search stopped\n";
        else if (!r.heartReachable[h])
            out << "cannot be reached\n";
        else if (r.wayFound)
            out << "taken at frame " << r.heartFrames[h] << " of the way found\n";
        else
            out << "reached after " << r.heartFrames[h] << " frames at the quickest\n";
    }
    if (!r.wayFound && r.hearts > 0 && !r.startBlocked)
        out << "  player states searched: " << r.states
            << (r.outOfWork ? " (the search stopped at its limit of work)" : !r.searchComplete ? " (the search stopped early)" : "")
            << "\n";
    if (r.hearts == 0)
        out << "  result: FAIL: no hearts, so the level ends at once\n";
    else if (r.unwinnable())
        out << "  result: FAIL: "
            << (r.startBlocked ? "nobody can move from the start"
                : std::find(r.heartReachable.begin(), r.heartReachable.end(), false) != r.heartReachable.end()
                    ? "a heart cannot be reached"
                    : "the hearts cannot all be taken in one life")
            << "\n";
    else if (r.undecided() && r.problems.empty())
        out << "  result: UNDECIDED: "
            << (r.tooManyOneWayHearts ? "more than " + std::to_string(kMaxOneWayHearts) +
                                            " hearts lie on ways of no return, too many to follow together"
                                      : std::string("the search reached its limit before it could tell whether every heart can be taken"))
            << "\n";
    else if (!r.problems.empty())
        out << "  result: FAIL: a limit is broken\n";
    else
        out << "  result: ok, every heart can be taken in one life\n";
}

int checkMapFiles(const std::vector<std::string>& paths, std::ostream& out, const CheckBudget& budget) {
    bool failed = false, undecided = false;
    for (const std::string& path : paths) {
        const std::optional<MapFile> map = readMapFile(path);
        if (!map) {
            out << path << "\n  result: FAIL: not a map (missing, unreadable or shorter than 6004 bytes)\n";
            failed = true;
            continue;
        }
        const MapReport report = checkMap(*map, budget);
        printReport(out, path, report);
        // A broken limit fails a map whatever the search found.
        if (!report.problems.empty() || report.unwinnable()) failed = true;
        else if (report.undecided()) undecided = true;
    }
    // A map that fails outweighs one left undecided.
    return failed ? kCheckFailed : undecided ? kCheckUndecided : kCheckPassed;
}

}  // namespace trivok
