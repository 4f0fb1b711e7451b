// The fuzz targets' scratch folder and checks.
#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace trivok::fuzz {
namespace {

struct Scratch {
    Scratch() {
        // The process id in the name keeps fuzz processes running side by side from sharing or
        // removing each other's folder.
        path = std::filesystem::temp_directory_path() / ("trivok_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        // The error_code form keeps a failed removal at exit from throwing out of a destructor.
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& scratchFolder() {
    // A function-local static: built on the first call and destroyed when the process exits, which
    // removes the folder.
    static Scratch scratch;
    return scratch.path;
}

std::string writeScratchFile(std::string_view name, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path p = scratchFolder() / std::string(name);
    // trunc makes a shorter input replace the whole of the previous one.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p.string();
}

InScratchFolder::InScratchFolder() : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(scratchFolder());
}

InScratchFolder::~InScratchFolder() {
    std::error_code ec;
    // The error_code form keeps a vanished earlier folder from throwing out of the destructor.
    std::filesystem::current_path(before_, ec);
}

void check(bool holds, std::string_view promise) {
    if (holds) return;
    // %.*s with the size prints the view, which need not end in a null character.
    std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(promise.size()), promise.data());
    // Aborting ends the run as a crash.
    std::abort();
}

}  // namespace trivok::fuzz
