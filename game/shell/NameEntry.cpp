// Typing the player names and choosing a user map in the menu.
#include <algorithm>
#include <filesystem>

#include "game/shell/Unit1.h"
#include "shared/Text.h"

namespace trivok {
namespace {

// Sorted ignoring case; names equal but for case (distinct files here) in a fixed order.
bool mapNameLess(const std::string& a, const std::string& b) {
    int c = compareIgnoreCase(a, b);
    return c != 0 ? c < 0 : a < b;
}

bool isMapFileName(const std::string& name) {
    return name.size() >= 4 && equalsIgnoreCase(std::string_view(name).substr(name.size() - 4), ".map");
}

// A file name the menu can show and the settings file can keep: one Windows-1252 byte per
// character and no control characters. Nothing when the name has other characters.
std::optional<std::string> menuFileName(const std::string& utf8) {
    std::string cp = utf8ToCp1252(utf8);
    if (cp1252ToUtf8(cp) != utf8) return std::nullopt;
    if (std::any_of(cp.begin(), cp.end(), [](char c) { return static_cast<unsigned char>(c) < 32; })) return std::nullopt;
    return cp;
}

bool isTyped(char c) { return static_cast<unsigned char>(c) >= 32; }

}  // namespace

void TForm1::nameEntryKeyPress(char c) {
    if (nameEditPlayer != 0 && menuCurrent == 1 && isTyped(c)) {
        std::string& name = game.players[nameEditPlayer].name;
        if (name.size() < kPlayerNameCapacity) name += c;
    }
    if (nameEditActive && menuCurrent == 3 && isTyped(c) && c != ' ') mapTypeAhead(c);
    if (c == '\b' && menuCurrent == 1 && nameEditPlayer != 0) {
        std::string& name = game.players[nameEditPlayer].name;
        if (!name.empty()) name.pop_back();
    }
    if (c == '\b' && menuCurrent == 3 && nameEditActive && !game.userMapName.empty()) game.userMapName.pop_back();
}

bool TForm1::nameKeyboardShown() const {
    return nameKeyboard && nameEditActive && menuCurrent == 1 && nameEditPlayer != 0 && platform.lastInputFromPad();
}

void TForm1::pressNameKeyboard(const OnScreenKeyboard::Press& press) {
    switch (press.action) {
        case OnScreenKeyboard::Action::Type: nameEntryKeyPress(press.character); break;
        case OnScreenKeyboard::Action::Delete: nameEntryKeyPress('\b'); break;
        case OnScreenKeyboard::Action::Ok: executeMenuCommand(); break;
    }
}

void TForm1::rebuildMapList() {
    mapList.clear();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(platform.folders().maps.empty() ? "." : platform.folders().maps, ec), end; !ec && it != end; it.increment(ec)) {
        // Only files can be maps; a folder called "x.map" is not offered.
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (!isMapFileName(name)) continue;
        if (auto shown = menuFileName(name)) mapList.push_back(std::move(*shown));
    }
    std::sort(mapList.begin(), mapList.end(), mapNameLess);

    // The chosen map as the list spells it: the exact name first, else one differing in case.
    auto found = std::find(mapList.begin(), mapList.end(), game.userMapName);
    if (found == mapList.end())
        found = std::find_if(mapList.begin(), mapList.end(),
                             [&](const std::string& m) { return equalsIgnoreCase(m, game.userMapName); });
    userMapIndex = found == mapList.end() || game.userMapName.empty() ? kNoUserMap
                                                                      : static_cast<std::int32_t>(found - mapList.begin());
    takeMapAtIndex();
}

void TForm1::takeMapAtIndex() {
    if (userMapIndex >= 0 && userMapIndex < static_cast<std::int32_t>(mapList.size())) {
        game.userMapName = mapList[static_cast<std::size_t>(userMapIndex)];
    } else {
        game.userMapName.clear();
        userMapIndex = kNoUserMap;
    }
}

void TForm1::browseMapList(KeyCode key) {
    // Up walks forward through the sorted names, Down backward; both pass through "none"
    // between the last name and the first.
    const auto last = static_cast<std::int32_t>(mapList.size()) - 1;
    if (key == vk::Up) userMapIndex = userMapIndex == kNoUserMap ? 0 : userMapIndex < last ? userMapIndex + 1 : kNoUserMap;
    if (key == vk::Down) userMapIndex = userMapIndex == kNoUserMap ? last : userMapIndex > 0 ? userMapIndex - 1 : kNoUserMap;
    takeMapAtIndex();
}

void TForm1::mapTypeAhead(char c) {
    typedRepeat = c == lastTypedKey ? static_cast<std::uint8_t>(typedRepeat + 1) : std::uint8_t{0};
    lastTypedKey = c;
    const auto n = static_cast<std::int32_t>(mapList.size());
    if (n == 0) {
        userMapIndex = kNoUserMap;
        takeMapAtIndex();
        return;
    }
    // The first name not sorting before the letter; a letter after every name gives the last.
    const std::string letter(1, c);
    const auto first = static_cast<std::int32_t>(
        std::lower_bound(mapList.begin(), mapList.end(), letter,
                         [](const std::string& m, const std::string& l) { return compareIgnoreCase(m, l) < 0; }) -
        mapList.begin());
    // The same letter again steps to the next name beginning with it; past the last such name
    // it starts over at the first.
    const std::int32_t stepped = first + typedRepeat;
    if (stepped <= n - 1 && equalsIgnoreCase(std::string_view(mapList[static_cast<std::size_t>(stepped)]).substr(0, 1), letter)) {
        userMapIndex = stepped;
    } else {
        userMapIndex = std::min(first, n - 1);
        typedRepeat = 0;
    }
    takeMapAtIndex();
}

}  // namespace trivok
