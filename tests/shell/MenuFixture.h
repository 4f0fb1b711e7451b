// A game in a headless window with its menu open, and a platform that remembers every message box.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "shared/Text.h"
#include "tests/support/Harness.h"

namespace trivok::test {

inline bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The [Keys] section a first run writes with the game's own keys, after [Main] (lines ending in LF).
inline const std::string kGameKeysSection = "\n[Keys]\nPlayer1Left=H, Left, Keypad 4\nPlayer1Right=L, Right, Keypad 6\nPlayer1Jump=K, Up, Keypad 8\nPlayer1Down=J, Down, Keypad 2\nPlayer1Slow=Left Shift, Right Shift\nPlayer2Left=A\nPlayer2Right=D\nPlayer2Jump=W\nPlayer2Down=S\nPlayer2Slow=Tab\n";

// The songs belong in the program's folder: without them every song asked for warns.
inline void copySongs(const std::filesystem::path& folder) {
    for (const char* song : {"intro.mid", "credits.mid", "gameover.mid", "bg.mid"})
        std::filesystem::copy_file(std::filesystem::path(TRIVOK_SOURCE_DIR) / "data" / "songs" / song, folder / song,
                                   std::filesystem::copy_options::overwrite_existing);
}

// Fixes the start language for the windows a test creates, and restores the old one.
class StartLanguage {
public:
    explicit StartLanguage(const char* locale) {
        if (const char* old = std::getenv("LC_ALL")) old_ = old;
        ::setenv("LC_ALL", locale, 1);
    }
    ~StartLanguage() {
        if (old_) ::setenv("LC_ALL", old_->c_str(), 1);
        else ::unsetenv("LC_ALL");
    }

private:
    std::optional<std::string> old_;
};

struct MenuGame : Harness {
    explicit MenuGame(std::string argument = "") : Harness(std::move(argument)) { copySongs(home.path()); }
    TForm1& f() { return *form; }
    // F1 and the frame that carries it out.
    void openMenu() {
        tap(vk::F1);
        frames(1);
    }
    // Moves the selection down to item n of the menu shown.
    void select(int n) {
        while (f().menuSelected != n) tap(vk::Down);
    }
    void enter() { tap(vk::Return); }
    void escape() { tap(vk::Escape); }
    // The texts drawn by one frame of the current scene.
    std::vector<DrawRecord> drawFrame() {
        f().recordDraws();
        f().events.draws.clear();
        frames(1);
        std::vector<DrawRecord> d = f().events.draws;
        f().Draw.setDrawLog(nullptr);
        return d;
    }
    std::string caption(int menu, int item) { return cp1252ToUtf8(f().menuCaption(menu, item)); }
    std::vector<std::string> dialogTexts() {
        std::vector<std::string> t;
        for (const DialogRecord& d : f().events.dialogs) t.push_back(d.text);
        return t;
    }
};

// A headless platform that also remembers the icon and buttons of each message box.
class BoxLogPlatform : public HeadlessPlatform {
public:
    struct Box {
        std::string text;
        MsgIcon icon;
        unsigned buttons;
        ButtonLabels labels;
    };
    explicit BoxLogPlatform(std::string folder) : HeadlessPlatform({}, std::move(folder)) {}
    MsgAnswer messageBox(const std::string& text, MsgIcon icon, unsigned buttons, const ButtonLabels& labels) override {
        boxes.push_back({text, icon, buttons, labels});
        return HeadlessPlatform::messageBox(text, icon, buttons, labels);
    }
    std::optional<std::string> chooseSavedGame(const SavedGameRequest& request) override {
        savedGameRequests.push_back(request);
        if (!dialogsOpen) throw FileDialogUnavailable("no dialog program");
        return HeadlessPlatform::chooseSavedGame(request);
    }
    std::vector<Box> boxes;
    std::vector<SavedGameRequest> savedGameRequests;
    bool dialogsOpen = true;  // false: as without zenity, no file dialog can be shown
};

// A window on that platform, for the tests that look at the boxes themselves.
struct BoxedGame {
    explicit BoxedGame(std::string argument = "") : platform(home.path().string()) {
        copySongs(home.path());
        form = std::make_unique<TForm1>(platform, std::move(argument), 99u);
        form->FormShow();
    }
    void key(KeyCode k) {
        ScriptEvent e;
        e.kind = ScriptEvent::Kind::Tap;
        e.key = k;
        platform.deliver(*form, e);
    }
    void answer(MsgAnswer a) {
        ScriptEvent e;
        e.kind = ScriptEvent::Kind::Answer;
        e.answer = a;
        platform.deliver(*form, e);
    }
    void file(const std::string& path) {
        ScriptEvent e;
        e.kind = ScriptEvent::Kind::File;
        e.text = path;
        platform.deliver(*form, e);
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) platform.stepFrame(*form);
    }
    TempFolder home;
    BoxLogPlatform platform;
    std::unique_ptr<TForm1> form;
};

}  // namespace trivok::test
