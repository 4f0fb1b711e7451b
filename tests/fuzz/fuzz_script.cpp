// Fuzz target: the keyboard script of headless runs.
#include "game/platform/Script.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace trivok;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

// The bytes are parsed as a script named "fuzz.txt". A refused script must begin its error with
// that name. An accepted one must keep its events in line order, at frame 1 or later.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto events = parseScript(text, "fuzz.txt", error);
    if (!events) {
        fuzz::check(error.rfind("fuzz.txt:", 0) == 0, "a refused script names the file and line");
        return 0;
    }
    // Starting at 0 means the first event's line must be at least 1. Each later line must be
    // strictly greater, so no two events share a line.
    int line = 0;
    for (const ScriptEvent& e : *events) {
        fuzz::check(e.frame >= 1, "events come at frame 1 or later");
        fuzz::check(e.line > line, "events keep the order of their lines, one per line");
        line = e.line;
        // Only File events are held to non-empty text.
        fuzz::check(e.kind != ScriptEvent::Kind::File || !e.text.empty(), "a file answer names a file");
    }
    return 0;
}
