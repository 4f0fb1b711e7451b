// An INI file as desktop programs have long read and written them: sections in square brackets,
// one key=value per line. Section and key names compare without regard to case; blanks around a
// value and one pair of surrounding quotes are dropped when reading. Writing a key changes only
// its own line and keeps every other line (other sections, other keys, comments) as it was.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trivok {

class IniFile {
public:
    // A settings file beyond this size is not one: it reads as unreadable and is never rewritten.
    static constexpr std::size_t kMaxFileSize = 1 << 20;
    // Values are cut to this many characters when read: characters of UTF-8 in a value that is
    // UTF-8, bytes in any other.
    static constexpr std::size_t kMaxValueLength = 1023;

    enum class Load { Read, Missing, Unreadable };
    // Reads the file; Missing and Unreadable leave the file empty.
    Load load(const std::string& path);
    // Replaces the file on disk with what this object holds, through a temporary file.
    bool save(const std::string& path) const;

    // The value of the first such key in the first such section; nothing when there is none.
    std::optional<std::string> read(std::string_view section, std::string_view key) const;
    // Sets the value of the key, adding the key (at the end of its section) or the section (at
    // the end of the file) when they are missing. Line breaks in the value are dropped.
    void write(std::string_view section, std::string_view key, std::string_view value);

    // The text of the whole file as save() would write it.
    std::string text() const;

private:
    struct Line {
        std::string raw;      // without its line end
        std::string lineEnd;  // "\n", "\r\n", or empty for a last line that had none
    };
    // Index of the section's header line, or lines_.size() when there is none.
    std::size_t findSection(std::string_view section) const;
    // Index of the key's line within the section starting at `header`, or nothing.
    std::optional<std::size_t> findKey(std::size_t header, std::string_view key) const;
    std::size_t sectionEnd(std::size_t header) const;

    std::vector<Line> lines_;
    std::string lineBreak_ = "\n";  // the line end of lines the game adds
    bool byteOrderMark_ = false;
};

// An integer as the settings file holds it: decimal with an optional sign, or hexadecimal after
// "0x"/"0X" (up to 32 bits, taken as a signed 32-bit value). Nothing when it is not a number or
// does not fit 32 bits.
std::optional<std::int32_t> parseIniInteger(std::string_view value);

}  // namespace trivok
