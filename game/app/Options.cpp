// Reading trivok's command line.
#include "game/app/Options.h"

#include <cstdlib>

#include "game/platform/Script.h"

namespace trivok {

// Printed alone on standard output for --help, and on standard error after the error message when
// parsing fails (see main).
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
           "  --replay FILE        play a recorded run back in the window (Escape ends it), or headless\n"
           "                       with --headless; a replay writes no file of the player's\n"
           "  --zoom N             open the window at N times 800 x 600 (1 to 4)\n"
           "  --scale fill|integer fill the window or screen at 4:3 (sharp pixels), or whole zooms only\n"
           "  --smooth, --no-smooth  draw motion between the game's steps at the display's rate, or not\n"
           "  --present-log FILE   write the time and the fraction of a step of every picture shown\n"
           "  --fullscreen, --window\n"
           "                       start on the full screen or in a window, this time only\n"
           "  --position X,Y       open the window with its top-left corner at X,Y of the screen\n"
           "  --check-map FILE...  check maps instead of playing: their entries by kind, walker pairs,\n"
           "                       broken limits, objects off the play area, and whether a player can\n"
           "                       take every heart from the start (a verdict per heart); exit\n"
           "                       status 1 when one fails,\n"
           "                       3 when none fails but a check stayed undecided\n"
           "  -h, --help           print this help;  -v, --version  print the version\n"
           "  --                   ends the options: a map whose name starts with '-' follows\n";
}

// Walks the words left to right: options come first, and the first word that is not an option
// becomes gameArgument. Any bad value, unknown option, conflicting pair or extra word returns
// nothing with error set. Example: {"--zoom","2","map.txt"} gives zoom 2 and gameArgument
// "map.txt".
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    std::size_t i = 0;
    // Takes the option's value by advancing the shared index i, so the loop's own ++i then steps
    // past the value. Example: {"--zoom"} has i=0 and size 1, so i+1 >= 1 and error becomes
    // "option --zoom needs a value".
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
        // The game's own argument "-debug" is the one word starting with '-' that is no option.
        if (a.empty() || a[0] != '-' || a == "-debug") break;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--trace-sprites") {
            o.traceSprites = true;
        } else if (a == "--trace-draw") {
            o.traceDraw = true;
        } else if (a == "--smooth" || a == "--no-smooth") {
            // The later of the two spellings wins; when neither is given smooth stays unset, and
            // the windowed run then leaves its display setting alone.
            o.smooth = a == "--smooth";
        } else if (a == "--scale") {
            auto v = value(a);
            if (!v) return std::nullopt;
            // An unrecognised word leaves scale unset, which is how a bad value is detected here.
            o.scale = scaleModeFromOption(*v);
            if (!o.scale) {
                error = "option --scale needs fill or integer, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version" || a == "-v") {
            o.version = true;
        } else if (a == "--fullscreen" || a == "--window") {
            o.fullScreen = a == "--fullscreen";
        } else if (a == "--position") {
            auto v = value(a);
            if (!v) return std::nullopt;
            // Split at the first comma: "10,-20" gives x=10, y=-20; "10" has no comma and is
            // refused. The 100000 bound keeps the casts to int exact.
            const std::size_t comma = v->find(',');
            long long x = 0, y = 0;
            if (comma == std::string::npos || !parseInteger(v->substr(0, comma), x) ||
                !parseInteger(v->substr(comma + 1), y) || std::abs(x) > 100000 || std::abs(y) > 100000) {
                error = "option --position needs X,Y, not '" + *v + "'";
                return std::nullopt;
            }
            o.position = std::pair<int, int>{static_cast<int>(x), static_cast<int>(y)};
        } else if (a == "--script" || a == "--trace" || a == "--home" || a == "--record" || a == "--replay" ||
                   a == "--present-log") {
            auto v = value(a);
            if (!v) return std::nullopt;
            (a == "--script"   ? o.scriptPath
             : a == "--trace"  ? o.tracePath
             : a == "--home"   ? o.home
             : a == "--record" ? o.recordPath
             : a == "--replay" ? o.replayPath
                               : o.presentLog) = *v;
        } else if (a == "--zoom") {
            auto v = value(a);
            if (!v) return std::nullopt;
            long long n = 0;
            if (!parseInteger(*v, n) || n < 1 || n > 4) {
                error = "option --zoom needs 1, 2, 3 or 4, not '" + *v + "'";
                return std::nullopt;
            }
            o.zoom = static_cast<int>(n);
        } else if (a == "--frames" || a == "--seed") {
            auto v = value(a);
            if (!v) return std::nullopt;
            long long n = 0;
            // One bound for both: 0 to 0xFFFFFFFF fits the uint32 seed, so "--seed 4294967295" is
            // accepted and "--seed -1" is refused. --frames is narrowed further below.
            if (!parseInteger(*v, n) || n < 0 || n > 0xFFFFFFFFLL) {
                error = "option " + a + " needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            if (a == "--frames") {
                // The same bound as a script's frames: a run counts its frames in an int.
                if (n > kMaxScriptFrame) {
                    error = "option --frames goes up to " + std::to_string(kMaxScriptFrame) + " (a day of play), not '" + *v + "'";
                    return std::nullopt;
                }
                o.frames = static_cast<int>(n);
            } else {
                o.seed = static_cast<std::uint32_t>(n);
            }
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
            // Split at the first colon, so the file name may hold colons: "30:C:/a.png" gives
            // frame 30 and file "C:/a.png". "30:" is refused because colon+1 reaches the end. Each
            // use adds one entry.
            if (colon == std::string::npos || colon + 1 >= v->size() || !parseInteger(v->substr(0, colon), n) || n < 0 ||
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
    // The pairing checks run after every option is read, so the order in which the options were
    // typed does not matter.
    if (o.headless && !o.recordPath.empty()) {
        error = "--record is for the window: a headless run is played from its script already";
        return std::nullopt;
    }
    if (!o.scriptPath.empty() && !o.replayPath.empty()) {
        error = "--script and --replay cannot be used together";
        return std::nullopt;
    }
    if (!o.recordPath.empty() && !o.replayPath.empty()) {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    // i is now args.size() when only options were given, or the index of the first non-option
    // word.
    if (i < args.size()) o.gameArgument = args[i];
    // The game takes one argument; anything after it (an option typed last, say) would otherwise
    // be dropped without a word.
    if (i + 1 < args.size()) {
        error = "unexpected argument '" + args[i + 1] + "' after '" + args[i] + "' (options come first)";
        return std::nullopt;
    }
    return o;
}

}  // namespace trivok
