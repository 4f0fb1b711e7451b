// Small string helpers: case-insensitive comparison and the Windows-1252 byte strings that
// player names, captions and file records use (converted to and from UTF-8 only at the edges).
#pragma once
#include <string>
#include <string_view>

namespace trivok {

// ASCII letters compare without case; every other byte compares as it is.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// A hash that agrees with equalsIgnoreCase: names equal but for letter case hash alike.
std::size_t hashIgnoreCase(std::string_view text);
// Negative, zero or positive like strcmp, ignoring the case of ASCII letters.
int compareIgnoreCase(std::string_view a, std::string_view b);
std::string toLowerAscii(std::string_view s);

// The Unicode code point of a Windows-1252 byte (the five undefined bytes map to U+0081 etc.).
char32_t cp1252ToCodePoint(unsigned char byte);
std::string cp1252ToUtf8(std::string_view cp1252);
// Converts UTF-8 to Windows-1252; characters without a Windows-1252 byte are dropped.
std::string utf8ToCp1252(std::string_view utf8);
// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::u32string utf8ToCodePoints(std::string_view utf8);
// UTF-8 text as it may go to a terminal: control characters (DEL and the C1 controls among them)
// and bytes that are no UTF-8 become \xNN, so that text from a file can neither move the cursor,
// clear the screen nor retitle the window.
std::string printable(std::string_view utf8);
// The Windows-1252 byte of a code point, or -1 when it has none.
int codePointToCp1252(char32_t cp);

}  // namespace trivok
