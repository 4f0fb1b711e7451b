// A run of actions written as a keyboard script.
#include "game/sim/WayScript.h"

#include <algorithm>
#include <sstream>

namespace trivok {

// Keys come in a fixed order (left, right, jump, slow), so the same action always gives the same
// list and wayScript can match held keys by name.
std::vector<std::string> keysOf(const PlayerAction& action) {
    std::vector<std::string> keys;
    if (action.left) keys.emplace_back("Left");
    if (action.right) keys.emplace_back("Right");
    if (action.jump) keys.emplace_back("Up");
    if (action.slow) keys.emplace_back("Left Shift");
    return keys;
}

std::string wayScript(const std::vector<int>& actions, const std::string& header) {
    std::ostringstream out;
    out << header << "1 tap F2\n";
    std::vector<std::string> held;
    // Action f is held from frame f + 1, and each frame writes only what changed since the frame
    // before, releases first. For example, actions with keys {Up}, {Up}, {Left} give: 1 press Up,
    // 3 release Up, 3 press Left, 4 release Left.
    for (std::size_t f = 0; f < actions.size(); ++f) {
        const std::vector<std::string> keys = keysOf(playerActions()[static_cast<std::size_t>(actions[f])]);
        const int frame = static_cast<int>(f) + 1;
        for (const std::string& k : held)
            if (std::find(keys.begin(), keys.end(), k) == keys.end()) out << frame << " release " << k << "\n";
        for (const std::string& k : keys)
            if (std::find(held.begin(), held.end(), k) == held.end()) out << frame << " press " << k << "\n";
        held = keys;
    }
    const int end = static_cast<int>(actions.size()) + 1;
    // When nothing is held, one release line is still written, so the script's last line always
    // falls on the frame after the last action.
    if (held.empty()) held.emplace_back("Up");
    for (const std::string& k : held) out << end << " release " << k << "\n";
    return out.str();
}

}  // namespace trivok
