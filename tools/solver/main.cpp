// solver [--nodes N] [--per-heart N] [--weight W] [--hold F] MAP SCRIPT [TITLE]: finds a run through a
// level that takes every heart without losing a life, enemies included, and writes it as a headless
// key script that starts with "1 tap F2" and is played with the map as the game's argument:
//     trivok --headless --script SCRIPT MAP
// The search runs over frames of the real game: each node is the whole level saved after a frame,
// and each frame the player takes one of the fair controls of the map checker (held for F frames
// with --hold). It goes heart by heart: each leg is a weighted best-first search from where the
// last heart was taken until a new one is, guided by the map checker's search over the tiles alone
// (the fewest frames from the player's state to the nearest heart still there); a leg that finds
// nothing hands back to the one before. The run found is replayed in a fresh headless game before
// it is written; a search that fails leaves its furthest run in SCRIPT.partial.
//   solver --dead-ends MAP...: lists where a player can stand but never get back to the start.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/platform/Script.h"
#include "game/sim/WayScript.h"
#include "tools/solver/Simulation.h"

namespace {

using trivok::PlayerAction;
using trivok::playerActions;

struct Settings {
    std::size_t maxNodes = 1500000;     // nodes expanded in all
    std::size_t nodesPerHeart = 150000;  // nodes one leg may expand before it gives up
    double weight = 3.0;
    int hold = 1;  // frames each chosen action is held
};

struct Node {
    int parent;
    int action;
    int frames;
};

struct Open {
    double f;
    int h;
    int node;
    bool operator<(const Open& o) const { return f != o.f ? f > o.f : h > o.h; }
};

class Guide {
public:
    explicit Guide(const trivok::MapFile& map) : reach_(map) {
        reach_.explore();
        for (int h = 0; h < reach_.heartCount(); ++h) frames_.push_back(reach_.framesToHeart(h));
    }
    // Frames to the nearest heart still there; -1 when none can be reached.
    int estimate(const trivok::TPlayerSprite& player, std::uint64_t taken) const {
        const int state = reach_.find(trivok::playerStateKey(player));
        if (state < 0) return -1;
        int best = -1, left = 0;
        for (std::size_t h = 0; h < frames_.size(); ++h) {
            if ((taken >> h) & 1) continue;
            ++left;
            const int d = frames_[h][static_cast<std::size_t>(state)];
            if (d >= 0 && (best < 0 || d < best)) best = d;
        }
        if (left == 0) return 0;
        return best;
    }
    int hearts() const { return reach_.heartCount(); }
    int states() const { return reach_.stateCount(); }

private:
    trivok::ReachSearch reach_;
    std::vector<std::vector<int>> frames_;
};

std::vector<int> solve(const std::string& mapPath, const Settings& settings, std::vector<int>& partial) {
    const auto map = trivok::readMapFile(mapPath);
    if (!map) throw std::runtime_error("cannot read " + mapPath);
    const Guide guide(*map);
    solver::Simulation sim(mapPath);
    std::fprintf(stderr, "%s: %d hearts, %d tile states\n", mapPath.c_str(), guide.hearts(), guide.states());

    // The run is searched heart by heart: each leg is a best-first search from where the last
    // heart was taken to the next one, whichever comes first. A leg that finds nothing within its
    // budget hands back to the leg before it, which goes on looking for another way to its heart.
    struct Leg {
        std::priority_queue<Open> open;
        std::unordered_set<std::uint64_t> seen;
        std::uint64_t taken = 0;
        std::size_t expanded = 0;
    };
    std::vector<Node> nodes{{-1, -1, 0}};
    std::vector<solver::Snapshot> snapshots{sim.save()};
    std::vector<Leg> legs(1);
    legs[0].seen.insert(sim.stateHash());
    legs[0].open.push({0, 0, 0});
    std::size_t expandedTotal = 0;
    int bestHearts = -1, bestNode = 0;
    auto runTo = [&](int node, int last) {
        std::vector<int> run;
        if (last >= 0) run.push_back(last);
        for (int n = node; nodes[static_cast<std::size_t>(n)].parent >= 0; n = nodes[static_cast<std::size_t>(n)].parent) {
            const Node& here = nodes[static_cast<std::size_t>(n)];
            run.insert(run.end(), static_cast<std::size_t>(here.frames - nodes[static_cast<std::size_t>(here.parent)].frames), here.action);
        }
        std::reverse(run.begin(), run.end());
        return run;
    };
    while (!legs.empty() && expandedTotal < settings.maxNodes) {
        Leg& leg = legs.back();
        if (leg.open.empty() || leg.expanded >= settings.nodesPerHeart) {
            legs.pop_back();
            continue;
        }
        const Open top = leg.open.top();
        leg.open.pop();
        ++leg.expanded;
        ++expandedTotal;
        const solver::Snapshot here = std::move(snapshots[static_cast<std::size_t>(top.node)]);
        snapshots[static_cast<std::size_t>(top.node)] = {};
        sim.restore(here);
        const bool jumpAllowed = trivok::fairJumpAllowed(sim.player());
        bool newLeg = false;
        for (int a = 0; a < trivok::kPlayerActions && !newLeg; ++a) {
            const PlayerAction& action = playerActions()[static_cast<std::size_t>(a)];
            if (action.jump && !jumpAllowed) continue;
            sim.restore(here);
            // The action is held for `hold` frames, as a player's fingers would, unless the level
            // ends or the player dies first.
            int held = 0;
            bool fair = true;
            for (; held < settings.hold && sim.playerAlive() && sim.heartsLeft() > 0; ++held) {
                if (action.jump && held > 0 && !trivok::fairJumpAllowed(sim.player())) {
                    fair = false;
                    break;
                }
                sim.step(action);
            }
            if (!fair || !sim.playerAlive()) continue;
            const int frames = nodes[static_cast<std::size_t>(top.node)].frames + held;
            if (sim.heartsLeft() == 0) {
                std::vector<int> run = runTo(top.node, -1);
                run.insert(run.end(), static_cast<std::size_t>(held), a);
                std::fprintf(stderr, "  found a run of %zu frames after %zu nodes\n", run.size(), expandedTotal);
                return run;
            }
            const std::uint64_t taken = sim.heartsTaken();
            if (!leg.seen.insert(sim.stateHash()).second) continue;
            const int h = guide.estimate(sim.player(), taken);
            if (h < 0) continue;
            nodes.push_back({top.node, a, frames});
            snapshots.push_back(sim.save());
            const int node = static_cast<int>(nodes.size()) - 1;
            if (taken != leg.taken) {
                const int count = __builtin_popcountll(taken);
                if (count > bestHearts) {
                    bestHearts = count;
                    bestNode = node;
                    std::fprintf(stderr, "  %d of %d hearts (taken: %llx) after %d frames (%zu nodes)\n", count, guide.hearts(),
                                 static_cast<unsigned long long>(taken), frames, expandedTotal);
                }
                Leg next;
                next.taken = taken;
                next.seen.insert(sim.stateHash());
                next.open.push({0, h, node});
                legs.push_back(std::move(next));
                newLeg = true;  // the leg just left stays on the stack to be resumed on a dead end
                break;
            }
            leg.open.push({frames + settings.weight * h, h, node});
        }
    }
    partial = runTo(bestNode, -1);
    throw std::runtime_error("no run found within " + std::to_string(expandedTotal) + " nodes (best: " +
                             std::to_string(std::max(bestHearts, 0)) + " hearts)");
}

// Plays the script in a fresh headless game, frame by frame as the game runs it: true when the
// level ends with no death.
bool replays(const std::string& mapPath, const std::string& script) {
    std::string error;
    auto events = trivok::parseScript(script, "script", error);
    if (!events) return false;
    const solver::ScratchFolder folder;
    trivok::HeadlessPlatform platform({}, folder.path());
    trivok::TForm1 form(platform, mapPath, 1u);
    form.FormShow();
    std::size_t next = 0;
    int lastFrame = events->empty() ? 0 : events->back().frame;
    bool ok = false;
    for (int frame = 1; frame <= lastFrame + 1 && !ok; ++frame) {
        while (next < events->size() && (*events)[next].frame == frame) platform.deliver(form, (*events)[next++]);
        platform.stepFrame(form);
        if (form.game.players[1].dead || form.game.players[1].lives < 5) return false;
        ok = form.scene == trivok::Gameplay && form.game.levelState.number == 2;
    }
    return ok;
}

}  // namespace

// Lists the places of a map where a player can stand but never get back to the start.
int listDeadEnds(const std::vector<std::string>& maps) {
    int found = 0;
    for (const std::string& path : maps) {
        const auto map = trivok::readMapFile(path);
        if (!map) {
            std::fprintf(stderr, "solver: cannot read %s\n", path.c_str());
            return 2;
        }
        trivok::ReachSearch search(*map);
        search.explore();
        const std::vector<int> ends = search.deadEnds();
        std::printf("%s: %zu dead ends", path.c_str(), ends.size());
        for (std::size_t i = 0; i < ends.size() && i < 5; ++i) {
            const auto [x, y] = search.position(ends[i]);
            std::printf("%s(%d, %d)", i ? ", " : ": ", x, y);
        }
        std::printf("\n");
        found += ends.empty() ? 0 : 1;
    }
    return found == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--dead-ends") return listDeadEnds({args.begin() + 1, args.end()});
    Settings settings;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--nodes" && i + 1 < args.size())
            settings.maxNodes = std::stoul(args[++i]);
        else if (args[i] == "--weight" && i + 1 < args.size())
            settings.weight = std::stod(args[++i]);
        else if (args[i] == "--hold" && i + 1 < args.size())
            settings.hold = std::max(1, std::stoi(args[++i]));
        else if (args[i] == "--per-heart" && i + 1 < args.size())
            settings.nodesPerHeart = std::stoul(args[++i]);
        else
            files.push_back(args[i]);
    }
    if (files.size() != 2 && files.size() != 3) {
        std::fprintf(stderr, "usage: solver [--nodes N] [--per-heart N] [--weight W] [--hold F] MAP SCRIPT [TITLE]\n");
        return 2;
    }
    try {
        const auto started = std::chrono::steady_clock::now();
        std::vector<int> partial;
        std::vector<int> run;
        try {
            run = solve(files[0], settings, partial);
        } catch (const std::runtime_error&) {
            // The furthest the search came, for a look at where the level is too hard.
            if (!partial.empty()) {
                std::ofstream out(files[1] + ".partial", std::ios::binary | std::ios::trunc);
                out << trivok::wayScript(partial, "# the furthest run found, not a solution\n");
            }
            throw;
        }
        const std::string title = files.size() == 3 ? files[2] : files[0];
        const std::string how = settings.hold > 1 ? "found by tools/solver, each key held for " + std::to_string(settings.hold) +
                                                        " frames or more"
                                                  : "found by tools/solver";
        const std::string script = trivok::wayScript(run, "# " + title + ": every heart in " + std::to_string(run.size()) +
                                                     " frames without losing a life (" + how + ").\n"
                                                     "# Play it with the map as the game's argument:\n"
                                                     "#   trivok --headless --script " + files[1] + " " + files[0] + "\n");
        if (!replays(files[0], script)) {
            std::ofstream(files[1] + ".failed", std::ios::binary | std::ios::trunc) << script;
            throw std::runtime_error("the run found does not replay in the game");
        }
        std::ofstream out(files[1], std::ios::binary | std::ios::trunc);
        out << script;
        if (!out) throw std::runtime_error("cannot write " + files[1]);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr, "  written to %s (%.1f s)\n", files[1].c_str(), seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "solver: %s\n", e.what());
        return 1;
    }
    return 0;
}
