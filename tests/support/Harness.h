// A game in a headless window for tests: send keys, run frames, look at the state.
#pragma once
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "game/platform/Headless.h"
#include "game/shell/Unit1.h"
#include "shared/MapFormat.h"

namespace trivok::test {

// A fresh folder below the system's temporary folder, removed with the harness.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A disk with room for only 16 bytes more while it lives (a file size limit for this process):
// every file the game writes is larger.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// The bytes of a file (empty when it cannot be read), and a file written with exactly these bytes.
std::string fileText(const std::filesystem::path& p);
void writeText(const std::filesystem::path& p, const std::string& bytes);
// The little-endian 32-bit number at a byte offset of a file's bytes, as the game's records hold them.
std::int32_t int32At(const std::string& bytes, std::size_t at);

// Writes a map of the given entries (in the writer's order) and returns its path.
std::string writeMap(const std::filesystem::path& path, const std::vector<MapEntry>& entries);
// A small level: a floor of grass along the bottom under the players' start and one heart at (400, 560).
std::vector<MapEntry> simpleLevel();
// A floor, a heart by the start, the spikes behind it and a heart far away: walking left takes
// 50 points and then every life.
std::vector<MapEntry> spikeLevel();

class Harness {
public:
    explicit Harness(std::string argument = "", bool displayAvailable = true);

    void press(KeyCode key);
    void release(KeyCode key);
    void tap(KeyCode key);  // pressed now, released after the next frame
    void type(const std::string& cp1252);
    // A button of a pad (0 is player 1's): PadPress, PadRelease or PadTap; and its stick moved.
    void pad(ScriptEvent::Kind kind, PadButton button, int pad = 0);
    void padTap(PadButton button, int pad = 0) { this->pad(ScriptEvent::Kind::PadTap, button, pad); }
    void stick(int x, int y, int pad = 0);
    void answer(MsgAnswer a);
    // The answer to the next file dialog: a path, or the dialog cancelled.
    void file(const std::string& path);
    void fileCancel();
    void frames(int n = 1);
    // Closes the window as a user would (close query, then destroy) and opens a fresh one on the
    // same platform, program folder and argument, as a second run of the game would. Not after
    // the game ended itself (menu Quit): the platform then takes no more keys.
    void restart();

    TempFolder home;
    HeadlessPlatform platform;
    std::unique_ptr<TForm1> form;
};

}  // namespace trivok::test
