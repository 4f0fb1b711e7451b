// Fuzz target: the settings file. Its text is kept byte for byte while nothing changes; the values
// the game reads from it, written back at the close, read again as the same values.
#include "shared/IniFile.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/Harness.h"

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

    // A game started on that file, shown for a frame (full screen is taken then), and closed.
    const fuzz::InScratchFolder here;
    test::Harness game;
    std::filesystem::copy_file(path, game.home.path() / "lumo.ini");
    game.form = std::make_unique<TForm1>(game.platform, "", 1234u);
    const Values read = valuesOf(*game.form);
    game.form->FormShow();
    game.frames(1);
    game.restart();
    fuzz::check(valuesOf(*game.form) == read, "the values written at the close read back as they were read");
    game.form->FormCloseQuery();
    game.form->FormDestroy();
    return 0;
}
