// The game's four songs: the title tune, the credits, the game-over lament and the level music.
#pragma once
#include <span>
#include <string_view>

#include "Music.h"

namespace songgen {

struct SongFile {
    std::string_view file;  // as the game looks for it beside its program
    Song (*compose)();
};

Song introSong();
Song creditsSong();
Song gameOverSong();
Song levelSong();

std::span<const SongFile> songFiles();

}  // namespace songgen
