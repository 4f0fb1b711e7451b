// Parsing level sources and compiling them into map entries: the grid is tiled by families (ground,
// grass walls, girders, trees, branches) so that end pieces close every run and grass lies only on
// top; single objects are placed by pixel.
#include "tools/levelc/LevelSource.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>
#include <string_view>

#include "shared/KindCatalogue.h"
#include "shared/Text.h"

namespace levelc {
namespace {

using trivok::MapEntry;

std::string trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The kind whose editor picture has this name (letter case ignored); 0 when there is none.
std::uint8_t kindOfPicture(std::string_view picture) {
    for (const trivok::KindInfo& k : trivok::kKindCatalogue)
        if (k.role != trivok::ObjectRole::Reserved && trivok::equalsIgnoreCase(k.editorPicture, picture)) return k.code;
    return 0;
}

// Friendly names for the objects a level lists; every editor picture name works as well.
struct Alias {
    std::string_view name;
    std::string_view picture;
};
constexpr std::array<Alias, 19> kAliases = {{
    {"heart", "herz"},       {"dragon", "drache_l"}, {"worm", "wurm_r"},       {"beetle", "kaefer_r"},
    {"crate", "baum10"},     {"gem1", "rubin1"},     {"gem2", "rubin2"},       {"gem3", "rubin3"},
    {"diamond", "rubin4"},   {"cannon", "kanone"},   {"flyer", "gegner1_l"},   {"robot", "gegner2_l"},
    {"spikes", "stachel"},   {"crown", "krone2"},    {"leaves", "krone"},      {"bush", "baum12"},
    {"shrub", "baum13"},     {"sapling", "baum14"},  {"log", "baum3"},
}};

std::uint8_t kindOfName(std::string_view name) {
    for (const Alias& a : kAliases)
        if (trivok::equalsIgnoreCase(a.name, name)) return kindOfPicture(a.picture);
    return kindOfPicture(name);
}

const trivok::KindInfo& info(std::uint8_t kind) { return *trivok::findKind(kind); }

// ---- the grid

enum class Family { None, Ground, Wall, Girder, Trunk, ThickBranch, ThinBranch, Single };

Family familyOf(char c) {
    switch (c) {
        case 'G': case 'E': case 'S': case 'O': case 'U': return Family::Ground;
        case 'W': return Family::Wall;
        case 'P': return Family::Girder;
        case 'T': case 'K': case 'A': return Family::Trunk;
        case '-': return Family::ThickBranch;
        case '~': return Family::ThinBranch;
        case 'X': case '^': case 'C': case '*': case '1': case '2': case '3': case 'D': return Family::Single;
        default: return Family::None;
    }
}

constexpr std::string_view kGridCharacters = ".GESOUWPTKA-~X^C*123D";

class GridCompiler {
public:
    explicit GridCompiler(const std::vector<std::string>& grid) : grid_(grid) {}

    char at(int c, int r) const {
        if (c < 0 || r < 0 || c >= kColumns || r >= kRows) return '.';
        return grid_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    }
    bool same(int c, int r, Family f) const { return familyOf(at(c, r)) == f; }

    // Adds the entries of every cell, row by row; false (error set) on a broken knotted trunk.
    bool compile(std::vector<MapEntry>& out, std::string& error) {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                if (!cell(c, r, out, error)) return false;
        return true;
    }

private:
    // A run's end piece is narrower than a cell; it lies against its neighbour so that the run has
    // no seam, leaving the gap on the open side.
    void put(std::vector<MapEntry>& out, std::string_view picture, int c, int r, bool alignRight, int dy = 0) {
        const std::uint8_t kind = kindOfPicture(picture);
        const int dx = alignRight ? kCell - info(kind).width : 0;
        out.push_back({cellX(c) + dx, cellY(r) + dy, kind});
    }
    // Pieces chosen by position, so that long runs do not repeat one picture and a recompile gives
    // the same map.
    static std::string_view pick(std::initializer_list<std::string_view> pictures, int c, int r) {
        const auto n = static_cast<int>(pictures.size());
        return pictures.begin()[((c * 7 + r * 5) % n + n) % n];
    }

    bool cell(int c, int r, std::vector<MapEntry>& out, std::string& error) {
        const char ch = at(c, r);
        const Family f = familyOf(ch);
        const bool openLeft = !same(c - 1, r, f), openRight = !same(c + 1, r, f);
        switch (ch) {
            case 'G':
            case 'E': {
                const bool grass = ch == 'G' && !same(c, r - 1, Family::Ground);
                if (openLeft && !openRight)
                    put(out, grass ? "gras1" : "dreck8", c, r, true);
                else if (openRight && !openLeft)
                    put(out, grass ? "gras5" : "dreck9", c, r, false);
                else if (grass)
                    put(out, pick({"gras2", "gras3", "gras4"}, c, r), c, r, false);
                else
                    put(out, pick({"dreck1", "dreck2", "dreck3", "dreck6", "dreck1", "dreck3"}, c, r), c, r, false);
                return true;
            }
            case 'S': put(out, "dreck4", c, r, false); return true;
            case 'O': put(out, "dreck7", c, r, false); return true;
            case 'U': put(out, "dreck5", c, r, false); return true;
            case 'W':
                if (openLeft && !openRight)
                    put(out, "grasmauerende_l", c, r, true);
                else if (openRight && !openLeft)
                    put(out, "grasmauerende_r", c, r, false);
                else
                    put(out, "grasmauer", c, r, false);
                return true;
            case 'P':
                if (openLeft && !openRight)
                    put(out, "plattform6", c, r, true);
                else if (openRight && !openLeft)
                    put(out, "plattform9", c, r, false);
                else
                    put(out, c % 2 ? "plattform8" : "plattform7", c, r, false);
                return true;
            case 'T': {
                const bool foot = !same(c, r + 1, Family::Trunk), top = !same(c, r - 1, Family::Trunk);
                if (top)
                    put(out, "baum9", c, r, false);
                else if (foot)
                    put(out, "baum2", c, r, false);
                else
                    put(out, r % 3 == 1 ? "baum5" : "baum1", c, r, false);
                return true;
            }
            case 'A': put(out, "baum8", c, r, false); return true;
            case 'K': {
                // A knotted piece is two cells high: its upper cell places it, the lower one is covered.
                int run = 0;
                for (int k = r; at(c, k) == 'K'; --k) ++run;
                if (run % 2 == 0) return true;
                if (at(c, r + 1) != 'K') {
                    error = "the knotted trunk at column " + std::to_string(c) + ", row " + std::to_string(r) +
                            " needs a second K below it";
                    return false;
                }
                put(out, "baum11", c, r, false);
                return true;
            }
            case '-':
            case '~': {
                // The leafy piece ends a branch on the side away from its trunk.
                const bool thick = ch == '-';
                const bool leftTrunk = [&] {
                    int k = c;
                    while (at(k, r) == ch) --k;
                    return same(k, r, Family::Trunk);
                }();
                const bool freeEnd = leftTrunk ? openRight : openLeft;
                if (!freeEnd)
                    put(out, thick ? "baum3" : "baum6", c, r, false);
                else
                    put(out, thick ? "baum4" : "baum7", c, r, false);
                return true;
            }
            case 'X': put(out, "baum10", c, r, false); return true;
            // The game draws a spike's picture 2 pixels up and left of its position (its deadly box
            // is 5 pixels smaller than the picture and the picture is centred on it): shifting the
            // entry puts the picture exactly into the cell, standing on the ground below.
            case '^': out.push_back({cellX(c) + 2, cellY(r) + 2, kindOfPicture("stachel")}); return true;
            case 'C': put(out, "kanone", c, r, false, kCell - info(kindOfPicture("kanone")).height); return true;
            case '*': case '1': case '2': case '3': case 'D': {
                const std::string_view picture = ch == '*' ? "herz" : ch == '1' ? "rubin1" : ch == '2' ? "rubin2"
                                                 : ch == '3' ? "rubin3" : "rubin4";
                const trivok::KindInfo& k = info(kindOfPicture(picture));
                out.push_back({cellX(c) + (kCell - k.width) / 2, cellY(r) + (kCell - k.height) / 2, k.code});
                return true;
            }
            default: return true;
        }
    }

    const std::vector<std::string>& grid_;
};

struct Box {
    int x, y, w, h;
    bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

Box boxOf(const MapEntry& e) {
    const trivok::KindInfo& k = info(e.kind);
    return {e.x, e.y, k.width, k.height};
}

}  // namespace

std::optional<LevelSource> parseLevelSource(const std::string& text, const std::string& fileName, std::string& error) {
    LevelSource level;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    bool inGrid = false;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (inGrid) {
            std::string row = raw;
            while (!row.empty() && (row.back() == '\r' || row.back() == ' ')) row.pop_back();
            if (row == "end") {
                if (level.grid.size() != kRows) return fail("the grid has " + std::to_string(level.grid.size()) + " rows, not " + std::to_string(kRows));
                inGrid = false;
                continue;
            }
            if (row.size() != kColumns) return fail("a grid row has " + std::to_string(row.size()) + " characters, not " + std::to_string(kColumns));
            for (char c : row)
                if (kGridCharacters.find(c) == std::string_view::npos) return fail(std::string("unknown grid character '") + c + "'");
            level.grid.push_back(row);
            continue;
        }
        std::string line = raw;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        line = trim(line);
        if (line.empty()) continue;
        const std::size_t sp = line.find_first_of(" \t");
        const std::string word = line.substr(0, sp);
        const std::string rest = sp == std::string::npos ? "" : trim(line.substr(sp));
        if (word == "level") {
            if (!parseInt(rest, level.number) || level.number < 1) return fail("level needs its number");
        } else if (word == "name") {
            level.name = rest;
        } else if (word == "idea") {
            level.idea = rest;
        } else if (word == "new") {
            level.introduces = rest;
        } else if (word == "grid") {
            if (!level.grid.empty()) return fail("a second grid");
            inGrid = true;
        } else {
            std::istringstream fields(rest);
            std::string xs, ys, to, txs, extra;
            fields >> xs >> ys >> to >> txs >> extra;
            PlacedObject o;
            o.name = word;
            o.line = lineNo;
            o.kind = kindOfName(word);
            if (o.kind == 0) return fail("unknown object '" + word + "'");
            if (!parseInt(xs, o.x) || !parseInt(ys, o.y)) return fail(word + " needs its x and y in pixels");
            if (trivok::isWalkerKind(o.kind)) {
                int tx = 0;
                if (to != "to" || !parseInt(txs, tx) || !extra.empty()) return fail(word + " needs 'X Y to TURN_X'");
                o.turnX = tx;
            } else if (!to.empty()) {
                return fail("unexpected '" + to + "' after " + word);
            }
            level.objects.push_back(o);
        }
    }
    if (inGrid) return fail("the grid has no 'end'");
    if (level.number == 0) return fail("no 'level N' line");
    if (level.name.empty()) return fail("no 'name' line");
    if (level.grid.empty()) return fail("no grid");
    return level;
}

std::optional<std::vector<MapEntry>> compileLevel(const LevelSource& level, std::string& error) {
    // The players appear at (769, 548), 31 x 42, standing on the bottom row: their cell and the one
    // above it stay free, and they need ground under their feet.
    auto cell = [&](int r) { return level.grid[static_cast<std::size_t>(r)][kColumns - 1]; };
    if (cell(kRows - 2) != '.' || cell(kRows - 3) != '.' || familyOf(cell(kRows - 1)) != Family::Ground) {
        error = "the players appear in the bottom right cell: it and the cell above must be free, with ground below";
        return std::nullopt;
    }
    std::vector<MapEntry> entries;
    GridCompiler grid(level.grid);
    if (!grid.compile(entries, error)) return std::nullopt;
    for (const PlacedObject& o : level.objects) {
        entries.push_back({o.x, o.y, o.kind});
        if (o.turnX) entries.push_back({*o.turnX, o.y, o.kind});
    }
    // A walker never moves vertically and takes back every step into a tile: one that starts
    // inside a tile stays where it is for good.
    std::vector<Box> tiles;
    for (const MapEntry& e : entries) {
        const trivok::ObjectRole role = info(e.kind).role;
        if (role == trivok::ObjectRole::Tile || role == trivok::ObjectRole::Cannon) tiles.push_back(boxOf(e));
    }
    for (const PlacedObject& o : level.objects) {
        if (!o.turnX) continue;
        const Box walker = boxOf({o.x, o.y, o.kind});
        const std::string where = "line " + std::to_string(o.line) + ": the " + o.name + " at (" + std::to_string(o.x) +
                                  ", " + std::to_string(o.y) + ")";
        bool standing = false;
        for (const Box& t : tiles) {
            if (walker.overlaps(t)) {
                error = where + " starts inside a tile and could never move";
                return std::nullopt;
            }
            standing = standing || (t.y == walker.y + walker.h && walker.x < t.x + t.w && t.x < walker.x + walker.w);
        }
        // Walkers ignore gravity, so one placed a little too high would crawl along in mid-air;
        // in our levels they all walk on something.
        if (!standing) {
            error = where + " does not stand on a tile";
            return std::nullopt;
        }
    }
    return entries;
}

std::optional<trivok::MapFile> buildMap(const LevelSource& level, std::string& error) {
    auto entries = compileLevel(level, error);
    if (!entries) return std::nullopt;
    auto map = trivok::layOutMap(*entries);
    if (!map) {
        error = "the level needs " + std::to_string(entries->size()) + " entries; a map holds at most 500";
        return std::nullopt;
    }
    return map;
}

}  // namespace levelc
