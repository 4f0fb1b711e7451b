// A game in a headless window for tests: send keys, run frames, look at the state.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "game/platform/Headless.h"
#include "game/shell/Unit1.h"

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

class Harness {
public:
    explicit Harness(std::string argument = "", bool displayAvailable = true);

    void press(KeyCode key);
    void release(KeyCode key);
    void tap(KeyCode key);  // pressed now, released after the next frame
    void type(const std::string& cp1252);
    void answer(MsgAnswer a);
    void frames(int n = 1);

    TempFolder home;
    HeadlessPlatform platform;
    std::unique_ptr<TForm1> form;
};

}  // namespace trivok::test
