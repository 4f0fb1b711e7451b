// The settings file "lumo.ini" (in the program's folder, or the per-user settings folder of an
// installed game): the player names, the chosen user map, the
// last frame rate and the option states, read at start and written when the window closes.
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "shared/IniFile.h"
#include "game/shell/Unit1.h"
#include "shared/Text.h"

namespace trivok {
namespace {

constexpr std::string_view kSection = kMainSection;
constexpr std::string_view kKeysSection = "Keys";

// The values the file holds, Windows-1252 like every string of the game.
struct SettingsValues {
    std::int32_t lastFps = 10;
    std::string player1Name, player2Name, userMap;
    bool fullScreen = false, music = true, effects = true, backgrounds = true;
};

// One key of section "Main": exactly one of the three members is set.
struct SettingsKey {
    std::string_view name;
    std::int32_t SettingsValues::*integer = nullptr;
    bool SettingsValues::*flag = nullptr;
    std::string SettingsValues::*text = nullptr;
    std::size_t capacity = 0;  // strings: cut to this many characters when read; 0 = no cut
};

// The keys in the order they are written.
constexpr SettingsKey kKeys[] = {
    {"LastFPS", &SettingsValues::lastFps, nullptr, nullptr, 0},
    {"Player1Name", nullptr, nullptr, &SettingsValues::player1Name, kPlayerNameCapacity},
    {"Player2Name", nullptr, nullptr, &SettingsValues::player2Name, kPlayerNameCapacity},
    {kUserMapKey, nullptr, nullptr, &SettingsValues::userMap, 0},
    {kFullScreenKey, nullptr, &SettingsValues::fullScreen, nullptr, 0},
    {"Musik", nullptr, &SettingsValues::music, nullptr, 0},
    {"Effekte", nullptr, &SettingsValues::effects, nullptr, 0},
    {"BG", nullptr, &SettingsValues::backgrounds, nullptr, 0},
};
// The order they are read in, as positions in kKeys.
constexpr std::size_t kReadOrder[] = {1, 2, 0, 3, 4, 5, 6, 7};
static_assert(std::size(kReadOrder) == std::size(kKeys));

// A string from the file: UTF-8 as the file is written; a value that is no UTF-8 is taken as
// Windows-1252 bytes, as an older file or a hand edit may hold it. Control characters (DEL among
// them), which no name can be typed with and no font draws, are dropped.
std::string textFromFile(const std::string& value) {
    bool utf8 = utf8ToCodePoints(value).find(U'\uFFFD') == std::u32string::npos;
    std::string bytes = utf8 ? utf8ToCp1252(value) : value;
    std::erase_if(bytes, [](char c) { return static_cast<unsigned char>(c) < 32 || c == 0x7F; });
    return bytes;
}

void readKey(const IniFile& ini, const SettingsKey& key, SettingsValues& values) {
    std::optional<std::string> raw = ini.read(kSection, key.name);
    if (!raw) return;
    if (key.text) {
        std::string s = textFromFile(*raw);
        if (key.capacity && s.size() > key.capacity) s.resize(key.capacity);
        values.*key.text = std::move(s);
    } else if (auto n = parseIniInteger(*raw)) {
        if (key.integer) values.*key.integer = *n;
        else values.*key.flag = *n != 0;
    }
}

std::string valueText(const SettingsKey& key, const SettingsValues& values) {
    if (key.integer) return std::to_string(values.*key.integer);
    if (key.flag) return values.*key.flag ? "1" : "0";
    return cp1252ToUtf8(values.*key.text);
}

// How the window shows the game: the scaling, smooth motion and the size the player resized the
// window to. They change nothing in how a game plays, so a recording does not carry them.
constexpr std::string_view kScaleKey = "Skalierung", kSmoothKey = "Fluessig";
constexpr std::string_view kWidthKey = "Fensterbreite", kHeightKey = "Fensterhoehe";
// Smaller windows show too little to play; larger ones no screen has.
constexpr std::int32_t kMinWindow = 200, kMaxWindow = 16384;

void loadDisplaySettings(const IniFile& ini, Platform& platform) {
    DisplayStyle style;
    if (std::optional<std::string> scale = ini.read(kSection, kScaleKey))
        if (std::optional<ScaleMode> mode = scaleModeFromSetting(toLowerAscii(*scale))) style.scale = *mode;
    if (std::optional<std::string> smooth = ini.read(kSection, kSmoothKey))
        if (std::optional<std::int32_t> n = parseIniInteger(*smooth)) style.smooth = *n != 0;
    platform.setDisplayStyle(style);
    auto size = [&](std::string_view key) -> std::optional<std::int32_t> {
        std::optional<std::string> raw = ini.read(kSection, key);
        std::optional<std::int32_t> n = raw ? parseIniInteger(*raw) : std::nullopt;
        if (n && *n >= kMinWindow && *n <= kMaxWindow) return n;
        return std::nullopt;
    };
    const std::optional<std::int32_t> width = size(kWidthKey), height = size(kHeightKey);
    if (width && height) platform.setWindowSize(*width, *height);
}

// The game never changes the style: the file keeps the player's lines as they are.
void saveDisplaySettings(IniFile& ini, const Platform& platform) {
    if (std::optional<std::pair<int, int>> size = platform.playerWindowSize()) {
        ini.write(kSection, kWidthKey, std::to_string(size->first));
        ini.write(kSection, kHeightKey, std::to_string(size->second));
    }
}

}  // namespace

std::string TForm1::settingsPath() {
    return fileIn(platform.folders().settings, kSettingsFileName);
}

void TForm1::loadSettings() {
    // Without a file or a key: names in the start language; music, effects and backgrounds on;
    // windowed. A file that cannot be read counts as missing.
    SettingsValues values;
    values.player1Name = text(TextId::TxtNoName);
    values.player2Name = text(TextId::TxtNoName) + " 2";
    IniFile ini;
    bool read = false;
    if (start_.settings) {
        // A recorded run plays with the settings it was recorded with.
        for (const ScriptSetting& s : *start_.settings) ini.write(s.section, s.key, s.value);
        read = true;
    } else {
        read = ini.load(settingsPath()) == IniFile::Load::Read;
    }
    if (read)
        for (std::size_t k : kReadOrder) readKey(ini, kKeys[k], values);

    game.players[1].name = values.player1Name;
    game.players[2].name = values.player2Name;
    game.lastFps = values.lastFps;
    game.userMapName = values.userMap;
    startFullScreen = values.fullScreen;
    if (start_.fullScreen && *start_.fullScreen != values.fullScreen) {
        keptFullScreen_ = values.fullScreen;
        startFullScreen = *start_.fullScreen;
    }
    loadControlKeys(ini);
    // A bigger window, when the file asks for one (the command line's --zoom wins).
    if (std::optional<std::string> zoom = ini.read(kSection, kZoomKey))
        if (std::optional<std::int32_t> n = parseIniInteger(*zoom); n && *n >= 1 && *n <= 4) platform.setWindowZoom(*n);
    loadDisplaySettings(ini, platform);
    rebuildMenus();
    menuCaption(2, kSoundMusicItem) = text(values.music ? TextId::TxtMusicOn : TextId::TxtMusicOff);
    menuCaption(2, kSoundEffectsItem) = text(values.effects ? TextId::TxtEffectsOn : TextId::TxtEffectsOff);
    menuCaption(0, kMainBackgroundsItem) = text(values.backgrounds ? TextId::TxtBackgroundsOn : TextId::TxtBackgroundsOff);
}

std::vector<ScriptSetting> TForm1::playSettings() {
    SettingsValues values;
    values.lastFps = game.lastFps;
    values.player1Name = game.players[1].name;
    values.player2Name = game.players[2].name;
    values.userMap = game.userMapName;
    // The option states are the captions, compared in the language shown at the end.
    values.fullScreen = keptFullScreen_.value_or(menuCaption(0, kMainFullScreenItem) == text(TextId::TxtFullScreenOn));
    values.music = keptMusic_.value_or(musicOn());
    values.effects = keptEffects_.value_or(effectsOn());
    values.backgrounds = backgroundsOn();
    std::vector<ScriptSetting> settings;
    for (const SettingsKey& key : kKeys) settings.push_back({std::string(kSection), std::string(key.name), valueText(key, values)});
    // The keys in force, so that a player finds them in the file to change them.
    for (std::size_t c = 0; c < kControlCount; ++c)
        settings.push_back({std::string(kKeysSection), std::string(kControls[c].iniKey), keyListText(controlKeys[c])});
    return settings;
}

bool TForm1::saveSettings() {
    if (!writesFiles()) return true;
    // The rest of the file stays as it is; a file that cannot be read is left alone rather than
    // replaced by one that lost everything but these keys.
    const std::string path = settingsPath();
    IniFile ini;
    const IniFile::Load loaded = ini.load(path);
    if (loaded == IniFile::Load::Unreadable) return false;
    const std::string before = ini.text();
    for (const ScriptSetting& s : playSettings()) {
        // A [Keys] line of the player's stays as he wrote it, also one the game could not take (a
        // typo, a clash): the game's keys stand in for it in memory only, and he can mend it. The
        // lines missing are written, so that he finds every control to change.
        if (s.section == kKeysSection && ini.read(s.section, s.key)) continue;
        ini.write(s.section, s.key, s.value);
    }
    saveDisplaySettings(ini, platform);
    if (loaded == IniFile::Load::Read && ini.text() == before) return true;
    if (!makeFolderFor(platform.folders(), platform.folders().settings)) return false;
    return ini.save(path);
}

void TForm1::loadControlKeys(const IniFile& ini) {
    std::array<std::optional<std::string>, kControlCount> values;
    for (std::size_t c = 0; c < kControlCount; ++c) values[c] = ini.read(kKeysSection, kControls[c].iniKey);
    ControlChoice choice = chooseControlKeys(values);
    // The player learns why a key he chose does nothing, and where it was chosen; the game itself
    // shows no box for it. The value is the file's: it goes to the terminal with its control
    // characters escaped.
    const std::string source = start_.settings ? start_.settingsSource : settingsPath();
    for (const std::string& warning : choice.warnings) std::cerr << "trivok: " << printable(source + ": " + warning) << "\n";
    controlKeys = choice.keys;
    installKeyTable();
}

}  // namespace trivok
