// The editor in English where the desktop speaks English: every text of the window has its English
// row, none is left German, and German stays the default.
#include "EditorFixture.h"

#include <functional>
#include <regex>
#include <set>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

#include "editor/Language.h"
#include "editor/MapCheck.h"

using namespace trivok;
using namespace trivok::editor;
using namespace trivok::editor::test;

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
    for (const Case& c : cases)
        EXPECT_EQ(languageOf(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(EditorLanguage, EachRowIsOneGermanTextWithItsPlaceholdersInEnglish) {
    std::set<std::string_view> seen;
    const std::regex placeholder("%[0-9]");
    for (std::size_t i = 0; i < kEnglishTextCount; ++i) {
        const TextRow& row = kEnglishTexts[i];
        EXPECT_TRUE(seen.insert(row.german).second) << "twice: " << row.german;
        EXPECT_FALSE(row.english.empty()) << row.german;
        auto marks = [&](std::string_view text) {
            std::multiset<std::string> found;
            const std::string s(text);
            for (auto m = std::sregex_iterator(s.begin(), s.end(), placeholder); m != std::sregex_iterator(); ++m) found.insert(m->str());
            return found;
        };
        EXPECT_EQ(marks(row.german), marks(row.english)) << row.german;
    }
    EXPECT_EQ(translate(Language::German, "Karte"), "Karte");
    EXPECT_EQ(translate(Language::English, "Karte"), "Map");
}

namespace {

const QRegularExpression kGermanLetters("[äöüÄÖÜß„]");

// Whether the English text keeps a word of its German ("Bildern", "bei") that no English text of
// the table uses: a piece of it was left German.
bool keepsGermanWord(const QString& german, const QString& english) {
    static const QRegularExpression word("\\p{L}{2,}");
    static const std::set<QString> englishWords = [] {
        std::set<QString> found;
        for (std::size_t i = 0; i < kEnglishTextCount; ++i) {
            const std::string_view text = kEnglishTexts[i].english;
            for (const auto& m : word.globalMatch(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))))
                found.insert(m.captured());
        }
        return found;
    }();
    std::set<QString> germanWords;
    for (const auto& m : word.globalMatch(german)) germanWords.insert(m.captured());
    for (const auto& m : word.globalMatch(english))
        if (germanWords.contains(m.captured()) && !englishWords.contains(m.captured())) return true;
    return false;
}

}  // namespace

// Each way the check can end, said in both languages: every verdict, finding and warning has its
// English, and nothing is left unfilled.
TEST(EditorLanguage, EveryTextOfTheMapCheckHasItsEnglish) {
    MapFile image;
    const MapEntry entries[] = {{400, 100, 1}, {810, 300, 1}, {300, 500, 1}, {200, 576, 4}, {5, 5, 4},
                                {96, 584, 4},  {600, 400, 4}, {810, 300, 39}, {768, 560, 10}};
    for (int n = 1; n <= static_cast<int>(std::size(entries)); ++n) image.setEntry(n, entries[n - 1]);
    image.setCount(static_cast<std::uint16_t>(std::size(entries)));
    using V = HeartVerdict;
    auto report = [](std::vector<V> verdicts, std::vector<int> heartEntries, std::function<void(MapReport&)> more = {}) {
        MapReport r;
        r.hearts = static_cast<int>(verdicts.size());
        r.heartVerdicts = std::move(verdicts);
        r.heartEntries = std::move(heartEntries);
        r.heartFrames.assign(r.heartVerdicts.size(), 1);
        r.highestReach = 290;
        if (more) more(r);
        return r;
    };
    const std::vector<std::pair<const char*, MapReport>> cases = {
        {"no heart, kinds over the game's limit",
         report({}, {}, [](MapReport& r) { r.overItemLimit = {{39, 120}, {50, 101}}; })},
        {"start blocked by a tile", report({V::NotSearched, V::NotSearched}, {1, 3}, [](MapReport& r) {
             r.startBlocked = true;
             r.startBlockerEntries = {9};
         })},
        {"start blocked, no tile named", report({V::NotSearched}, {1}, [](MapReport& r) { r.startBlocked = true; })},
        {"three hearts out of reach, every lint", report({V::TooHigh, V::OutOfArea, V::Unreachable}, {1, 2, 3}, [](MapReport& r) {
             r.stuckEntries = {6};
             r.turnPointEntries = {5, 7};
             r.outsideEntries = {2, 8};
         })},
        {"one heart out of reach", report({V::Unreachable}, {3})},
        {"not all in one life", report({V::Reachable, V::Reachable}, {1, 3}, [](MapReport& r) { r.heartFrames = {1, 40}; })},
        {"a heart undecided", report({V::Reachable, V::Undecided}, {1, 3}, [](MapReport& r) { r.searchComplete = false; })},
        {"too many one-way hearts", report({V::Reachable, V::Reachable}, {1, 3}, [](MapReport& r) {
             r.searchComplete = false;
             r.tooManyOneWayHearts = true;
         })},
        {"one life undecided", report({V::Reachable, V::Reachable}, {1, 3}, [](MapReport& r) { r.searchComplete = false; })},
        {"a limit broken", report({V::Reachable}, {1}, [](MapReport& r) {
             r.oneRun = r.wayFound = true;
             r.problems = {"count"};
         })},
        {"passes", report({V::Reachable}, {1}, [](MapReport& r) { r.oneRun = r.wayFound = true; })},
    };
    std::set<QString> summaries, warnings;
    auto bothSay = [](const QString& german, const QString& english, const char* what) {
        EXPECT_NE(english, german) << what << ": left German: " << german.toStdString();
        EXPECT_FALSE(english.contains(kGermanLetters) || keepsGermanWord(german, english)) << what << ": " << english.toStdString();
        EXPECT_FALSE(english.contains(QRegularExpression("%[0-9]")) || german.contains(QRegularExpression("%[0-9]")))
            << what << ": " << german.toStdString();
    };
    for (const auto& [what, r] : cases) {
        const CheckOutcome german = describeCheck(r, image, {}, Language::German);
        const CheckOutcome english = describeCheck(r, image, {}, Language::English);
        bothSay(german.summary, english.summary, what);
        summaries.insert(english.summary);
        ASSERT_EQ(english.findings.size(), german.findings.size()) << what;
        for (std::size_t i = 0; i < german.findings.size(); ++i) bothSay(german.findings[i].text, english.findings[i].text, what);
        const QString warning = saveWarning(german, "a.map", Language::German);
        EXPECT_EQ(saveWarning(english, "a.map", Language::English).isEmpty(), warning.isEmpty()) << what;
        if (!warning.isEmpty()) {
            bothSay(warning, saveWarning(english, "a.map", Language::English), what);
            warnings.insert(saveWarning(english, "a.map", Language::English));
        }
    }
    EXPECT_EQ(summaries.size(), cases.size() - 1) << "each way the check ends is said its own way (both blocked starts alike)";
    // A level proven not to be won in one life, or without a heart, is not saved in silence.
    for (std::size_t i : {std::size_t{0}, std::size_t{5}}) {
        const QString warning = saveWarning(describeCheck(cases[i].second, image, {}, Language::German), "a.map", Language::German);
        EXPECT_EQ(warning, QString::fromUtf8("Die Karte ist gespeichert (a.map).\nAber das Level ist so nicht zu schaffen.\n"
                                             "„Karte“ → „Prüfen“ (F7) sagt, warum."))
            << cases[i].first;
    }
    EXPECT_EQ(warnings.size(), 6u)
        << "one, two and three hearts out of reach, a heart undecided, a life undecided, a level that cannot be won";
    bothSay(tooManyObjects(600, Language::German).summary, tooManyObjects(600, Language::English).summary, "too many objects");
}

namespace {

// Every text the window shows of itself: its title, the menus and their items, the palette's
// tooltips and the status line.
QStringList windowTexts(TForm1& form) {
    QStringList texts{form.windowTitle()};
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (const QAction* a : actions) {
            if (a->isSeparator()) continue;
            texts << a->text();
            if (a->menu()) walk(a->menu()->actions());
        }
    };
    walk(form.menuBar()->actions());
    for (const PictureControl* control : form.paletteControls) texts << control->toolTip();
    for (const QLabel* field : {form.statusPosition, form.statusObject, form.statusCount, form.statusFile}) texts << field->text();
    texts << form.SaveDialog1.title << form.SaveDialog1.filters;
    return texts;
}

}  // namespace

class LanguageTest : public EditorTest {
protected:
    // The same steps on each window, to fill the status line: a heart chosen as a group and
    // under the pointer, a worm.
    void fill() {
        put("herz_image", 96, 96);
        put("lokalbot_image", 304, 304);
        drag({90, 90}, {120, 120}, Qt::ControlModifier);
        moveTo(98, 98);
    }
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

    form = englishForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->language, Language::English);
    fill();
    const QStringList english = windowTexts(*form);
    ASSERT_EQ(english.size(), german.size());
    for (qsizetype i = 0; i < german.size(); ++i) {
        EXPECT_FALSE(english[i].contains(kGermanLetters) || keepsGermanWord(german[i], english[i])) << english[i].toStdString();
        // Texts without words ("–") and the status line's "Position" are the same in both.
        if (english[i] == german[i]) {
            EXPECT_TRUE(german[i].startsWith("Position:") || !german[i].contains(QRegularExpression("[A-Za-z]{2}")))
                << "left German: " << german[i].toStdString();
        }
    }
    EXPECT_EQ(form->Neu2->text().toStdString(), "&New...");
    EXPECT_EQ(form->statusCount->text().toStdString(), "Objects: 3/500 · chosen: 1 · Worm: 2/200 places");
    EXPECT_EQ(form->statusObject->text().toStdString(), "Heart at (96, 96)");

    // The boxes speak English too.
    desktop.boxes.clear();
    desktop.answers = {MsgAnswer::No, MsgAnswer::Yes};
    menu("Neu2");
    desktop.files.push_back(path("none"));
    menu("ffnen1");
    ASSERT_EQ(desktop.boxes.size(), 3u);
    EXPECT_EQ(desktop.boxes[0].text.toStdString(), "Do you want to discard the current map and make a new one?");
    EXPECT_EQ(desktop.boxes[1].text.toStdString(), "Do you want to discard the current map and open another one?");
    EXPECT_EQ(desktop.boxes[2].text.toStdString(), "The map could not be loaded.\nThe file does not exist.");
    form->placement.modified = false;
}

TEST_F(LanguageTest, TheMapCheckAndItsWarningAfterASaveSpeakEnglish) {
    form = englishForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    writeBytes(path("high.map"), mapBytes(walledIn({{400, 100, 1},                   // a heart out of reach
                                                    {200, 576, 4}, {5, 5, 4},        // a turn point left in the score line
                                                    {810, 300, 39}}),                // a gem off the area
                                          11));
    form->openMap(path("high.map"));
    check();
    EXPECT_EQ(form->checkWindow->windowTitle().toStdString(), "Map check");
    EXPECT_EQ(form->checkWindow->findChild<QAbstractButton*>()->text().toStdString(), "Close");
    EXPECT_EQ(form->checkWindow->summary->text().toStdString(), "FAIL: A heart cannot be reached.");
    QStringList findings;
    for (int i = 0; i < form->checkWindow->findings->count(); ++i) findings << form->checkWindow->findings->item(i)->text();
    const QStringList expected{
        "Heart at (400, 100) cannot be reached: it lies higher than a jump from any surface reaches (no player's head gets "
        "above y = 290).",
        "The turn point of Worm at (200, 576) still lies at (5, 5), where the editor put it.",
        "Green gem at (810, 300) lies outside the play area.",
        "Heart at (780, 575) is reachable, in one frame.",
    };
    EXPECT_EQ(findings, expected) << findings.join("|").toStdString();

    desktop.boxes.clear();
    put("dreck_image", 0, 560);
    desktop.files.push_back(path("high.map"));
    menu("Speichern2");
    ASSERT_TRUE(waitFor([&] { return !form->checking(); }));
    QTest::qWait(0);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text.toStdString(),
              "The map is saved (high.map).\nBut the player can never reach one heart: the level cannot be finished like "
              "this.\n“Map” → “Check” (F7) shows which.");
}
