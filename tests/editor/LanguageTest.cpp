// The editor in English where the desktop speaks English: every text of the window has its English
// row, none is left German, and German stays the default.
#include "EditorFixture.h"

#include <functional>
#include <regex>
#include <set>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

#include "editor/Language.h"

using namespace trivok;
using namespace trivok::editor;
using namespace trivok::editor::test;

// The three arguments stand for LC_ALL, LC_MESSAGES and LANG. The cases show that the first one
// set and not empty decides. An empty LC_ALL falls through to LANG "en_GB". "de" in LC_ALL
// outweighs "en" in LANG. "C" and "fr" both give German, so only an English locale switches the
// language.
TEST(EditorLanguage, TheLocaleVariablesDecideInTheirOrder) {
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        Language language;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, Language::German},
        {nullptr, nullptr, "en_US.UTF-8", Language::English},
        {"", "", "en_GB", Language::English},
        {"de_DE.UTF-8", nullptr, "en_US.UTF-8", Language::German},
        {nullptr, "en_US.UTF-8", "de_DE.UTF-8", Language::English},
        {"C", nullptr, "en_US.UTF-8", Language::German},
        {nullptr, nullptr, "fr_FR.UTF-8", Language::German},
    };
    // A null variable is printed as "-" so a failing case can be told from one holding an empty
    // string.
    for (const Case& c : cases)
        EXPECT_EQ(languageOf(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

// Walks the whole table of English rows. Each German text may appear only once, so the lookup is
// never ambiguous. No English text may be empty. Both sides must carry the same "%n" placeholders.
TEST(EditorLanguage, EachRowIsOneGermanTextWithItsPlaceholdersInEnglish) {
    std::set<std::string_view> seen;
    const std::regex placeholder("%[0-9]");
    for (std::size_t i = 0; i < kEnglishTextCount; ++i) {
        const TextRow& row = kEnglishTexts[i];
        EXPECT_TRUE(seen.insert(row.german).second) << "twice: " << row.german;
        EXPECT_FALSE(row.english.empty()) << row.german;
        // Collects the placeholders as a multiset, so their order may differ but their counts may
        // not. "%1 von %2" against "%2 of %1" passes, while "%1 %1" against "%1" fails.
        auto marks = [&](std::string_view text) {
            std::multiset<std::string> found;
            const std::string s(text);
            for (auto m = std::sregex_iterator(s.begin(), s.end(), placeholder); m != std::sregex_iterator(); ++m) found.insert(m->str());
            return found;
        };
        EXPECT_EQ(marks(row.german), marks(row.english)) << row.german;
    }
    // Under German, translate hands the text back unchanged; under English it looks up the row for
    // the German text.
    EXPECT_EQ(translate(Language::German, "Karte"), "Karte");
    EXPECT_EQ(translate(Language::English, "Karte"), "Map");
}

namespace {

// Every text the window shows of itself: its title, the menus and their items, the palette's
// tooltips and the status line.
QStringList windowTexts(TForm1& form) {
    // The title comes first, and the order below is fixed. The test compares the German and
    // English lists index by index, so both windows must yield their texts in the same sequence.
    QStringList texts{form.windowTitle()};
    // The walker is a std::function so the lambda can call itself and descend into every submenu.
    // Separators carry no text and are skipped.
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (const QAction* a : actions) {
            if (a->isSeparator()) continue;
            texts << a->text();
            if (a->menu()) walk(a->menu()->actions());
        }
    };
    walk(form.menuBar()->actions());
    // One tooltip per palette control, followed by the four status fields and the save dialog's
    // title and filters.
    for (const PictureControl* control : form.paletteControls) texts << control->toolTip();
    for (const QLabel* field : {form.statusPosition, form.statusObject, form.statusCount, form.statusFile}) texts << field->text();
    texts << form.SaveDialog1.title << form.SaveDialog1.filters;
    return texts;
}

}  // namespace

// Fixture that builds a second window whose language is decided by the environment at the moment
// it is constructed.
class LanguageTest : public EditorTest {
protected:
    // The same steps on each window, to fill the status line: a heart chosen as a group and
    // under the pointer, a worm.
    void fill() {
        // The heart at (96, 96) lies inside the Ctrl-drag box from (90, 90) to (120, 120), so it
        // becomes the chosen group. The pointer left at (98, 98) rests on it, so the status line
        // names it.
        put("herz_image", 96, 96);
        put("lokalbot_image", 304, 304);
        drag({90, 90}, {120, 120}, Qt::ControlModifier);
        moveTo(98, 98);
    }
    // LANG is English only while the window is constructed, then set back to German. The window
    // keeps the language it read, and windows made afterwards start German again.
    std::unique_ptr<TForm1> englishForm() {
        qputenv("LANG", "en_US.UTF-8");
        auto english = std::make_unique<TForm1>(desktop);
        qputenv("LANG", "de_DE.UTF-8");
        return english;
    }
};

TEST_F(LanguageTest, UnderAnEnglishDesktopNoGermanIsLeftAndGermanStaysTheDefault) {
    fill();
    const QStringList german = windowTexts(*form);
    // The German of the menus as it always was.
    EXPECT_EQ(form->windowTitle().toStdString(), "Der ultimative Trivmaker für DAS Spiel");
    for (const auto& [item, caption] : {std::pair{form->Neu2, "&Neu..."}, {form->ffnen1, "Ö&ffnen..."}, {form->Speichern1, "&Speichern"},
                                        {form->Speichern2, "Speichern &unter ..."}, {form->Beenden, "&Beenden"}, {form->Raster1, "Raster"}})
        EXPECT_EQ(item->text().toStdString(), caption);

    // The new window replaces the fixture's form, so fill() and menu() below act on the English
    // window.
    form = englishForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->language, Language::English);
    fill();
    const QStringList english = windowTexts(*form);
    // Both windows went through the same steps, so equal sizes mean the two lists line up entry by
    // entry.
    ASSERT_EQ(english.size(), german.size());
    const QRegularExpression germanLetters("[äöüÄÖÜß]");
    for (qsizetype i = 0; i < german.size(); ++i) {
        EXPECT_FALSE(english[i].contains(germanLetters)) << english[i].toStdString();
        // Texts without words ("–") and the status line's "Position" are the same in both.
        if (english[i] == german[i]) {
            // A text identical in both languages is allowed only if it starts with "Position:" or
            // has no two Latin letters in a row, such as "–" or "0/500".
            EXPECT_TRUE(german[i].startsWith("Position:") || !german[i].contains(QRegularExpression("[A-Za-z]{2}")))
                << "left German: " << german[i].toStdString();
        }
    }
    EXPECT_EQ(form->Neu2->text().toStdString(), "&New...");
    // The heart and the worm's two places make the 3 objects, and the worm kind holds 2 of its 200
    // places.
    EXPECT_EQ(form->statusCount->text().toStdString(), "Objects: 3/500 · chosen: 1 · Worm: 2/200 places");
    EXPECT_EQ(form->statusObject->text().toStdString(), "Heart at (96, 96)");

    // The boxes speak English too.
    desktop.boxes.clear();
    // The answers are used in order. "No" to the New question keeps the map, so no change is lost.
    // "Yes" to the Open question lets the queued missing file be tried, which gives the third box.
    desktop.answers = {MsgAnswer::No, MsgAnswer::Yes};
    menu("Neu2");
    desktop.files.push_back(path("none"));
    menu("ffnen1");
    ASSERT_EQ(desktop.boxes.size(), 3u);
    EXPECT_EQ(desktop.boxes[0].text.toStdString(), "Do you want to discard the current map and make a new one?");
    EXPECT_EQ(desktop.boxes[1].text.toStdString(), "Do you want to discard the current map and open another one?");
    EXPECT_EQ(desktop.boxes[2].text.toStdString(), "The map could not be loaded.\nThe file does not exist.");
    // Marking the map unchanged leaves the window's close query nothing to ask about.
    form->placement.modified = false;
}
