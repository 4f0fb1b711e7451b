// Case-insensitive comparison and Windows-1252 <-> UTF-8 conversion.
#include "shared/Text.h"

#include <algorithm>
#include <array>

namespace trivok {
namespace {

// Only A-Z are lowered. Bytes 0x80 and up, accented letters included, compare as they stand.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Code points of the bytes 0x80..0x9F; the rest of Windows-1252 equals Latin-1. The five bytes
// Windows-1252 leaves undefined stand for the control characters of the same number, so that a
// name or file name holding one comes back from UTF-8 as the byte it was.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Encodes a code point as 1 to 4 bytes, with six payload bits per continuation byte. U+00E9, for
// example, becomes 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// The length test comes first because the case folding never changes a byte count.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

std::size_t hashIgnoreCase(std::string_view text) {
    // Folding case before hashing gives strings that equalsIgnoreCase finds equal the same hash,
    // as a case-insensitive hash container needs.
    std::size_t h = 14695981039346656037ull;  // FNV-1a
    for (char c : text) h = (h ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211ull;
    return h;
}

int compareIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Comparing as unsigned bytes sorts bytes 0x80 and up after all ASCII.
        auto ca = static_cast<unsigned char>(lowerAscii(a[i]));
        auto cb = static_cast<unsigned char>(lowerAscii(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one string is a prefix of the other, the shorter comes first: "ab" against "ABC" gives
    // -1.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string toLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

char32_t cp1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    // Bytes outside 0x80 .. 0x9F equal their own code point.
    return byte;
}

int codePointToCp1252(char32_t cp) {
    // This is the inverse of cp1252ToCodePoint. A code point from 0x80 to 0x9F maps back only if
    // it appears in the table, and anything with no byte gives -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

std::string cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    // The byte count is a lower bound on the UTF-8 length, since every byte yields at least one
    // output byte.
    out.reserve(cp1252.size());
    for (char c : cp1252) appendUtf8(out, cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// The code point of the UTF-8 sequence at s[i] and the sequence's length; 0 for a byte that
// starts no whole sequence.
std::size_t decodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    auto c = static_cast<unsigned char>(s[i]);
    // extra is the number of continuation bytes the lead byte announces. A stray continuation byte
    // or a 0xF8+ byte gives -1.
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // A sequence cut off by the end of the string counts as not whole.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return 0;
    cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((cc & 0xC0) != 0x80) return 0;
        // For 0xC3 0xA9, cp starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (cc & 0x3F);
    }
    return static_cast<std::size_t>(extra) + 1;
}

}  // namespace

std::u32string utf8ToCodePoints(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const std::size_t n = decodeUtf8(s, i, cp);
        out += n ? cp : U'\uFFFD';
        // A bad byte becomes U+FFFD and decoding resumes at the very next byte, so one bad byte
        // costs one replacement.
        i += n ? n : 1;
    }
    return out;
}

std::string printable(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const std::size_t n = decodeUtf8(utf8, i, cp);
        // When decoding fails, cp stays 0 and counts as a control, so either way the bytes are
        // escaped.
        const bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F);
        if (n && !control) {
            out.append(utf8.substr(i, n));
            i += n;
            continue;
        }
        // A control character is escaped byte by byte, for example U+0085 becomes "\xC2\x85". An
        // undecodable byte is escaped alone.
        for (std::size_t k = 0; k < std::max<std::size_t>(n, 1); ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + k]);
            out += {'\\', 'x', kHex[b >> 4], kHex[b & 15]};
        }
        i += std::max<std::size_t>(n, 1);
    }
    return out;
}

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    for (char32_t cp : utf8ToCodePoints(utf8)) {
        int b = codePointToCp1252(cp);
        // Code points with no Windows-1252 byte are dropped. These include the U+FFFD put in for
        // invalid UTF-8.
        if (b >= 0) out += static_cast<char>(b);
    }
    return out;
}

}  // namespace trivok
