// The map checker's report: counting a map's entries and its limits, and what the searches found.
#include "game/sim/MapChecker.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "game/play/GameState.h"
#include "game/sim/ReachSearch.h"
#include "game/sim/Spawn.h"
#include "shared/KindCatalogue.h"
#include "shared/Sprite.h"
#include "shared/Surface.h"

namespace trivok {

constexpr int kItemLimit = MapReport::itemLimit;
static_assert(kItemLimit == kItemSlots);

std::string position(const MapEntry& e) { return "(" + std::to_string(e.x) + ", " + std::to_string(e.y) + ")"; }

std::string kindName(std::uint8_t code) {
    const KindInfo* k = findKind(code);
    if (!k || k->role == ObjectRole::Reserved) return "code " + std::to_string(code);
    return std::string(k->editorPicture);
}

namespace {

void turnPointNote(MapReport& r, const MapReport::Walker& w, int entry, const std::string& what) {
    r.turnPoints.push_back(kindName(w.kind) + " at " + position(w.start) + ": its turn point " + what);
    r.turnPointEntries.push_back(entry);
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

bool provenOutOfReach(HeartVerdict v) {
    return v == HeartVerdict::OutOfArea || v == HeartVerdict::TooHigh || v == HeartVerdict::Unreachable;
}

int MapReport::heartsWith(HeartVerdict v) const {
    return static_cast<int>(std::count(heartVerdicts.begin(), heartVerdicts.end(), v));
}

int MapReport::heartsOutOfReach() const {
    return static_cast<int>(std::count_if(heartVerdicts.begin(), heartVerdicts.end(), provenOutOfReach));
}

bool MapReport::winnable() const {
    return hearts > 0 && !startBlocked && oneRun && heartsWith(HeartVerdict::Reachable) == hearts;
}

bool MapReport::unwinnable() const {
    return hearts == 0 || startBlocked || heartsOutOfReach() > 0 || (searchComplete && !tooManyOneWayHearts && !oneRun);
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
    for (const KindInfo& item : kKindCatalogue) {
        const std::uint8_t kind = item.code;
        if (isItem(item.role) && perKind[kind] > kItemLimit) {
            r.overItemLimit.push_back({kind, perKind[kind]});
            r.problems.push_back(std::to_string(perKind[kind]) + " entries of " + kindName(kind) + "; the game keeps only the first " +
                                 std::to_string(kItemLimit));
        }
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
        else if (w.turnPoint.x == kFreshTurnPoint.x && w.turnPoint.y == kFreshTurnPoint.y)
            turnPointNote(r, w, i + 1, "is still at " + position(w.turnPoint) + ", where the editor first puts it");
        else if (std::abs(std::int64_t{w.turnPoint.y} - e.y) >= findKind(e.kind)->height)
            turnPointNote(r, w, i + 1, "at " + position(w.turnPoint) + " is not on its row (the game reads only its x)");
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
    r.start = search.start();
    for (int entry : search.startBlockers()) {
        r.startBlockers.push_back(kindName(map.entry(entry).kind) + " at " + position(map.entry(entry)));
        r.startBlockerEntries.push_back(entry);
    }
    r.highestReach = search.highestReach();
    const auto hearts = static_cast<std::size_t>(r.hearts);
    r.heartVerdicts.assign(hearts, r.startBlocked ? HeartVerdict::NotSearched : HeartVerdict::Undecided);
    r.heartFrames.assign(hearts, -1);
    if (r.startBlocked || hearts == 0) return r;
    // Proofs first: they need no search.
    for (std::size_t h = 0; h < hearts; ++h) {
        if (search.outOfArea(static_cast<int>(h)))
            r.heartVerdicts[h] = HeartVerdict::OutOfArea;
        else if (search.tooHigh(static_cast<int>(h)))
            r.heartVerdicts[h] = HeartVerdict::TooHigh;
    }
    auto settle = [&](bool everything) {
        for (std::size_t h = 0; h < hearts; ++h) {
            if (r.heartVerdicts[h] != HeartVerdict::Undecided) continue;
            if (search.touched(static_cast<int>(h)))
                r.heartVerdicts[h] = HeartVerdict::Reachable;
            else if (everything)
                r.heartVerdicts[h] = HeartVerdict::Unreachable;
        }
    };
    // Where no heart is proven out of reach, a way through them all is looked for first: where
    // it turns up, the map can be won. It may spend three quarters of the budget, so that the
    // searches that settle the hearts it did not take always have the rest.
    auto wayFound = [&](const std::optional<ReachSearch::Way>& way) {
        if (!way) return false;
        r.heartVerdicts.assign(hearts, HeartVerdict::Reachable);
        r.wayFound = true;
        r.oneRun = true;
        r.heartFrames = way->takenAt;
        r.wayActions = way->actions;
        for (int s : way->states) r.wayPositions.push_back(search.position(s));
        r.states = search.stateCount();
        r.work = search.work();
        return true;
    };
    if (r.heartsOutOfReach() == 0) {
        search.setWorkLimit(budget.work / 4 * 3);
        if (wayFound(search.wayThrough())) return r;
    }
    // Then a search aimed at each heart still open, the nearest first, each within its own share
    // of the budget, so that one heart no search can settle leaves work for the others. Every
    // search goes on from the states and moves the ones before it found, and a heart that one of
    // them took on its way needs no search of its own.
    std::vector<int> order;
    for (std::size_t h = 0; h < hearts; ++h)
        if (r.heartVerdicts[h] == HeartVerdict::Undecided) order.push_back(static_cast<int>(h));
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return search.distanceFromStart(a) < search.distanceFromStart(b); });
    bool everything = false;  // a search met every state a player can get into
    for (int h : order) {
        if (search.touched(h)) continue;
        search.setWorkLimit(std::min(budget.work, search.work() + budget.heartWork));
        const ReachSearch::Aim aim = search.aimAt(h);
        if (aim == ReachSearch::Aim::OutOfWork) r.outOfWork = true;
        if (aim == ReachSearch::Aim::Exhausted) {
            everything = true;
            break;
        }
    }
    settle(everything);
    search.setWorkLimit(budget.work);
    std::vector<bool> reachable(hearts);
    for (std::size_t h = 0; h < hearts; ++h) reachable[h] = r.heartVerdicts[h] == HeartVerdict::Reachable;
    const bool allReachable = std::find(reachable.begin(), reachable.end(), false) == reachable.end();
    // Every heart can be reached: a way through them all, now over the moves the searches found,
    // shows that one life takes them.
    if (allReachable && wayFound(search.wayThrough())) return r;
    // Where none turned up, or hearts are still open, the search over every state decides with
    // what is left of the budget.
    if (!everything && (allReachable || r.heartsWith(HeartVerdict::Undecided) > 0)) {
        search.explore();
        everything = search.complete();
        if (!everything) r.outOfWork = r.outOfWork || !search.workLeft();
        settle(everything);
    }
    r.searchComplete = everything;
    r.states = search.stateCount();
    r.work = search.work();
    for (std::size_t h = 0; h < hearts; ++h)
        if (r.heartVerdicts[h] == HeartVerdict::Reachable) r.heartFrames[h] = search.framesTo(static_cast<int>(h));
    // The moves of the states found are real moves: a way through every heart among them holds
    // also when the search stopped before it met every state.
    if (allReachable) {
        bool verified = true;
        r.oneRun = oneRun(search, reachable, verified);
        r.tooManyOneWayHearts = !verified;
    }
    return r;
}

}  // namespace trivok
