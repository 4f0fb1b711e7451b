// The trace of a headless run: one JSON object per frame with the state tests and tools read.
#pragma once
#include <string>

namespace trivok {

class TForm1;

struct TraceOptions {
    bool sprites = false;
    bool draws = false;
};

// One trace line (without the newline) for the frame just run; with end set, the closing line.
// Takes the events the window recorded since the last line.
std::string traceLine(TForm1& form, int frame, bool end, const TraceOptions& options);

// JSON string literal of UTF-8 text, with quotes.
std::string jsonString(const std::string& utf8);

}  // namespace trivok
