// Writing trace lines.
#include "game/shell/Trace.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/actors/Player.h"
#include "game/shell/Unit1.h"
#include "shared/Text.h"

namespace trivok {

std::string jsonString(const std::string& utf8) {
    std::string out = "\"";
    for (char ch : utf8) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

namespace {

// Whole values below 1e15 print without a fraction, so 3.0 gives "3" and -12.0 gives "-12". Any
// other value prints with ten significant digits, so 0.125 stays "0.125".
std::string num(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream s;
    s.precision(10);
    s << v;
    return s.str();
}

std::string color(Color c) {
    char buf[8];
    // Only the low 24 bits are kept and printed as six hex digits. For example, red gives
    // "#ff0000". The eight-byte buffer holds '#', six digits and the terminator.
    std::snprintf(buf, sizeof buf, "#%06x", c & 0xFFFFFF);
    return buf;
}

std::string boolean(bool b) { return b ? "true" : "false"; }

// Only an `ImageSprite` gets a picture name and the `animPos` and `animCount` fields. Any other
// sprite shows "picture":null and has no animation fields.
std::string spriteJson(const Sprite& s) {
    std::ostringstream o;
    o << "{\"class\":" << jsonString(std::string(s.className()));
    const auto* img = dynamic_cast<const ImageSprite*>(&s);
    o << ",\"picture\":" << (img && img->Image ? jsonString(img->Image->name) : "null");
    o << ",\"x\":" << num(s.X) << ",\"y\":" << num(s.Y) << ",\"z\":" << s.Z() << ",\"w\":" << s.Width
      << ",\"h\":" << s.Height << ",\"visible\":" << boolean(s.Visible) << ",\"collisioned\":" << boolean(s.Collisioned)
      << ",\"dead\":" << boolean(s.isDead());
    if (img) o << ",\"animPos\":" << num(img->AnimPos) << ",\"animCount\":" << img->AnimCount;
    o << "}";
    return o.str();
}

}  // namespace

// Builds one JSON object for the frame and then clears `form.events`. The sounds, dialogs and
// draws listed are therefore those since the previous call, and a second call in the same frame
// lists none.
std::string traceLine(TForm1& form, int frame, bool end, const TraceOptions& options) {
    const GameState& g = form.game;
    std::ostringstream o;
    o << "{";
    if (end) o << "\"end\":true,";
    // The `int{}` braces make the narrow integer fields print as numbers rather than as
    // characters.
    o << "\"frame\":" << frame << ",\"tick\":" << form.platform.tickCount() << ",\"scene\":" << int{form.scene}
      << ",\"level\":" << g.levelState.number << ",\"heartsLeft\":" << g.levelState.heartsLeft
      << ",\"playerCount\":" << int{g.playerCount} << ",\"endReason\":" << int{g.endReason}
      << ",\"fps\":" << form.DXTimer1.FrameRate();
    o << ",\"players\":[";
    // Players are stored at indices 1 and 2; index 0 is not written.
    for (int p = 1; p <= 2; ++p) {
        const PlayerRecord& r = g.players[static_cast<std::size_t>(p)];
        if (p == 2) o << ",";
        o << "{\"name\":" << jsonString(cp1252ToUtf8(r.name)) << ",\"lives\":" << int{r.lives} << ",\"score\":" << r.score
          << ",\"health\":" << r.health << ",\"dead\":" << boolean(r.dead) << ",\"deathCounted\":" << boolean(r.deathCounted)
          << ",\"finalTime\":" << r.finalTime << ",\"carriedTime\":" << r.carriedTime << ",\"actor\":";
        // A player without a sprite on the level gets "actor":null.
        if (const TPlayerSprite* a = r.sprite) {
            o << "{\"x\":" << num(a->X) << ",\"y\":" << num(a->Y) << ",\"xSpeed\":" << a->xSpeed
              << ",\"yImpulse\":" << a->yImpulse << ",\"jumpSpent\":" << boolean(a->jumpSpent)
              << ",\"jumpCut\":" << boolean(a->jumpCut) << ",\"blocked\":" << boolean(a->blocked)
              << ",\"reversed\":" << boolean(a->reversed) << ",\"jumpTopY\":" << num(a->jumpTopY)
              << ",\"picture\":" << (a->Image ? jsonString(a->Image->name) : "null") << ",\"animPos\":" << num(a->AnimPos)
              << "}";
        } else {
            o << "null";
        }
        o << "}";
    }
    o << "]";
    o << ",\"menu\":{\"current\":" << int{form.menuCurrent} << ",\"selected\":" << int{form.menuSelected}
      << ",\"nameEditActive\":" << boolean(form.nameEditActive) << ",\"nameEditPlayer\":" << int{form.nameEditPlayer}
      << ",\"userMapName\":" << jsonString(cp1252ToUtf8(g.userMapName)) << "}";
    o << ",\"sounds\":[";
    for (std::size_t i = 0; i < form.events.sounds.size(); ++i) o << (i ? "," : "") << jsonString(form.events.sounds[i]);
    o << "]";
    o << ",\"music\":";
    if (form.musicFile.empty()) {
        o << "null";
    } else {
        // Drops the folder and the last four characters, meant for ".mid". For example,
        // "…/songs/intro.mid" gives "intro". With no '/', `npos + 1` is 0 and the whole name is
        // kept, and a name of four characters or fewer is kept whole.
        std::string name = form.musicFile.substr(form.musicFile.find_last_of('/') + 1);
        if (name.size() > 4) name.resize(name.size() - 4);
        o << "{\"name\":" << jsonString(name) << ",\"loop\":" << boolean(form.musicLoop) << "}";
    }
    o << ",\"dialogs\":[";
    for (std::size_t i = 0; i < form.events.dialogs.size(); ++i) {
        const DialogRecord& d = form.events.dialogs[i];
        o << (i ? "," : "") << "{\"kind\":" << jsonString(d.kind) << ",\"text\":" << jsonString(d.text)
          << ",\"answer\":" << jsonString(d.answer) << "}";
    }
    o << "]";
    // Sprites and draws are written only when the options ask for them; the other keys are always
    // present.
    if (options.sprites) {
        o << ",\"sprites\":[";
        bool first = true;
        form.DXSpriteEngine.forEachSprite([&](const Sprite& s) {
            o << (first ? "" : ",") << spriteJson(s);
            first = false;
        });
        o << "]";
    }
    if (options.draws) {
        o << ",\"draws\":[";
        for (std::size_t i = 0; i < form.events.draws.size(); ++i) {
            const DrawRecord& d = form.events.draws[i];
            o << (i ? "," : "");
            if (d.isText)
                o << "{\"text\":" << jsonString(cp1252ToUtf8(d.text)) << ",\"x\":" << d.x << ",\"y\":" << d.y
                  << ",\"size\":" << d.size << ",\"color\":" << jsonString(color(d.color)) << "}";
            else
                o << "{\"picture\":" << jsonString(d.picture) << ",\"pattern\":" << d.pattern << ",\"x\":" << d.x
                  << ",\"y\":" << d.y << "}";
        }
        o << "]";
    }
    o << "}";
    // Empties the sound, dialog and draw lists for the next frame, whether or not this line wrote
    // the draws.
    form.events = FrameEvents{};
    return o.str();
}

}  // namespace trivok
