// A player with a pad and no keyboard: from the title through the name entry and a new game to a
// saved game, that game loaded in a second run, and its game over entering the name into the
// highscore table. The game's own dialogs (its questions and the saved-games list) are steered
// by the pad as in the window.
#include <deque>

#include "game/platform/MessageDialog.h"
#include "game/platform/SavedGameList.h"
#include "game/play/Highscores.h"
#include "game/play/SavedGame.h"
#include "tests/shell/MenuFixture.h"
#include "tests/support/SceneHelpers.h"

using namespace trivok;
using namespace trivok::test;

namespace {

// A headless platform whose questions and saved-games list are the game's own dialogs, steered by
// the pad lines lined up for them, as the window's dialog loop steers them.
class PadDialogPlatform : public HeadlessPlatform {
public:
    explicit PadDialogPlatform(const std::filesystem::path& folder) : HeadlessPlatform({}, folder.string()) {}

    MsgAnswer messageBox(const std::string& text, MsgIcon icon, unsigned buttons, const ButtonLabels& labels) override {
        questions.push_back(text);
        MessageDialog dialog(text, icon, buttons, labels);
        steer(dialog);
        return dialog.answer().value_or(closeAnswer(buttons));
    }
    std::optional<std::string> chooseSavedGame(const SavedGameRequest& request) override {
        listed.push_back(request.games.size());
        SavedGameList list(request, false);
        steer(list);
        if (list.outcome() != SavedGameList::Outcome::Chosen) return std::nullopt;
        return list.path();
    }

    std::deque<std::string> dialogLines;  // pad lines of a script, without their frame
    std::vector<std::string> questions;
    std::vector<std::size_t> listed;  // the saved games each list showed

private:
    void steer(GameDialog& dialog) {
        dialog.setFromPad(lastInputFromPad());
        while (!dialog.done() && !dialogLines.empty()) {
            std::string error;
            const auto events = parseScript("1 " + dialogLines.front(), "dialog", error);
            dialogLines.pop_front();
            ASSERT_TRUE(events && events->size() == 1) << error;
            ASSERT_EQ(events->front().kind, ScriptEvent::Kind::PadTap);
            dialog.padButton(events->front().button);
        }
        if (!dialog.done()) {
            ADD_FAILURE() << "a dialog is left open: no pad lines for it";
            dialog.closeRequested();
        }
    }
};

// One run of the game on the spike level, in the given program folder.
struct PadRun {
    explicit PadRun(const std::filesystem::path& home, const std::string& level) : platform(home) {
        form = std::make_unique<TForm1>(platform, level, 7u);
        form->FormShow();
    }
    // The run ends as the game's own end ends it: the window is destroyed, the settings kept.
    ~PadRun() { form->FormDestroy(); }
    PadRun(const PadRun&) = delete;
    PadRun& operator=(const PadRun&) = delete;
    // Each line of a script (without its frame) before a frame of its own.
    void play(std::initializer_list<std::string> lines, int times = 1) {
        for (int i = 0; i < times; ++i)
            for (const std::string& line : lines) {
                std::string error;
                const auto events = parseScript("1 " + line, "script", error);
                ASSERT_TRUE(events && events->size() == 1) << error;
                platform.deliver(*form, events->front());
                if (!platform.terminated()) platform.stepFrame(*form);
            }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) platform.stepFrame(*form);
    }
    TForm1& f() { return *form; }
    PadDialogPlatform platform;
    std::unique_ptr<TForm1> form;
};

// The on-screen keyboard's cursor from its first key to the wide keys at the end of its last row:

}  // namespace

TEST(PadJourney, FromTheTitleToASavedGameItsLoadAndTheHighscoreTableWithAPadAlone) {
    StartLanguage language("de_DE.UTF-8");
    TempFolder home, cwd;
    copySongs(home.path());
    InFolder inCwd(cwd.path());
    const std::string level = writeMap(home.path() / "spikes.map", spikeLevel());

    {
        PadRun run(home.path(), level);
        // The title, then the names: the main menu's fourth item, player 1's entry.
        run.play({"pad tap a"});
        ASSERT_EQ(run.f().scene, Menu);
        run.play({"pad tap dpdown"}, 3);
        run.play({"pad tap a", "pad tap a"});
        ASSERT_TRUE(run.f().nameEditActive);
        ASSERT_TRUE(run.f().nameKeyboardShown());
        // "Namenlos" taken back with the keyboard's delete key (its cursor from the first key up
        // round to the last row, left round to OK and on to delete), then "Pia" entered on it: P
        // in the second row's third column, i and a in the third row's ninth and first.
        run.play({"pad tap dpup", "pad tap dpleft", "pad tap dpleft"});
        run.play({"pad tap a"}, 8);
        EXPECT_EQ(run.f().game.players[1].name, "");
        run.play({"pad tap dpdown", "pad tap dpdown"});
        run.play({"pad tap dpleft"}, 7);
        run.play({"pad tap a", "pad tap dpdown"});
        run.play({"pad tap dpright"}, 6);
        run.play({"pad tap a"});
        run.play({"pad tap dpleft"}, 8);
        run.play({"pad tap a"});
        run.play({"pad tap dpup"}, 3);
        run.play({"pad tap dpleft", "pad tap a"});
        EXPECT_FALSE(run.f().nameEditActive);
        EXPECT_EQ(run.f().game.players[1].name, "Pia");

        // B back to the main menu, on its first item: a new game.
        run.play({"pad tap b"});
        EXPECT_EQ(run.f().menuSelected, 1);
        run.play({"pad tap a"});
        ASSERT_EQ(run.f().scene, Gameplay);
        run.frames(50);  // two and a half seconds played, kept in the saved game

        // Start opens the menu; its last item ends the game, saving it under a name entered on the
        // list's keyboard: "A", then OK.
        run.platform.dialogLines = {"pad tap dpright", "pad tap dpleft", "pad tap a",  // the question: Ja
                                    "pad tap a",                                         // "Neuer Spielstand"
                                    "pad tap a",       "pad tap dpup",   "pad tap dpleft", "pad tap a"};
        run.play({"pad tap start", "pad tap dpup", "pad tap a"});
        EXPECT_TRUE(run.platform.terminated());
        EXPECT_TRUE(run.platform.dialogLines.empty());
        ASSERT_EQ(run.platform.questions.size(), 1u);
        EXPECT_EQ(run.platform.questions[0], "Spielstand Speichern?");
        EXPECT_EQ(run.platform.listed, std::vector<std::size_t>{0});
    }
    // A portable copy keeps its saved games in the current folder, as its highscore table.
    const std::filesystem::path saved = cwd.path() / "A.sav";
    ASSERT_TRUE(std::filesystem::exists(saved));
    SavedGame game;
    ASSERT_EQ(readSavedGame(saved.string(), game), SavedGameRead::Loaded);
    EXPECT_EQ(game.level, 1);
    EXPECT_GE(game.time1, 2);

    // A second run loads it from the list (the menu's "Spielstand laden", the second item), then
    // walks into the spikes until the game is over.
    PadRun run(home.path(), level);
    run.play({"pad tap a", "pad tap dpdown"});
    run.platform.dialogLines = {"pad tap a"};
    run.play({"pad tap a"});
    EXPECT_EQ(run.platform.listed, std::vector<std::size_t>{1});
    ASSERT_EQ(run.f().scene, Gameplay);
    EXPECT_EQ(run.f().game.players[1].name, "Pia");
    EXPECT_EQ(run.f().game.players[1].lives, game.lives1);
    EXPECT_EQ(run.f().game.players[1].carriedTime, game.time1) << "the saved game's time, not a new game's";
    run.play({"pad press dpleft"});
    for (int i = 0; i < 600 && run.f().scene != GameOver; ++i) run.frames(1);
    ASSERT_EQ(run.f().scene, GameOver);
    EXPECT_TRUE(run.platform.questions.empty());

    const std::string bytes = fileText(cwd.path() / "table.mid");
    const auto table = decodeHighscores(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)[0].name, "Pia");
    // A leaves the game-over screen for a new game, as Space does.
    run.play({"pad release dpleft", "pad tap a"});
    EXPECT_EQ(run.f().scene, Gameplay);
}
