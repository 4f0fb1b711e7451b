// The headless test harness.
#include "Harness.h"

#include <atomic>
#include <unistd.h>

namespace trivok::test {

// The folder name joins the process id with a per-process counter, so parallel test processes and
// several folders within one process never collide, e.g. trivok_test_4711_0, then
// trivok_test_4711_1.
TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("trivok_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// home is declared before platform, so its folder already exists when its path is passed here.
Harness::Harness(std::string argument, bool displayAvailable) : platform({}, home.path().string()) {
    platform.setDisplayAvailable(displayAvailable);
    form = std::make_unique<TForm1>(platform, std::move(argument), 1234u);
    form->FormShow();
}

void Harness::press(KeyCode key) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Press;
    e.key = key;
    platform.deliver(*form, e);
}

void Harness::release(KeyCode key) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Release;
    e.key = key;
    platform.deliver(*form, e);
}

void Harness::tap(KeyCode key) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Tap;
    e.key = key;
    platform.deliver(*form, e);
}

void Harness::type(const std::string& cp1252) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Type;
    e.text = cp1252;
    platform.deliver(*form, e);
}

void Harness::answer(MsgAnswer a) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Answer;
    e.answer = a;
    platform.deliver(*form, e);
}

void Harness::frames(int n) {
    // Zero or a negative n runs no frame.
    for (int i = 0; i < n; ++i) platform.stepFrame(*form);
}

}  // namespace trivok::test
