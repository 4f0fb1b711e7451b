// Command-line options and script parsing.
#include "game/platform/Script.h"

#include <charconv>
#include <sstream>

#include "shared/Text.h"

namespace trivok {
namespace {

bool parseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

std::string trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

// A raw line without the blanks before it: a header line's value may hold a '#'.
std::string trimmedRaw(const std::string& raw) { return trim(raw); }

}  // namespace

std::string usageText() {
    return "Usage: trivok [OPTIONS] [ARG]\n"
           "  ARG                  -debug (debug overlay), or a map file to play\n"
           "  --headless           no window and no sound device; virtual clock\n"
           "  --script FILE        keyboard script for a headless run\n"
           "  --frames N           stop after frame N (default: the script's last frame + 1)\n"
           "  --trace FILE         write one JSON object per frame\n"
           "  --trace-sprites      add every sprite to each trace line\n"
           "  --trace-draw         add every text and picture drawn in the frame\n"
           "  --screenshot N:FILE  save the screen as PNG after frame N (repeatable)\n"
           "  --home DIR           the program's folder (settings file, songs, own maps)\n"
           "  --seed N             seed of the random generator (default: from the clock)\n"
           "  --record FILE        write the windowed run as a script that replays it exactly\n"
           "  --replay FILE        play a recorded run back in the window (Escape ends it)\n"
           "  --zoom N             open the window at N times 800 x 600 (1 to 4)\n"
           "  --check-map FILE...  check maps instead of playing: their entries by kind, walker pairs,\n"
           "                       broken limits, objects off the play area, and whether a player can\n"
           "                       take every heart from the start; exit status 1 when one fails,\n"
           "                       3 when none fails but a check stayed undecided\n"
           "  --help, --version\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    std::size_t i = 0;
    auto value = [&](const std::string& name) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = "option " + name + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a.rfind("--", 0) != 0) break;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--trace-sprites") {
            o.traceSprites = true;
        } else if (a == "--trace-draw") {
            o.traceDraw = true;
        } else if (a == "--help") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--script" || a == "--trace" || a == "--home" || a == "--record" || a == "--replay") {
            auto v = value(a);
            if (!v) return std::nullopt;
            (a == "--script"   ? o.scriptPath
             : a == "--trace"  ? o.tracePath
             : a == "--home"   ? o.home
             : a == "--record" ? o.recordPath
                               : o.replayPath) = *v;
        } else if (a == "--zoom") {
            auto v = value(a);
            if (!v) return std::nullopt;
            long long n = 0;
            if (!parseInt(*v, n) || n < 1 || n > 4) {
                error = "option --zoom needs 1, 2, 3 or 4, not '" + *v + "'";
                return std::nullopt;
            }
            o.zoom = static_cast<int>(n);
        } else if (a == "--frames" || a == "--seed") {
            auto v = value(a);
            if (!v) return std::nullopt;
            long long n = 0;
            if (!parseInt(*v, n) || n < 0 || n > 0xFFFFFFFFLL) {
                error = "option " + a + " needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            if (a == "--frames")
                o.frames = static_cast<int>(std::min<long long>(n, 0x7FFFFFFF));
            else
                o.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--check-map") {
            // Every argument after it is a map to check.
            o.checkMaps.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            if (o.checkMaps.empty()) {
                error = "option --check-map needs at least one map file";
                return std::nullopt;
            }
            return o;
        } else if (a == "--screenshot") {
            auto v = value(a);
            if (!v) return std::nullopt;
            auto colon = v->find(':');
            long long n = 0;
            if (colon == std::string::npos || colon + 1 >= v->size() || !parseInt(v->substr(0, colon), n) || n < 0 ||
                n > 0x7FFFFFFF) {
                error = "option --screenshot needs N:FILE, not '" + *v + "'";
                return std::nullopt;
            }
            o.screenshots.push_back({static_cast<int>(n), v->substr(colon + 1)});
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (o.headless && (!o.recordPath.empty() || !o.replayPath.empty())) {
        error = "--record and --replay are for the window; a headless run plays a recording with --script";
        return std::nullopt;
    }
    if (!o.recordPath.empty() && !o.replayPath.empty()) {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    if (i < args.size()) o.gameArgument = args[i];
    // The game takes one argument; anything after it (an option typed last, say) would otherwise
    // be dropped without a word.
    if (i + 1 < args.size()) {
        error = "unexpected argument '" + args[i + 1] + "' after '" + args[i] + "' (options come first)";
        return std::nullopt;
    }
    return o;
}

std::optional<std::vector<ScriptEvent>> parseScript(const std::string& text, const std::string& fileName, std::string& error,
                                                    ScriptHeader* header) {
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            // '#' starts a comment, except inside the text of "type" and "file" lines after the verb.
            std::istringstream probe(line);
            std::string f, verb;
            probe >> f >> verb;
            if (verb != "type" && verb != "file") line = line.substr(0, hash);
        }
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        std::size_t sp = t.find_first_of(" \t");
        if (t[0] < '0' || t[0] > '9') {
            // A header line of a recording: what the run needs to play as it was recorded.
            const std::string word = t.substr(0, sp);
            const std::string rest = sp == std::string::npos ? "" : trim(trimmedRaw(raw).substr(word.size()));
            if (!header || (word != "seed" && word != "argument" && word != "language" && word != "setting"))
                return fail("a line starts with a frame number from 1 on and an event");
            if (word == "seed") {
                long long n = 0;
                if (!parseInt(rest, n) || n < 0 || n > 0xFFFFFFFFLL) return fail("seed needs a whole number");
                header->seed = static_cast<std::uint32_t>(n);
            } else if (word == "argument") {
                header->argument = rest;
            } else if (word == "language") {
                if (rest != "de" && rest != "en") return fail("language is de or en");
                header->language = rest == "en" ? 1 : 0;
            } else {
                // setting [SECTION] KEY=VALUE
                const std::size_t close = rest.find(']');
                const std::size_t eq = close == std::string::npos ? close : rest.find('=', close);
                if (rest.empty() || rest[0] != '[' || eq == std::string::npos)
                    return fail("setting needs [SECTION] KEY=VALUE");
                // The value stands in quotes, so that blanks at its ends survive.
                std::string value = rest.substr(eq + 1);
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
                header->settings.push_back({rest.substr(1, close - 1), trim(rest.substr(close + 1, eq - close - 1)), value});
            }
            continue;
        }
        long long frame = 0;
        if (sp == std::string::npos || !parseInt(t.substr(0, sp), frame) || frame < 1 || frame > 0x7FFFFFFF)
            return fail("a line starts with a frame number from 1 on and an event");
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
            std::string typed = pos == std::string::npos ? arg : raw.substr(pos + 4);
            if (!typed.empty() && (typed[0] == ' ' || typed[0] == '\t')) typed.erase(0, 1);
            while (!typed.empty() && typed.back() == '\r') typed.pop_back();
            e.text = utf8ToCp1252(typed);
        } else if (verb == "answer") {
            auto a = answerFromName(arg);
            if (!a) return fail("unknown answer '" + arg + "' (Yes, No, OK, Cancel, Retry or Close)");
            e.kind = ScriptEvent::Kind::Answer;
            e.answer = *a;
        } else if (verb == "file") {
            if (arg.empty()) return fail("file needs a path");
            e.kind = ScriptEvent::Kind::File;
            e.text = arg;
        } else if (verb == "file-cancel") {
            e.kind = ScriptEvent::Kind::FileCancel;
        } else if (verb == "close") {
            e.kind = ScriptEvent::Kind::Close;
        } else {
            return fail("unknown event '" + verb + "'");
        }
        events.push_back(e);
    }
    return events;
}

void ScriptRecorder::setHeader(const ScriptHeader& header) {
    head_ = "# A recorded Trivok " TRIVOK_VERSION " game: \"trivok --replay FILE\" shows it in a window,\n"
            "# \"trivok --headless --script FILE\" plays it headless.\n";
    if (header.seed) head_ += "seed " + std::to_string(*header.seed) + "\n";
    if (header.argument && !header.argument->empty()) head_ += "argument " + *header.argument + "\n";
    if (header.language) head_ += std::string("language ") + (*header.language == 1 ? "en" : "de") + "\n";
    for (const ScriptSetting& s : header.settings)
        head_ += "setting [" + s.section + "] " + s.key + "=\"" + s.value + "\"\n";
}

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

void ScriptRecorder::beginHandling() { insertAt_ = lines_.size(); }

void ScriptRecorder::beginFrameStep() { insertAt_ = std::string::npos; }

void ScriptRecorder::keyDown(KeyCode key, ShiftState shift, std::optional<char> typed) {
    const std::string name(keyName(key));
    if (name.empty()) return;
    // The line goes after any answer inserted for an earlier event, and answers to dialogs its
    // handler shows go before it.
    insertAt_ = lines_.size();
    if (pressCharacter(key, shift) == typed) {
        lines_.push_back({frame_, "press " + name});
    } else {
        lines_.push_back({frame_, "keydown " + name});
        if (typed) lines_.push_back({frame_, "type " + cp1252ToUtf8(std::string(1, *typed))});
    }
}

void ScriptRecorder::keyUp(KeyCode key) {
    const std::string name(keyName(key));
    if (name.empty()) return;
    lines_.push_back({frame_, "release " + name});
}

void ScriptRecorder::typed(char cp1252) {
    insertAt_ = lines_.size();
    lines_.push_back({frame_, "type " + cp1252ToUtf8(std::string(1, cp1252))});
}

void ScriptRecorder::answer(MsgAnswer answer) { insert("answer " + std::string(answerName(answer))); }

void ScriptRecorder::file(const std::optional<std::string>& path) { insert(path ? "file " + *path : "file-cancel"); }

void ScriptRecorder::close() {
    insertAt_ = lines_.size();
    lines_.push_back({frame_, "close"});
}

std::string ScriptRecorder::text() const {
    std::string out = head_;
    for (const Line& l : lines_) out += std::to_string(l.frame) + " " + l.text + "\n";
    return out;
}

}  // namespace trivok
