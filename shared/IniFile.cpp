// Reading and writing INI files line by line, keeping every line the game does not own.
#include "shared/IniFile.h"

#include "shared/FileAccess.h"
#include "shared/Text.h"

namespace trivok {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trim(std::string_view s) {
    std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool isQuote(char c) { return c == '"' || c == '\''; }

// The name of a section header line ("[Main]"), or nothing for any other line.
std::optional<std::string_view> headerName(std::string_view raw) {
    std::string_view t = trim(raw);
    if (t.empty() || t.front() != '[') return std::nullopt;
    t.remove_prefix(1);
    return trim(t.substr(0, t.find(']')));
}

// A value cut to IniFile::kMaxValueLength characters. A value in UTF-8, as the game writes its
// texts, is cut by its characters and never inside one: a text of 1023 characters that the game
// wrote reads back whole, however many bytes its characters take. Any other value is cut by bytes.
std::string cutValue(std::string_view value) {
    if (value.size() <= IniFile::kMaxValueLength) return std::string(value);
    if (utf8ToCodePoints(value).find(U'\uFFFD') != std::u32string::npos) return std::string(value.substr(0, IniFile::kMaxValueLength));
    std::size_t characters = 0, end = 0;
    for (; end < value.size(); ++end) {
        const bool starts = (static_cast<unsigned char>(value[end]) & 0xC0) != 0x80;
        if (starts && characters++ == IniFile::kMaxValueLength) break;
    }
    return std::string(value.substr(0, end));
}

bool isComment(std::string_view t) { return !t.empty() && (t.front() == ';' || t.front() == '#'); }

// The key of a "key=value" line, or nothing.
std::optional<std::string_view> keyName(std::string_view raw) {
    std::string_view t = trim(raw);
    if (t.empty() || t.front() == '[' || isComment(t)) return std::nullopt;
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return trim(t.substr(0, eq));
}

// A value written so that reading it back gives it unchanged: quoted when reading would
// otherwise drop its outer blanks or a pair of quotes around it.
std::string quotedIfNeeded(const std::string& value) {
    if (value.empty()) return value;
    bool blankAtEnd = kBlanks.find(value.front()) != std::string_view::npos ||
                      kBlanks.find(value.back()) != std::string_view::npos;
    bool quotePair = value.size() >= 2 && isQuote(value.front()) && value.front() == value.back();
    return blankAtEnd || quotePair ? "\"" + value + "\"" : value;
}

}  // namespace

IniFile::Load IniFile::load(const std::string& path) {
    lines_.clear();
    lineBreak_ = "\n";
    byteOrderMark_ = false;
    std::string bytes;
    switch (readFileBytes(path, kMaxFileSize, true, bytes)) {
        case ReadStatus::Missing: return Load::Missing;
        case ReadStatus::Failed: return Load::Unreadable;
        case ReadStatus::Read: break;
    }
    std::string_view rest = bytes;
    if (rest.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        byteOrderMark_ = true;
        rest.remove_prefix(kByteOrderMark.size());
    }
    // Every line keeps its own line end (LF, CRLF, or none at the end of the file), and any other
    // carriage return stays part of the line, so that what the game does not change is written
    // back byte for byte. Lines the game adds end the way the file's first line does.
    bool first = true;
    while (!rest.empty()) {
        std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        std::string lineEnd;
        if (nl != std::string_view::npos) {
            const bool crlf = !line.empty() && line.back() == '\r';
            if (crlf) line.remove_suffix(1);
            lineEnd = crlf ? "\r\n" : "\n";
            if (first) lineBreak_ = lineEnd;
        }
        first = false;
        lines_.push_back({std::string(line), lineEnd});
    }
    return Load::Read;
}

std::string IniFile::text() const {
    std::string out = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        out += l.raw;
        if (!l.lineEnd.empty() || i + 1 == lines_.size()) {
            out += l.lineEnd;
            continue;
        }
        // The file's last line may have had no line end; a line added after it needs one. After a
        // carriage return that line end is CRLF: a LF alone would join that CR to the line end, and
        // the line (a value, a section name) would read differently the next time.
        out += !l.raw.empty() && l.raw.back() == '\r' ? std::string("\r\n") : lineBreak_;
    }
    return out;
}

bool IniFile::save(const std::string& path) const { return replaceFile(path, text()); }

std::size_t IniFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (auto name = headerName(lines_[i].raw); name && equalsIgnoreCase(*name, section)) return i;
    return lines_.size();
}

std::size_t IniFile::sectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && !headerName(lines_[i].raw)) ++i;
    return i;
}

std::optional<std::size_t> IniFile::findKey(std::size_t header, std::string_view key) const {
    for (std::size_t i = header + 1, end = sectionEnd(header); i < end; ++i)
        if (auto name = keyName(lines_[i].raw); name && equalsIgnoreCase(*name, key)) return i;
    return std::nullopt;
}

std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const {
    std::size_t header = findSection(section);
    if (header == lines_.size()) return std::nullopt;
    auto at = findKey(header, key);
    if (!at) return std::nullopt;
    const std::string& raw = lines_[*at].raw;
    std::string_view value = trim(std::string_view(raw).substr(raw.find('=') + 1));
    if (value.size() >= 2 && isQuote(value.front()) && value.front() == value.back())
        value = value.substr(1, value.size() - 2);
    return cutValue(value);
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
    std::string clean;
    for (char c : value)
        if (c != '\r' && c != '\n') clean += c;
    std::string line = std::string(key) + "=" + quotedIfNeeded(clean);

    std::size_t header = findSection(section);
    if (header == lines_.size()) {
        if (!lines_.empty() && !trim(lines_.back().raw).empty()) lines_.push_back({"", lineBreak_});
        lines_.push_back({"[" + std::string(section) + "]", lineBreak_});
        lines_.push_back({line, lineBreak_});
        return;
    }
    if (auto at = findKey(header, key)) {
        // The key keeps the spelling the file gave it.
        const std::string& raw = lines_[*at].raw;
        lines_[*at].raw = std::string(trim(std::string_view(raw).substr(0, raw.find('=')))) + "=" + quotedIfNeeded(clean);
        return;
    }
    // A new key goes after the section's last line that is not blank.
    std::size_t at = sectionEnd(header);
    while (at > header + 1 && trim(lines_[at - 1].raw).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{line, lineBreak_});
}

std::optional<std::int32_t> parseIniInteger(std::string_view v) {
    auto digit = [](char c, int base) -> int {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
        return d < base ? d : -1;
    };
    if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
        std::uint64_t u = 0;
        for (char c : v.substr(2)) {
            int d = digit(c, 16);
            if (d < 0) return std::nullopt;
            u = u * 16 + static_cast<std::uint64_t>(d);
            if (u > 0xFFFFFFFFu) return std::nullopt;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
    }
    bool negative = false;
    if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
        negative = v[0] == '-';
        v.remove_prefix(1);
    }
    if (v.empty()) return std::nullopt;
    std::int64_t n = 0;
    for (char c : v) {
        int d = digit(c, 10);
        if (d < 0) return std::nullopt;
        n = n * 10 + d;
        if (n > std::int64_t{0x80000000}) return std::nullopt;
    }
    if (negative) n = -n;
    if (n > 0x7FFFFFFF) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

}  // namespace trivok
