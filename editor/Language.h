// The editor's two languages: its texts are German, and English where the desktop speaks English.
// One table holds the English of every German text; a text is written in German where it is used
// and looked up through translate(). A text added later needs only its row in the table.
#pragma once
#include <string_view>

namespace trivok::editor {

enum class Language { German, English };

// The language of the locale variables: the first of LC_ALL, LC_MESSAGES and LANG that is set and
// not empty decides, as for every program's messages; English when it starts with "en", German
// otherwise (also for "C" and for nothing set).
Language languageOf(const char* lcAll, const char* lcMessages, const char* lang);
// The same for this process's environment.
Language desktopLanguage();

// The text in the language: the German itself, or its English row; a German text without a row
// stays German.
std::string_view translate(Language language, std::string_view german);
// Whether the German text has an English row (tests ask this of every text they find).
bool hasEnglish(std::string_view german);

struct TextRow {
    std::string_view german, english;
};
// Every row: German, then English (UTF-8 both).
extern const TextRow kEnglishTexts[];
extern const std::size_t kEnglishTextCount;

}  // namespace trivok::editor
