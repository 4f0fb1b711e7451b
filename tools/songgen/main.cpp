// songgen OUTDIR: composes the game's four songs and writes them as General MIDI files into OUTDIR.
// The committed copies live in data/songs; running this again gives the same bytes.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "Music.h"
#include "Songs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code error;
    // The error_code overload reports failure in error instead of throwing; a folder that already
    // exists is not an error.
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::fprintf(stderr, "songgen: cannot create %s: %s\n", outDir.c_str(), error.message().c_str());
        return 1;
    }
    // Composer calls throw on malformed notation or on notes past the last bar, and that message
    // is printed before exiting with 1.
    try {
        for (const songgen::SongFile& entry : songgen::songFiles()) {
            const songgen::Song song = entry.compose();
            const auto bytes = songgen::encodeSong(song);
            const std::string path = (outDir / std::string(entry.file)).string();
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // The stream state is checked after the write, so a file that failed to open also ends
            // here.
            if (!file) {
                std::fprintf(stderr, "songgen: cannot write %s\n", path.c_str());
                return 1;
            }
            // The added track is the conductor track that comes before one track per part.
            std::printf("%-13s %3d bars at %3d bpm = %5.1f s, %zu tracks\n", std::string(entry.file).c_str(), song.bars, song.bpm,
                        song.seconds(), song.parts.size() + 1);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "songgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
