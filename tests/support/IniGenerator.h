// Settings files for tests, generated as hands, other programs and damaged disks write them.
#pragma once
#include <initializer_list>
#include <random>
#include <string>

namespace trivok::test {

// Settings files as hands, other programs and damaged disks make them: headers and key lines with
// blanks, quotes, stray carriage returns, NULs, control and high bytes, UTF-8 and Windows-1252,
// comments, garbage, every kind of line end and a last line with none; sometimes a byte order mark.
class IniGenerator {
public:
    explicit IniGenerator(unsigned seed) : random_(seed) {}

    std::string file() {
        std::string text = chance(8) ? "\xEF\xBB\xBF" : "";
        const int lines = pick(0, 14);
        for (int i = 0; i < lines; ++i) {
            text += line();
            // The last line may have no line end, or end in a stray carriage return.
            text += i + 1 == lines && chance(2) ? oneOf<std::string>({"", "\r"}) : oneOf<std::string>({"\n", "\r\n", "\r\r\n", "\n"});
        }
        return text;
    }
    // A value or name of bytes that the reader drops, changes or takes as they are.
    std::string bytes(int most) {
        std::string s;
        for (int n = pick(0, most); n > 0; --n) {
            switch (pick(0, 9)) {
                case 0: s += oneOf<std::string>({"\r", std::string(1, '\0'), "\x01", "\x7F", "\t", " "}); break;
                case 1: s += oneOf<std::string>({"\"", "'", "=", ";", "#", "[", "]"}); break;
                case 2: s += oneOf<std::string>({"\xC3\xBC", "\xE2\x82\xAC", "\xEF\xBF\xBD", "\xFC", "\x81", "\xC3"}); break;
                default: s += static_cast<char>(pick(0, 3) == 0 ? pick(0x80, 0xFF) : pick('a', 'z')); break;
            }
        }
        return s;
    }
    std::string key() { return oneOf<std::string>({"Player1Name", "player2name", "Usermap", "LastFPS", "MUSIK", "BG", "Vollbild", "Effekte", "X"}); }
    std::string section() { return oneOf<std::string>({"Main", "main", "Other", "New"}); }
    bool chance(int oneIn) { return pick(1, oneIn) == 1; }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    template <class T>
    T oneOf(std::initializer_list<T> items) { return *(items.begin() + pick(0, static_cast<int>(items.size()) - 1)); }

private:
    std::string line() {
        switch (pick(0, 6)) {
            case 0: return oneOf<std::string>({"[Main]", " [ MAIN ] ", "[Other]", "[Main\r]", "[Main", "[Main]\r", "[]"}) + (chance(4) ? bytes(3) : "");
            case 1: return "[" + bytes(6) + "]";
            case 2: return oneOf<std::string>({"; ", "# ", ""}) + bytes(12);
            default: return (chance(3) ? " " : "") + key() + (chance(3) ? "\t" : "") + "=" + bytes(20);
        }
    }
    std::mt19937 random_;
};

}  // namespace trivok::test
