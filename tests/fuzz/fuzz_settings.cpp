// Fuzz target: the settings file. Its text is kept byte for byte while nothing changes; the values
// the game reads from it, written back at the close, read again as the same values.
#include "game/platform/Headless.h"
#include "game/shell/Unit1.h"
#include "shared/IniFile.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace trivok;

namespace {

struct Values {
    std::string name1, name2, userMap;
    std::int32_t lastFps = 0;
    bool fullScreen = false, music = false, effects = false, backgrounds = false;
    bool operator==(const Values&) const = default;
};

Values valuesOf(const TForm1& f) {
    return {f.game.players[1].name, f.game.players[2].name, f.game.userMapName, f.game.lastFps,
            f.startFullScreen,      f.musicOn(),            f.effectsOn(),      f.backgroundsOn()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::writeScratchFile("lumo.ini", {data, size});
    IniFile ini;
    const bool tooLarge = size > IniFile::kMaxFileSize;
    fuzz::check(ini.load(path) == (tooLarge ? IniFile::Load::Unreadable : IniFile::Load::Read), "a settings file is read");
    fuzz::check(ini.text() == (tooLarge ? std::string() : bytes), "an unchanged file is written back byte for byte");

    // A game started on that file, shown for a frame (full screen is taken then), and closed; then
    // a second start on the file it wrote. Two windows an input, no more: making a window is most
    // of a run's work.
    const fuzz::InScratchFolder here;
    const std::filesystem::path home = fuzz::scratchFolder() / "home";
    std::filesystem::create_directories(home);
    std::filesystem::copy_file(path, home / "lumo.ini", std::filesystem::copy_options::overwrite_existing);
    HeadlessPlatform platform({}, home.string());
    Values read;
    {
        TForm1 first(platform, "", 1234u);
        read = valuesOf(first);
        first.FormShow();
        platform.stepFrame(first);
        first.FormCloseQuery();
        first.FormDestroy();
    }
    TForm1 second(platform, "", 1234u);
    fuzz::check(valuesOf(second) == read, "the values written at the close read back as they were read");
    return 0;
}
