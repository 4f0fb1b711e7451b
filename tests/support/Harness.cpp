// The headless test harness.
#include "tests/support/Harness.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace trivok::test {

// Joins the process id with a counter shared by every instance in the process, so folders made by
// one test run, or by test processes running side by side, get distinct names.
TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("trivok_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

// Uses the error_code overload so that a folder that cannot be removed does not make the
// destructor throw.
TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// Keeps the old limit and signal handler for the destructor. SIGXFSZ is ignored so that a write
// past the limit fails with an error instead of ending the test process.
FullDisk::FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Starting from a copy of the old limit leaves the hard limit unchanged; only the soft limit
    // drops to 16 bytes.
    rlimit tiny = old_;
    tiny.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
}

// Undoes the constructor's steps, so the process writes freely again once the object is gone.
FullDisk::~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}

// A file that cannot be opened inserts nothing into the stream, which gives an empty string.
std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const std::filesystem::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Needs at least at + 4 bytes. For example, the bytes 01 00 00 80 give 0x80000001, which is
// -2147483647.
std::int32_t int32At(const std::string& bytes, std::size_t at) {
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i) u |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return static_cast<std::int32_t>(u);
}

// Throws instead of returning a flag, so a test whose map cannot be laid out or written stops at
// its setup.
std::string writeMap(const std::filesystem::path& path, const std::vector<MapEntry>& entries) {
    auto map = layOutMap(entries);
    if (!map || !writeMapFile(path.string(), *map)) throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

std::vector<MapEntry> simpleLevel() {
    std::vector<MapEntry> e;
    // Twenty-five tiles, at x 0 through 768.
    for (int x = 0; x < 800; x += 32) e.push_back({x, 592, 21});  // grass under the players' feet (they stand at y 548, 42 high)
    e.push_back({400, 560, 1});
    return e;
}

std::vector<MapEntry> spikeLevel() {
    std::vector<MapEntry> e;
    for (int x = 0; x < 800; x += 32) e.push_back({x, 592, 21});
    e.push_back({100, 560, 1});
    e.push_back({750, 560, 1});
    e.push_back({720, 566, 51});
    return e;
}

// `home` is declared before `platform`, so its folder already exists when the platform is built
// with that path.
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

void Harness::pad(ScriptEvent::Kind kind, PadButton button, int pad) {
    ScriptEvent e;
    e.kind = kind;
    e.button = button;
    e.pad = pad;
    platform.deliver(*form, e);
}

void Harness::stick(int x, int y, int pad) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::PadStick;
    e.x = x;
    e.y = y;
    e.pad = pad;
    platform.deliver(*form, e);
}

void Harness::answer(MsgAnswer a) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Answer;
    e.answer = a;
    platform.deliver(*form, e);
}

void Harness::file(const std::string& path) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::File;
    e.text = path;
    platform.deliver(*form, e);
}

void Harness::fileCancel() {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::FileCancel;
    platform.deliver(*form, e);
}

// The argument is copied out before the reset destroys the form that holds it.
void Harness::restart() {
    form->FormCloseQuery();
    form->FormDestroy();
    std::string argument = form->firstArgument;
    form.reset();
    form = std::make_unique<TForm1>(platform, argument, 1234u);
    form->FormShow();
}

// Each step advances the form by one frame; a `tap` is released only after such a step.
void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) platform.stepFrame(*form);
}

}  // namespace trivok::test
