// The highscore table: ten results, best first, kept between runs in the 400-byte file
// "table.mid" of the current folder, and the rule by which a new result enters it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace trivok {

constexpr std::size_t kHighscoreEntries = 10;
constexpr std::size_t kHighscoreEntrySize = 40;
constexpr std::size_t kHighscoreFileSize = kHighscoreEntries * kHighscoreEntrySize;  // 400
constexpr std::size_t kHighscoreNameCapacity = 30;
// Each name character is stored as its code plus this shift (mod 256), so the names are not
// plain to read in the file.
constexpr std::uint8_t kHighscoreNameShift = 0x4C;
constexpr char kHighscoreFileName[] = "table.mid";

struct HighscoreEntry {
    std::string name;  // plain, Windows-1252, at most 30 characters
    std::uint8_t minutes = 0;
    std::uint8_t seconds = 0;
    std::int32_t score = 0;

    // The playing time the entry ranks by, in seconds.
    int totalSeconds() const { return minutes * 60 + seconds; }
    bool operator==(const HighscoreEntry&) const = default;
};

// Ten empty entries (score 0, time 0:00) until a table is read.
using HighscoreTable = std::array<HighscoreEntry, kHighscoreEntries>;

// A result as the table holds it: the name cut to 30 characters; the time in minutes and
// seconds, a time beyond what the minutes byte holds kept as the longest it can (255:59).
HighscoreEntry highscoreEntry(const std::string& name, std::int32_t playSeconds, std::int32_t score);

// Merges a result into the table: a higher score ranks first, a shorter time breaks a tie, and on
// equal score and time the entry already in the table stays ahead. The last entry falls off; a
// result that does not beat the tenth entry changes nothing.
void mergeHighscore(HighscoreTable& table, const HighscoreEntry& result);

// The file image: 10 entries of 40 bytes: name length (0..30), 30 shifted name bytes, minutes,
// seconds, 3 zero bytes, the score as signed 32-bit little-endian.
std::array<std::uint8_t, kHighscoreFileSize> encodeHighscores(const HighscoreTable& table);
// Decodes the first 400 bytes; nothing when there are fewer. A name length above 30 is read as 30.
std::optional<HighscoreTable> decodeHighscores(std::span<const std::uint8_t> bytes);

// Reads the table from a file; nothing when it is missing, unreadable or shorter than 400 bytes.
std::optional<HighscoreTable> readHighscoreFile(const std::string& path);
// Replaces the file through a temporary file in the same folder, so a failed write leaves the old
// table as it was. False on any error, and when the file is there but may not be written.
bool writeHighscoreFile(const std::string& path, const HighscoreTable& table);

}  // namespace trivok
