// Reading and writing keyboard scripts.
#include "game/platform/Script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "game/platform/PadInput.h"
#include "shared/Text.h"

namespace trivok {

// from_chars takes a leading '-' but no '+' or blanks, and the end check refuses trailing text, so
// "12x" and "" fail; a number too large for long long fails through its error code.
bool parseInteger(const std::string& text, long long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

namespace {

// Strips blanks, tabs and the '\r' a CRLF file leaves at each line's end; an all-blank string
// gives an empty one.
std::string trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

// A raw line without the blanks before it: a header line's value may hold a '#'.
std::string trimmedRaw(const std::string& raw) { return trim(raw); }

// The words of a pad event after "pad": "[N] press|release|tap BUTTON" or "[N] stick X Y", where
// N counts the pads from 1 (player 1's) and is 1 when left out. Fills the event; returns what
// is wrong, or nothing.
std::string parsePadEvent(const std::string& words, ScriptEvent& e) {
    // Splits on any whitespace, so the words may be separated by several blanks or tabs.
    std::istringstream in(words);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    std::size_t at = 0;
    long long n = 1;
    // Only a word beginning with a digit is taken as a pad number, so "2x press a" gives the
    // pad-number message rather than the verb message.
    if (!w.empty() && !w[0].empty() && w[0][0] >= '0' && w[0][0] <= '9') {
        if (!parseInteger(w[0], n) || n < 1 || n > kMaxPads)
            return "pads are numbered from 1 to " + std::to_string(kMaxPads) + ", not '" + w[0] + "'";
        at = 1;
    }
    // The script counts pads from 1 but the event from 0: "pad 2 tap a" gives pad 1.
    e.pad = static_cast<int>(n - 1);
    const std::string verb = at < w.size() ? w[at] : "";
    // Counts the words after the verb; min keeps it from wrapping when there is no verb: words "3"
    // give at 1, size 1, args 1 - min(1, 2) = 0.
    const std::size_t args = w.size() - std::min(w.size(), at + 1);
    if (verb == "press" || verb == "release" || verb == "tap") {
        // The button is looked up only with exactly one argument, so "pad tap a b" fails like an
        // unknown button.
        const std::optional<PadButton> button = args == 1 ? padButtonFromName(w[at + 1]) : std::nullopt;
        if (!button)
            return "pad " + verb + " needs one of the pad's buttons (a, b, x, y, back, guide, start, leftstick, "
                   "rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright)";
        e.kind = verb == "press" ? ScriptEvent::Kind::PadPress
                 : verb == "release" ? ScriptEvent::Kind::PadRelease
                                     : ScriptEvent::Kind::PadTap;
        e.button = *button;
        return {};
    }
    if (verb == "stick") {
        long long x = 0, y = 0;
        // The values are read as long long and range-checked before the narrowing cast, so "stick
        // 40000 0" fails here instead of wrapping in an int.
        if (args != 2 || !parseInteger(w[at + 1], x) || !parseInteger(w[at + 2], y) || x < PadInput::kStickMin ||
            x > PadInput::kStickMax || y < PadInput::kStickMin || y > PadInput::kStickMax)
            return "pad stick needs X and Y from -32768 to 32767";
        e.kind = ScriptEvent::Kind::PadStick;
        e.x = static_cast<int>(x);
        e.y = static_cast<int>(y);
        return {};
    }
    return "a pad event is press, release, tap or stick";
}

}  // namespace

// lineNo counts every line, blank and comment ones too, so an error names the file's own line.
// Parsing stops at the first bad line, and no events are returned then.
std::optional<std::vector<ScriptEvent>> parseScript(const std::string& text, const std::string& fileName, std::string& error,
                                                    ScriptHeader* header) {
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // The lambda returns std::nullopt, which converts to the function's optional result, so each
    // caller can write "return fail(...)".
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        // The first two words decide: in "120 type a#b" the verb is "type" and the whole line
        // stays, while "5 press a # note" loses its tail.
        if (auto hash = line.find('#'); hash != std::string::npos) {
            // '#' starts a comment, except inside the text of "type" and "file" lines after the verb.
            std::istringstream probe(line);
            std::string f, verb;
            probe >> f >> verb;
            if (verb != "type" && verb != "file") line = line.substr(0, hash);
        }
        std::string t = trim(line);
        // Also catches a line such as "#1 type x", whose '#' was kept because its second word is
        // "type".
        if (t.empty() || t[0] == '#') continue;
        std::size_t sp = t.find_first_of(" \t");
        // Any line not opening with a digit is taken as a header line, so "-3 press a" ends with
        // the frame-number message below.
        if (t[0] < '0' || t[0] > '9') {
            // A header line of a recording: what the run needs to play as it was recorded.
            const std::string word = t.substr(0, sp);
            // The value is taken from the raw line, not from t, so a '#' that the comment
            // stripping cut off stays in it: "argument a #b" gives "a #b".
            const std::string rest = sp == std::string::npos ? "" : trim(trimmedRaw(raw).substr(word.size()));
            if (word != "seed" && word != "argument" && word != "language" && word != "setting")
                return fail("a line starts with a frame number from 1 on and an event");
            if (!header) return fail("'" + word + "' is a line of a recorded run: play it with --replay");
            if (word == "seed") {
                long long n = 0;
                // The range matches the header's 32-bit seed, so the cast cannot lose bits.
                if (!parseInteger(rest, n) || n < 0 || n > 0xFFFFFFFFLL) return fail("seed needs a whole number");
                header->seed = static_cast<std::uint32_t>(n);
            } else if (word == "argument") {
                header->argument = rest;
            } else if (word == "language") {
                if (rest != "de" && rest != "en") return fail("language is de or en");
                header->language = rest == "en" ? 1 : 0;
            } else {
                // setting [SECTION] KEY=VALUE
                const std::size_t close = rest.find(']');
                // '=' is sought only after ']'. "[audio] volume=\"0.5\"" gives section "audio",
                // key "volume" and value "0.5".
                const std::size_t eq = close == std::string::npos ? close : rest.find('=', close);
                if (rest.empty() || rest[0] != '[' || eq == std::string::npos)
                    return fail("setting needs [SECTION] KEY=VALUE");
                // The value stands in quotes, so that blanks at its ends survive.
                std::string value = rest.substr(eq + 1);
                // The quotes are dropped only when they stand at both ends; a lone '"' stays as it
                // is.
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
                // The key is trimmed but the value is not: its blanks were kept inside the quotes.
                header->settings.push_back({rest.substr(1, close - 1), trim(rest.substr(close + 1, eq - close - 1)), value});
            }
            continue;
        }
        long long frame = 0;
        if (sp == std::string::npos || !parseInteger(t.substr(0, sp), frame) || frame < 1)
            return fail("a line starts with a frame number from 1 on and an event");
        // 24 * 60 * 60 * 20 = 1,728,000 frames.
        if (frame > kMaxScriptFrame)
            return fail("frame " + std::to_string(frame) + " is beyond the last a script may name, " +
                        std::to_string(kMaxScriptFrame) + " (a day of play)");
        std::string rest = trim(t.substr(sp));
        std::size_t sp2 = rest.find_first_of(" \t");
        std::string verb = rest.substr(0, sp2);
        std::string arg = sp2 == std::string::npos ? "" : trim(rest.substr(sp2));
        ScriptEvent e;
        e.frame = static_cast<int>(frame);
        e.line = lineNo;
        if (verb == "press" || verb == "release" || verb == "tap" || verb == "keydown") {
            auto key = keyFromName(arg);
            if (!key) return fail("unknown key '" + arg + "'");
            e.kind = verb == "press"     ? ScriptEvent::Kind::Press
                     : verb == "release" ? ScriptEvent::Kind::Release
                     : verb == "tap"     ? ScriptEvent::Kind::Tap
                                         : ScriptEvent::Kind::KeyDown;
            e.key = *key;
        } else if (verb == "type") {
            e.kind = ScriptEvent::Kind::Type;
            // The text is the rest of the raw line after "type " (blanks inside it count).
            std::size_t pos = raw.find("type");
            // The typed text is cut from the raw line after its first "type", so its inner and
            // trailing blanks survive. Only one separator is dropped: "12 type  x" types " x".
            std::string typed = pos == std::string::npos ? arg : raw.substr(pos + 4);
            if (!typed.empty() && (typed[0] == ' ' || typed[0] == '\t')) typed.erase(0, 1);
            while (!typed.empty() && typed.back() == '\r') typed.pop_back();
            // The script holds UTF-8, while the event holds the game's Windows-1252 bytes.
            e.text = utf8ToCp1252(typed);
        } else if (verb == "answer") {
            auto a = answerFromName(arg);
            if (!a) return fail("unknown answer '" + arg + "' (Yes, No, OK, Cancel, Retry or Close)");
            e.kind = ScriptEvent::Kind::Answer;
            e.answer = *a;
        } else if (verb == "file") {
            // The path is the trimmed remainder, so blanks at its ends are lost, but a '#' inside
            // it stays.
            if (arg.empty()) return fail("file needs a path");
            e.kind = ScriptEvent::Kind::File;
            e.text = arg;
        } else if (verb == "file-cancel") {
            e.kind = ScriptEvent::Kind::FileCancel;
        } else if (verb == "close") {
            e.kind = ScriptEvent::Kind::Close;
        } else if (verb == "pad") {
            // A non-empty reason means the pad words were wrong; parsePadEvent has already filled
            // the event otherwise.
            if (std::string why = parsePadEvent(arg, e); !why.empty()) return fail(why);
        } else {
            return fail("unknown event '" + verb + "'");
        }
        // Events keep the file's order and are not sorted by frame here.
        events.push_back(e);
    }
    return events;
}

// Each call rebuilds the whole header. Only the fields that are set are written, and an empty
// argument is left out; setting values are written in quotes so that parseScript gives back blanks
// at their ends.
void ScriptRecorder::setHeader(const ScriptHeader& header) {
    head_ = "# A recorded Trivok " TRIVOK_VERSION " game: \"trivok --replay FILE\" shows it in a window,\n"
            "# \"trivok --headless --replay FILE\" plays it headless.\n";
    if (header.seed) head_ += "seed " + std::to_string(*header.seed) + "\n";
    if (header.argument && !header.argument->empty()) head_ += "argument " + *header.argument + "\n";
    if (header.language) head_ += std::string("language ") + (*header.language == 1 ? "en" : "de") + "\n";
    for (const ScriptSetting& s : header.settings)
        head_ += "setting [" + s.section + "] " + s.key + "=\"" + s.value + "\"\n";
}

// The line goes in at insertAt_, which then moves past it, so several answers keep their order.
// After keyDown pushes "press A" at index 0 with insertAt_ 0, two answers give [Yes, No, press A].
// After beginFrameStep (npos) or at the end, lines are simply appended.
void ScriptRecorder::insert(std::string text) {
    Line line{frame_, std::move(text)};
    if (insertAt_ >= lines_.size()) {
        lines_.push_back(std::move(line));
        insertAt_ = lines_.size();
        return;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt_), std::move(line));
    ++insertAt_;
}

// npos is at or past any size, so insert appends until a new input event sets the place again.
void ScriptRecorder::beginFrameStep() { insertAt_ = std::string::npos; }

void ScriptRecorder::keyDown(KeyCode key, ShiftState shift, std::optional<char> typed) {
    const std::string name(keyName(key));
    if (name.empty()) return;
    // The line goes after any answer inserted for an earlier event, and answers to dialogs its
    // handler shows go before it.
    insertAt_ = lines_.size();
    // Both sides are optionals: a key that types nothing in either case compares equal and is
    // written as a plain "press".
    if (pressCharacter(key, shift) == typed) {
        lines_.push_back({frame_, "press " + name});
    } else {
        lines_.push_back({frame_, "keydown " + name});
        // The character is stored as UTF-8; parseScript turns it back into Windows-1252.
        if (typed) lines_.push_back({frame_, "type " + cp1252ToUtf8(std::string(1, *typed))});
    }
}

// insertAt_ is left alone, so a later answer still goes before the last press.
void ScriptRecorder::keyUp(KeyCode key) {
    const std::string name(keyName(key));
    if (name.empty()) return;
    lines_.push_back({frame_, "release " + name});
}

void ScriptRecorder::typed(char cp1252) {
    insertAt_ = lines_.size();
    lines_.push_back({frame_, "type " + cp1252ToUtf8(std::string(1, cp1252))});
}

namespace {

// Player 1's pad is left unnumbered because the parser takes 1 when the number is missing; pad 2
// gives "pad 3 ".
std::string padWord(int pad) { return pad == 0 ? "pad " : "pad " + std::to_string(pad + 1) + " "; }

}  // namespace

void ScriptRecorder::padButton(int pad, PadButton button, bool down) {
    const std::string line = padWord(pad) + (down ? "press " : "release ") + std::string(padButtonName(button));
    // Only a press moves the place for answers; a release is appended after it.
    if (down) insertAt_ = lines_.size();
    lines_.push_back({frame_, line});
}

void ScriptRecorder::padStick(int pad, int x, int y) {
    insertAt_ = lines_.size();
    lines_.push_back({frame_, padWord(pad) + "stick " + std::to_string(x) + " " + std::to_string(y)});
}

// The answer goes through insert, before the event whose handler asked, or at the frame's end
// after beginFrameStep.
void ScriptRecorder::answer(MsgAnswer answer) { insert("answer " + std::string(answerName(answer))); }

void ScriptRecorder::file(const std::optional<std::string>& path) { insert(path ? "file " + *path : "file-cancel"); }

void ScriptRecorder::close() {
    insertAt_ = lines_.size();
    lines_.push_back({frame_, "close"});
}

// Each line is written with its own frame, followed by the event words.
std::string ScriptRecorder::text() const {
    std::string out = head_;
    for (const Line& l : lines_) out += std::to_string(l.frame) + " " + l.text + "\n";
    return out;
}

}  // namespace trivok
