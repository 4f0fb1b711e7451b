// What the fuzz targets share: a scratch folder for the files a reader is given, and a check that
// stops the run with a message when a reader breaks a promise (libFuzzer keeps the input).
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace trivok::fuzz {

// A folder of this process below the system's temporary folder, made on first use and removed
// when the process ends.
const std::filesystem::path& scratchFolder();
// Writes the bytes to a file of that name in the scratch folder and returns its path.
std::string writeScratchFile(std::string_view name, std::span<const std::uint8_t> bytes);
// Makes the scratch folder the current one while it lives: the game keeps its highscore table in
// the current folder, and a game over must not write one wherever the fuzzer was started.
class InScratchFolder {
public:
    InScratchFolder();
    ~InScratchFolder();
    InScratchFolder(const InScratchFolder&) = delete;
    InScratchFolder& operator=(const InScratchFolder&) = delete;

private:
    std::filesystem::path before_;
};
// Stops the run when a promise of a reader does not hold.
void check(bool holds, std::string_view promise);

}  // namespace trivok::fuzz

// Every target defines these (libFuzzer's entry points; the replay driver calls them too).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
