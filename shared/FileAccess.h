// Reading a file whole and replacing a file safely: what every file the programs write goes through.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace trivok {

enum class ReadStatus { Read, Missing, Failed };

// Reads at most `limit` bytes of the file into `bytes`. Missing: there is no such file. Failed:
// it exists but cannot be read (a folder, no permission, an input error) or holds more than
// `limit` bytes when `wholeOrNothing` is set; `bytes` is then left empty.
ReadStatus readFileBytes(const std::string& path, std::size_t limit, bool wholeOrNothing, std::string& bytes);

// Writes the bytes to a new file in the same folder and renames it over `path`, so the old file
// stays whole until the new one is complete. An existing file keeps its permissions; a symbolic
// link keeps pointing where it did. False on any error, with nothing on disk changed.
bool replaceFile(const std::string& path, std::string_view bytes);

}  // namespace trivok
