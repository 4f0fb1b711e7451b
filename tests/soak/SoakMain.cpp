// The soak: the headless game played for many frames on random keyboard input across every scene
// (title, credits, gameplay, menu with its items and dialogs, game over), with every built-in level
// loaded in turn from saved games and the level-skip cheat. It writes the trace of every frame and
// the keyboard script of everything it pressed (replayable with `trivok --headless --script`), and
// fails when the memory the game holds grows by more than a few MB after the warm-up. The sanitizers of
// the build it runs in catch the rest.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/platform/Headless.h"
#include "game/play/SavedGame.h"
#include "game/shell/Trace.h"
#include "game/shell/Unit1.h"
#include "shared/MapFormat.h"
#include "shared/Picture.h"

using namespace trivok;
namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the bytes allocated and not yet freed (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

struct SoakOptions {
    long frames = 1'000'000;
    unsigned seed = 1;
    std::string folder;
    // Frames played after the tour of every level before the memory held is taken as the
    // baseline: by then the game has met everything it keeps. Counted in frames, not seconds, so
    // that a fast machine judges as much of its run as a slow one.
    long warmupFrames = 20'000;
    double growthMb = 8;
    long framesPerEpisode = 1100;
};

// The memory the game holds. Under AddressSanitizer, the bytes allocated and not yet freed: the
// sanitizer's allocator holds freed memory back and never gives its size classes back, so the
// resident size grows with the mix of sizes churned, by 10 to 60 MB over a few hundred thousand
// frames while the heap in use stays the same. Elsewhere the resident size.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kHeldName = "heap in use";
long heldKb() { return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024); }
#else
constexpr const char* kHeldName = "resident memory";
long heldKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}
#endif

// The game's home: songs, a saved game per built-in level, and files that are no saved games for
// the load dialog's answers. No own maps: a user map chosen in the menu would be played in place of
// every level loaded.
void prepareHome(const fs::path& home) {
    fs::create_directories(home / "saves");
    fs::create_directories(home / "odd");
    for (const char* song : {"intro.mid", "credits.mid", "gameover.mid", "bg.mid"})
        fs::copy_file(fs::path(TRIVOK_SOURCE_DIR) / "data" / "songs" / song, home / song, fs::copy_options::overwrite_existing);
    for (int level = 1; level <= 36; ++level) {
        SavedGame record;
        record.level = level;
        record.lives1 = 5;
        record.score1 = level * 100;
        record.twoPlayers = level % 3 == 0;  // every third in two-player mode
        record.lives2 = record.twoPlayers ? 3 : 0;
        writeSavedGame((home / "saves" / ("level" + std::to_string(level) + ".sav")).string(), record);
    }
    writeMapFile((home / "odd" / "level24.map").string(), *readBuiltinMap(24));
    std::ofstream(home / "odd" / "short.sav", std::ios::binary) << std::string(30, 'x');
}

// The headless front end, telling when the game asked to end.
class SoakPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    void terminate() override {
        ended = true;
        HeadlessPlatform::terminate();
    }
    void closeWindow() override {
        ended = true;
        HeadlessPlatform::closeWindow();
    }
    bool ended = false;
};

class Soak {
public:
    Soak(const SoakOptions& o, const fs::path& home)
        : options_(o), home_(home), random_(o.seed), platform_({}, home.string()), form_(platform_, "", o.seed) {
        script_.open(home / "soak-script.txt", std::ios::trunc);
        script_ << "# trivok soak, seed " << o.seed << ": replay with --seed " << o.seed << " on a fresh home\n";
        openTrace();
    }

    int run() {
        // Every picture decoded now: the game decodes each on its first use and keeps it, which
        // would count as growth the first time a level shows one of the eleven backgrounds.
        for (const auto& picture : embeddedPictures().all()) picture->Pixels();
        form_.FormShow();
        const auto start = std::chrono::steady_clock::now();
        long baselineKb = -1, peakKb = 0, touredAt = -1;
        for (long frame = 1; frame <= options_.frames && !platform_.ended; ++frame) {
            frame_ = frame;
            // A tour first: every level loaded once, 300 frames each, so that the game has met all
            // it will hold (the largest level's sprites among them) before its memory is judged.
            const bool touring = loads_ < 36;
            if (frame % (touring ? 300 : options_.framesPerEpisode) == 0 && episode_ == Episode::None)
                episode_ = !touring && ++episodes_ % 5 == 0 ? Episode::Credits : Episode::Load;
            play();
            platform_.stepFrame(form_);
            dialogs_ += static_cast<long>(form_.events.dialogs.size());
            trace_ << traceLine(form_, static_cast<int>(frame), false, {}) << '\n';
            countFrame();
            if (frame % 100'000 == 0) openTrace();
            if (frame % 1000 == 0) {
                const long kb = heldKb();
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (touredAt < 0 && loads_ >= 36) touredAt = frame;
                if (baselineKb < 0 && touredAt >= 0 && frame - touredAt >= options_.warmupFrames) baselineKb = kb;
                if (baselineKb >= 0) peakKb = std::max(peakKb, kb);
                if (frame % 50'000 == 0) {
                    std::printf("frame %ld: %.0f s, %s %.1f MB, %zu levels seen\n", frame, seconds, kHeldName, kb / 1024.0, levels_.size());
                    std::fflush(stdout);
                }
            }
        }
        if (!platform_.ended) form_.FormCloseQuery();
        form_.FormDestroy();
        trace_ << traceLine(form_, static_cast<int>(frame_), true, {}) << '\n';
        trace_.flush();
        script_.flush();

        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("soak: %ld frames in %.0f s (%.0f frames/s)\n", frame_, seconds, static_cast<double>(frame_) / seconds);
        std::printf("soak: frames by scene: title %ld, gameplay %ld, game over %ld, menu %ld; credits shown %ld frames\n",
                    scenes_[Title], scenes_[Gameplay], scenes_[GameOver], scenes_[Menu], credits_);
        std::printf("soak: %zu built-in levels played, %ld games loaded, %ld dialogs, %zu effects and %zu songs played\n",
                    levels_.size(), loads_, dialogs_, platform_.wavesPlayed().size(), platform_.songsStarted().size());
        int status = 0;
        if (platform_.ended || frame_ < options_.frames) {
            std::printf("soak: FAIL: the game ended after frame %ld\n", frame_);
            status = 1;
        }
        if (baselineKb < 0) {
            std::printf("soak: the run ended within the warm-up (a tour of every level and %ld frames more): %s not judged\n",
                        options_.warmupFrames, kHeldName);
        } else {
            const double growth = static_cast<double>(peakKb - baselineKb) / 1024;
            std::printf("soak: %s %.1f MB after the warm-up, at most %.1f MB later (growth %.1f MB, allowed %.0f MB)\n",
                        kHeldName, baselineKb / 1024.0, peakKb / 1024.0, growth, options_.growthMb);
            if (growth > options_.growthMb) {
                std::printf("soak: FAIL: %s grew by %.1f MB\n", kHeldName, growth);
                status = 1;
            }
        }
        return status;
    }

private:
    // What a restless player does before this frame: mostly walking and jumping, sometimes a key
    // of the scenes and menus, a cheat, a typed name; every so often a saved game of the next
    // level loaded through the menu.
    void play() {
        if (episode_ != Episode::None && episodeStep()) return;
        if (pick(0, 2) != 0) return;  // most frames change nothing
        static const std::vector<KeyCode> moves = {vk::Left, vk::Right, vk::Up, vk::Down, vk::LShift, vk::letter('A'),
                                                   vk::letter('D'), vk::letter('W'), vk::letter('S'), vk::Tab,
                                                   vk::Numpad4, vk::Numpad6, vk::Numpad8};
        static const std::vector<KeyCode> scenes = {vk::Space, vk::letter('Z'), vk::Return, vk::Escape, vk::F1,
                                                    vk::F2,    vk::F4,          vk::Back,   vk::Up,     vk::Down};
        const int what = pick(0, 99);
        if (what < 45) {
            const KeyCode k = moves[static_cast<std::size_t>(pick(0, static_cast<int>(moves.size()) - 1))];
            if (held_.count(k)) release(k);
            else press(k);
        } else if (what < 50 && !held_.empty()) {
            release(*std::next(held_.begin(), pick(0, static_cast<int>(held_.size()) - 1)));
        } else if (what < 62) {
            // F2 and F1 less often than the rest, so that levels get played.
            const KeyCode k = scenes[static_cast<std::size_t>(pick(0, static_cast<int>(scenes.size()) - 1))];
            if ((k == vk::F2 || k == vk::F1) && pick(0, 3) != 0) return;
            tap(k);
        } else if (what < 70) {
            tap(vk::letter(static_cast<char>('A' + pick(0, 25))));
        } else if (what < 72) {
            // The level skip and the extra lives: Ctrl+Alt with Keypad * or Keypad /.
            press(vk::LControl);
            press(vk::LMenu);
            tap(pick(0, 1) ? vk::Multiply : vk::Divide);
            release(vk::LMenu);
            release(vk::LControl);
        } else if (what < 75) {
            static const MsgAnswer answers[] = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::OK, MsgAnswer::Cancel};
            answer(answers[pick(0, 3)]);
        } else if (what < 76) {
            static const char* files[] = {"saves/level7.sav", "odd/short.sav", "odd/level24.map", "missing.sav"};
            file((home_ / files[pick(0, 3)]).string());
        }
    }

    // One step of an episode: to the main menu, to its item (the second, "load", with the next
    // level's saved game as the dialog's answer; or "credits"), Return. True while under way.
    bool episodeStep() {
        const int item = episode_ == Episode::Load ? 2 : 11;
        if (form_.scene != Menu) {
            tap(vk::F1);
            return true;
        }
        if (form_.nameEditActive || form_.menuCurrent != 0) {
            tap(form_.nameEditActive ? vk::Return : vk::Escape);
            return true;
        }
        if (form_.menuSelected != item) {
            tap(form_.menuSelected > item ? vk::Up : vk::Down);
            return true;
        }
        if (episode_ == Episode::Load) {
            nextLevel_ = nextLevel_ % 36 + 1;
            file((home_ / "saves" / ("level" + std::to_string(nextLevel_) + ".sav")).string());
            ++loads_;
        }
        tap(vk::Return);
        episode_ = Episode::None;
        return true;
    }

    // The game must not end: Alt+F4 and the Quit item (the main menu's last) are left out.
    bool wouldQuit(KeyCode k) const {
        const bool alt = held_.count(vk::LMenu) != 0;
        if (k == vk::F4 && alt) return true;
        const bool confirms = k == vk::Return || k == vk::Space;
        return confirms && form_.scene == Menu && form_.menuCurrent == 0 && form_.menuSelected == 13 && !form_.nameEditActive;
    }

    void press(KeyCode k) {
        if (wouldQuit(k)) return;
        held_.insert(k);
        send(ScriptEvent::Kind::Press, k, "press");
    }
    void release(KeyCode k) {
        held_.erase(k);
        send(ScriptEvent::Kind::Release, k, "release");
    }
    void tap(KeyCode k) {
        if (wouldQuit(k)) return;
        send(ScriptEvent::Kind::Tap, k, "tap");
    }
    void send(ScriptEvent::Kind kind, KeyCode k, const char* verb) {
        ScriptEvent e;
        e.kind = kind;
        e.key = k;
        e.frame = static_cast<int>(frame_);
        script_ << frame_ << ' ' << verb << ' ' << keyName(k) << '\n';
        guarded(form_, [&] { platform_.deliver(form_, e); });
    }
    void answer(MsgAnswer a) {
        ScriptEvent e;
        e.kind = ScriptEvent::Kind::Answer;
        e.answer = a;
        script_ << frame_ << " answer " << answerName(a) << '\n';
        platform_.deliver(form_, e);
    }
    void file(const std::string& path) {
        ScriptEvent e;
        e.kind = ScriptEvent::Kind::File;
        e.text = path;
        script_ << frame_ << " file " << path << '\n';
        platform_.deliver(form_, e);
    }

    void countFrame() {
        ++scenes_[form_.scene];
        if (form_.scene == Title && form_.creditsMode) ++credits_;
        if (form_.scene == Gameplay && form_.firstArgument.empty() && form_.game.userMapName.empty() && !form_.game.ownMapsMode)
            levels_.insert(form_.game.levelState.number);
    }

    void openTrace() {
        // The last 100,000 frames and the ones before them: enough to see how a failure came about.
        if (trace_.is_open()) {
            trace_.close();
            fs::rename(home_ / "soak-trace.jsonl", home_ / "soak-trace.1.jsonl");
        }
        trace_.open(home_ / "soak-trace.jsonl", std::ios::trunc);
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    SoakOptions options_;
    fs::path home_;
    std::mt19937 random_;
    SoakPlatform platform_;
    TForm1 form_;
    std::ofstream script_, trace_;
    std::set<KeyCode> held_;
    long frame_ = 0;
    enum class Episode { None, Load, Credits };
    Episode episode_ = Episode::None;
    long episodes_ = 0;
    int nextLevel_ = 0;
    std::map<int, long> scenes_;
    long credits_ = 0, loads_ = 0, dialogs_ = 0;
    std::set<int> levels_;
};

}  // namespace

int main(int argc, char** argv) {
    SoakOptions o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--frames") o.frames = std::stol(v);
        else if (a == "--seed") o.seed = static_cast<unsigned>(std::stoul(v));
        else if (a == "--folder") o.folder = v;
        else if (a == "--warmup-frames") o.warmupFrames = std::stol(v);
        else if (a == "--growth-mb") o.growthMb = std::stod(v);
        else if (a == "--frames-per-episode") o.framesPerEpisode = std::stol(v);
        else {
            std::fprintf(stderr, "usage: trivok_soak [--frames N] [--seed N] [--folder DIR] [--warmup-frames N] [--growth-mb MB] [--frames-per-episode N]\n");
            return 2;
        }
    }
    const fs::path home = o.folder.empty() ? fs::temp_directory_path() / ("trivok_soak_" + std::to_string(::getpid())) : fs::path(o.folder);
    fs::remove_all(home);
    prepareHome(home);
    // The game keeps its highscore table in the current folder.
    fs::current_path(home);
    std::printf("soak: %ld frames, seed %u, in %s\n", o.frames, o.seed, home.c_str());
    std::fflush(stdout);
    return Soak(o, home).run();
}
