// The settings file reader and writer: numbers, case, blanks and quotes, lines it leaves alone,
// long values, and generated files kept byte for byte through writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "shared/IniFile.h"
#include "tests/support/Harness.h"
#include "tests/support/IniGenerator.h"

using namespace trivok;
using namespace trivok::test;

TEST(IniFile, IntegersInDecimalOrHexadecimal) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {{"10", 10},         {"-7", -7},          {"+3", 3},         {"0x10", 16},
                          {"0XfF", 255},      {"0xFFFFFFFF", -1},  {"0x", std::nullopt}, {"0x1G", std::nullopt},
                          {"abc", std::nullopt}, {"12abc", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
                          {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt},
                          {"99999999999999999999", std::nullopt}, {"0x100000000", std::nullopt}, {"007", 7}};
    for (const Case& c : cases) EXPECT_EQ(parseIniInteger(c.text), c.value) << c.text;
}

TEST(IniFile, ReadingIgnoresCaseBlanksAndOnePairOfQuotes) {
    TempFolder dir;
    writeText(dir.path() / "a.ini",
              "Top=1\r\n; a comment=1\r\n[other]\r\nkey=other\r\n[ MAIN ]\r\n  Key  =  \"  spaced  \"  \r\n"
              "Twice=first\r\ntwice=second\r\nsingle='x'\r\nhalf=\"x\r\nnested=\"\"y\"\"\r\nempty=\r\n"
              "long=" + std::string(5000, 'L') + "\r\n[main]\r\nlater=1\r\n");
    IniFile ini;
    ASSERT_EQ(ini.load((dir.path() / "a.ini").string()), IniFile::Load::Read);
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {{"Main", "key", "  spaced  "}, {"main", "TWICE", "first"},   {"Main", "single", "x"},
                          {"Main", "half", "\"x"},       {"Main", "nested", "\"y\""}, {"Main", "empty", ""},
                          {"Main", "Top", std::nullopt}, {"Main", "later", std::nullopt}, {"OTHER", "key", "other"},
                          {"Main", "; a comment", std::nullopt}, {"none", "key", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ini.read(c.section, c.key), c.value) << c.section << "/" << c.key;
    EXPECT_EQ(ini.read("Main", "long"), std::string(IniFile::kMaxValueLength, 'L'));
}

TEST(IniFile, WritingChangesOnlyItsOwnLines) {
    TempFolder dir;
    const std::string path = (dir.path() / "a.ini").string();
    writeText(path, "; keep me\r\n[Other]\r\nMusik=7\r\n\r\n[MAIN]\r\nmusik=0\r\nExtra=yes\r\n\r\n[Tail]\r\nx=1\r\n");
    IniFile ini;
    ASSERT_EQ(ini.load(path), IniFile::Load::Read);
    ini.write("Main", "Musik", "1");
    ini.write("Main", "BG", " padded ");
    ini.write("Main", "Quoted", "\"q\"");
    ini.write("New", "k", "line\nbreak");
    ASSERT_TRUE(ini.save(path));
    EXPECT_EQ(fileText(path), "; keep me\r\n[Other]\r\nMusik=7\r\n\r\n[MAIN]\r\nmusik=1\r\nExtra=yes\r\nBG=\" padded \"\r\n"
                              "Quoted=\"\"q\"\"\r\n\r\n[Tail]\r\nx=1\r\n\r\n[New]\r\nk=linebreak\r\n");
    IniFile again;
    ASSERT_EQ(again.load(path), IniFile::Load::Read);
    EXPECT_EQ(again.read("Main", "BG"), " padded ");
    EXPECT_EQ(again.read("Main", "Quoted"), "\"q\"");
    // Only the renamed file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // Each line keeps its own end; a last line without one gets one only when a line follows it.
    writeText(path, "a=1\n[X]\r\nb=2\r\r\nc=3");
    ASSERT_EQ(ini.load(path), IniFile::Load::Read);
    EXPECT_EQ(ini.text(), "a=1\n[X]\r\nb=2\r\r\nc=3");
    ini.write("X", "d", "4");
    EXPECT_EQ(ini.text(), "a=1\n[X]\r\nb=2\r\r\nc=3\nd=4\n");
}

// Over generated files: a file the game does not change is written back byte for byte; after
// writes, every key written reads back as written (line breaks dropped) and every other key as
// it read before.
TEST(IniFile, GeneratedFilesKeepTheirTextAndEveryValueThroughWrites) {
    TempFolder dir;
    const std::string path = (dir.path() / "a.ini").string();
    IniGenerator gen(20261216);
    for (int round = 0; round < 400; ++round) {
        const std::string text = gen.file();
        writeText(path, text);
        IniFile ini;
        ASSERT_EQ(ini.load(path), IniFile::Load::Read);
        ASSERT_EQ(ini.text(), text) << testing::PrintToString(text);

        std::map<std::pair<std::string, std::string>, std::optional<std::string>> expected;
        auto lower = [](std::string s) {
            for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return s;
        };
        for (const char* section : {"Main", "Other", "New"})
            for (const char* key : {"Player1Name", "Player2Name", "Usermap", "LastFPS", "Musik", "BG", "Vollbild", "Effekte", "X"})
                expected[{lower(section), lower(key)}] = ini.read(section, key);
        for (int w = gen.pick(0, 5); w > 0; --w) {
            const std::string section = gen.section(), key = gen.key(), value = gen.bytes(20);
            ini.write(section, key, value);
            std::string clean = value;
            std::erase_if(clean, [](char c) { return c == '\r' || c == '\n'; });
            expected[{lower(section), lower(key)}] = clean;
        }
        ASSERT_TRUE(ini.save(path));
        IniFile again;
        ASSERT_EQ(again.load(path), IniFile::Load::Read);
        for (const auto& [where, value] : expected)
            ASSERT_EQ(again.read(where.first, where.second), value)
                << "[" << where.first << "] " << where.second << " in " << testing::PrintToString(text) << " written as "
                << testing::PrintToString(ini.text());
    }
}

// A value is cut to 1023 characters: a UTF-8 value by its characters, so that a long text the
// game wrote reads back as it was; any other by its bytes.
TEST(IniFile, LongValuesAreCutByCharacters) {
    TempFolder dir;
    const std::string path = (dir.path() / "a.ini").string();
    const std::string umlaut = "\xC3\xBC";
    std::string utf8;
    for (int i = 0; i < 1100; ++i) utf8 += umlaut;
    writeText(path, "[Main]\nUtf8=" + utf8 + "\nBytes=" + std::string(1100, '\xFC') + "\n");
    IniFile ini;
    ASSERT_EQ(ini.load(path), IniFile::Load::Read);
    EXPECT_EQ(ini.read("Main", "Utf8"), utf8.substr(0, 2 * IniFile::kMaxValueLength));
    EXPECT_EQ(ini.read("Main", "Bytes"), std::string(IniFile::kMaxValueLength, '\xFC'));
}
