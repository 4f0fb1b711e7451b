// The highscore table: merging results, and its file image read and written field by field.
#include "game/play/Highscores.h"

#include <algorithm>

#include "shared/FileAccess.h"

namespace trivok {
namespace {

// Offsets within one 40-byte entry.
constexpr std::size_t kNameLengthAt = 0, kNameAt = 1, kMinutesAt = 31, kSecondsAt = 32, kScoreAt = 36;
// The minutes are stored in one byte at kMinutesAt, so 255 is the most it holds.
constexpr std::int32_t kLongestMinutes = 255;

}  // namespace

HighscoreEntry highscoreEntry(const std::string& name, std::int32_t playSeconds, std::int32_t score) {
    HighscoreEntry e;
    e.name = name.substr(0, kHighscoreNameCapacity);
    // A negative time counts as 0 seconds.
    const std::int32_t t = std::max(playSeconds, 0);
    // 3725 s gives 62:05. 15400 s is 256 minutes, which is shown as 255:59.
    if (t / 60 > kLongestMinutes) {
        e.minutes = kLongestMinutes;
        e.seconds = 59;
    } else {
        e.minutes = static_cast<std::uint8_t>(t / 60);
        e.seconds = static_cast<std::uint8_t>(t % 60);
    }
    e.score = score;
    return e;
}

// The old table is copied because slots are overwritten while old entries are still being read.
// `w` trails one entry behind once the result is placed, so the entries after it shift down and
// the last one drops out. If no entry ranks below the result, the table stays unchanged.
void mergeHighscore(HighscoreTable& table, const HighscoreEntry& result) {
    const HighscoreTable old = table;
    const int t = result.totalSeconds();
    bool placed = false;
    std::size_t w = 0;
    for (HighscoreEntry& slot : table) {
        const HighscoreEntry& o = old[w];
        // The result goes before the first entry with a lower score, or with an equal score and a
        // longer time. At equal score and equal time it goes after. For example, 500 points in 100
        // s goes ahead of 500 points in 200 s.
        if (!placed && (o.score < result.score || (o.score == result.score && o.totalSeconds() > t))) {
            slot = result;
            placed = true;
        } else {
            slot = o;
            ++w;
        }
    }
}

std::array<std::uint8_t, kHighscoreFileSize> encodeHighscores(const HighscoreTable& table) {
    std::array<std::uint8_t, kHighscoreFileSize> bytes{};
    for (std::size_t i = 0; i < kHighscoreEntries; ++i) {
        const HighscoreEntry& e = table[i];
        // Each entry starts at its own fixed offset. Name bytes past the length and bytes 33 to 35
        // stay 0.
        std::uint8_t* p = &bytes[i * kHighscoreEntrySize];
        const std::size_t length = std::min(e.name.size(), kHighscoreNameCapacity);
        p[kNameLengthAt] = static_cast<std::uint8_t>(length);
        for (std::size_t c = 0; c < length; ++c)
            p[kNameAt + c] = static_cast<std::uint8_t>(static_cast<unsigned char>(e.name[c]) + kHighscoreNameShift);
        p[kMinutesAt] = e.minutes;
        p[kSecondsAt] = e.seconds;
        const auto score = static_cast<std::uint32_t>(e.score);
        // The score is written least significant byte first: 0x01020304 is stored as 04 03 02 01.
        for (std::size_t b = 0; b < 4; ++b) p[kScoreAt + b] = static_cast<std::uint8_t>(score >> (8 * b));
    }
    return bytes;
}

std::optional<HighscoreTable> decodeHighscores(std::span<const std::uint8_t> bytes) {
    // A short image is rejected; bytes past the table's size are ignored.
    if (bytes.size() < kHighscoreFileSize) return std::nullopt;
    HighscoreTable table;
    for (std::size_t i = 0; i < kHighscoreEntries; ++i) {
        HighscoreEntry& e = table[i];
        const std::uint8_t* p = &bytes[i * kHighscoreEntrySize];
        // A damaged length byte must not reach past the 30 name bytes of the entry.
        const std::size_t length = std::min<std::size_t>(p[kNameLengthAt], kHighscoreNameCapacity);
        e.name.resize(length);
        for (std::size_t c = 0; c < length; ++c)
            e.name[c] = static_cast<char>(static_cast<std::uint8_t>(p[kNameAt + c] - kHighscoreNameShift));
        e.minutes = p[kMinutesAt];
        e.seconds = p[kSecondsAt];
        std::uint32_t score = 0;
        for (std::size_t b = 0; b < 4; ++b) score |= static_cast<std::uint32_t>(p[kScoreAt + b]) << (8 * b);
        // The bytes are put back together least significant first, and the cast restores a
        // negative score.
        e.score = static_cast<std::int32_t>(score);
    }
    return table;
}

std::optional<HighscoreTable> readHighscoreFile(const std::string& path) {
    std::string bytes;
    // At most kHighscoreFileSize bytes are read; any status other than Read gives no table.
    if (readFileBytes(path, kHighscoreFileSize, false, bytes) != ReadStatus::Read) return std::nullopt;
    return decodeHighscores({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

bool writeHighscoreFile(const std::string& path, const HighscoreTable& table) {
    // A table the user made read-only stays as it is (replaceFile refuses it).
    const auto bytes = encodeHighscores(table);
    // The result is true only when replaceFile succeeded.
    return replaceFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace trivok
