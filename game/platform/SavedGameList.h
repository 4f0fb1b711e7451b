// The list of saved games the game shows in its window for "Spielstand speichern" and
// "Spielstand laden": the saved games of the folder, newest first, with "Neuer Spielstand" on top
// when saving, whose name is typed or entered with the on-screen keyboard; replacing a saved game
// is asked first. "Anderer Ordner …" at the end leads to the desktop's file window.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/platform/GameDialog.h"
#include "game/platform/MessageDialog.h"
#include "game/platform/OnScreenKeyboard.h"
#include "game/platform/Platform.h"

namespace trivok {

class SavedGameList : public GameDialog {
public:
    static constexpr int kVisibleRows = 14;
    // The longest name of a new saved game, in characters.
    static constexpr std::size_t kNameCapacity = 40;

    enum class Outcome { Open, Chosen, Cancelled, OtherFolder };

    // otherFolder: whether the desktop's file window can be offered.
    SavedGameList(const SavedGameRequest& request, bool otherFolder);

    void key(KeyCode key, ShiftState shift) override;
    void typed(char c) override;
    void pointer(int x, int y) override;
    void click(int x, int y) override;
    void wheel(int steps) override;
    void closeRequested() override { outcome_ = Outcome::Cancelled; }
    bool done() const override { return outcome_ != Outcome::Open; }
    void draw(Surface& surface) override;

    Outcome outcome() const { return outcome_; }
    // The saved game chosen, once the outcome is Chosen.
    const std::string& path() const { return path_; }

    // What the list shows now.
    int selected() const { return selected_; }
    bool naming() const { return stage_ == Stage::Naming; }
    bool asking() const { return stage_ == Stage::Asking; }
    const std::string& name() const { return name_; }  // Windows-1252

private:
    enum class RowKind { New, Game, Other };
    struct Row {
        RowKind kind;
        std::size_t game = 0;
    };
    enum class Stage { Browse, Naming, Asking };

    void select(int row);
    void activate();
    void erase();
    void finishName();
    // Chosen, or asked first when the file is a saved game of the list.
    void choose(const std::string& path, const std::string& shownName);
    // The question answered: Yes chooses the saved game, No goes back to where it was asked.
    void settleQuestion();
    void press(const OnScreenKeyboard::Press& p);
    void drawRows(Surface& surface, const Rect& box);
    void drawNaming(Surface& surface, const Rect& box);

    const SavedGameRequest& request_;
    std::vector<Row> rows_;
    int selected_ = 0, top_ = 0, hover_ = -1;
    std::vector<std::pair<Rect, int>> rowPlaces_;  // the rows drawn last, by row number
    Stage stage_ = Stage::Browse;
    Stage askedFrom_ = Stage::Browse;
    std::string name_;
    std::optional<MessageDialog> question_;
    std::string asked_;  // the path the question is about
    OnScreenKeyboard keyboard_;
    Outcome outcome_ = Outcome::Open;
    std::string path_;
};

}  // namespace trivok
