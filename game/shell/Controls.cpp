// Choosing the players' keys: the game's own, or those of the settings file when they are sound.
#include "game/shell/Controls.h"

#include <algorithm>

#include "shared/Text.h"

namespace trivok {
namespace {

// The left and right keys of a modifier that either of them works.
struct Pair {
    KeyCode either, left, right;
};
constexpr Pair kModifierPairs[] = {{vk::Shift, vk::LShift, vk::RShift},
                                   {vk::Control, vk::LControl, vk::RControl},
                                   {vk::Menu, vk::LMenu, vk::RMenu}};

// Whether pressing one physical key could work both: the same key, or a modifier and one of its sides.
bool overlap(KeyCode a, KeyCode b) {
    if (a == 0 || b == 0) return false;
    if (a == b) return true;
    for (const Pair& p : kModifierPairs)
        if ((a == p.either && (b == p.left || b == p.right)) || (b == p.either && (a == p.left || a == p.right)))
            return true;
    return false;
}

bool share(const KeySet& a, const KeySet& b) {
    for (KeyCode x : a)
        for (KeyCode y : b)
            if (overlap(x, y)) return true;
    return false;
}

// The longest key name at the start of text that ends where the text or the name's separator does.
std::size_t keyNameLength(std::string_view text) {
    std::size_t best = 0;
    for (std::size_t n = 1; n <= text.size(); ++n) {
        const bool ends = n == text.size() || text[n] == ',' || text[n] == ' ';
        if (ends && keyFromName(text.substr(0, n))) best = n;
    }
    return best;
}

}  // namespace

ControlKeys gameControlKeys() {
    ControlKeys keys{};
    for (std::size_t c = 0; c < kControlCount; ++c) keys[c] = kControls[c].gameKeys;
    return keys;
}

std::optional<KeySet> parseKeyList(std::string_view text) {
    KeySet keys{};
    std::size_t count = 0;
    auto skipBlanks = [&] {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    };
    skipBlanks();
    while (!text.empty()) {
        // Key names hold blanks ("Left Shift") and "," is a key: the longest name wins.
        const std::size_t n = keyNameLength(text);
        if (n == 0 || count == keys.size()) return std::nullopt;
        keys[count++] = *keyFromName(text.substr(0, n));
        text.remove_prefix(n);
        skipBlanks();
        if (text.empty()) break;
        if (text.front() != ',') return std::nullopt;
        text.remove_prefix(1);
        skipBlanks();
        if (text.empty()) return std::nullopt;
    }
    if (count == 0) return std::nullopt;
    // Both keys of a modifier are the modifier itself, as the game's own Shift for player 1.
    for (const Pair& p : kModifierPairs) {
        auto left = std::find(keys.begin(), keys.end(), p.left), right = std::find(keys.begin(), keys.end(), p.right);
        if (left == keys.end() || right == keys.end()) continue;
        // The modifier takes the place of whichever side came first.
        *std::min(left, right) = p.either;
        *std::max(left, right) = 0;
    }
    std::stable_partition(keys.begin(), keys.end(), [](KeyCode k) { return k != 0; });
    return keys;
}

std::string keyListText(const KeySet& keys) {
    std::vector<KeyCode> named;
    for (KeyCode k : keys) {
        if (k == 0) continue;
        bool modifier = false;
        for (const Pair& p : kModifierPairs)
            if (k == p.either) {
                named.push_back(p.left);
                named.push_back(p.right);
                modifier = true;
            }
        if (!modifier) named.push_back(k);
    }
    std::string text;
    for (KeyCode k : named) {
        if (!text.empty()) text += ", ";
        text += keyName(k);
    }
    return text;
}

ControlChoice chooseControlKeys(const std::array<std::optional<std::string>, kControlCount>& values) {
    ControlChoice choice{gameControlKeys(), {}};
    std::array<bool, kControlCount> chosen{};
    for (std::size_t c = 0; c < kControlCount; ++c) {
        if (!values[c]) continue;
        std::optional<KeySet> keys = parseKeyList(*values[c]);
        // A list of more than three keys does not fit the input table, which takes three a state.
        if (!keys) {
            choice.warnings.push_back("unknown key \"" + *values[c] + "\" for " + std::string(kControls[c].iniKey) +
                                      ": the game's keys are kept");
            continue;
        }
        choice.keys[c] = *keys;
        chosen[c] = true;
    }
    // A chosen key that another control uses as well is refused, with the game's keys kept for
    // the chosen controls involved. Refusing can uncover a clash with a game key, so go on until
    // nothing clashes; the game's own keys never clash with each other.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t a = 0; a < kControlCount; ++a)
            for (std::size_t b = a + 1; b < kControlCount; ++b) {
                if (!(chosen[a] || chosen[b]) || !share(choice.keys[a], choice.keys[b])) continue;
                choice.warnings.push_back(std::string(kControls[a].iniKey) + " and " + std::string(kControls[b].iniKey) +
                                          " would share a key: the game's keys are kept for them");
                for (std::size_t c : {a, b})
                    if (chosen[c]) {
                        choice.keys[c] = kControls[c].gameKeys;
                        chosen[c] = false;
                    }
                changed = true;
            }
    }
    return choice;
}

}  // namespace trivok
