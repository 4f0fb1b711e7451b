// The on-screen keyboard for entering text with a pad: a grid of the letters, the digits, the
// German umlauts and ß (the game's text is Windows-1252), space, delete and OK, moved with the
// pad's cross (the arrow keys), pressed with A (Return) and the mouse.
#pragma once
#include <optional>
#include <string>

#include "game/platform/GameDialog.h"

namespace trivok {

class OnScreenKeyboard {
public:
    static constexpr int kColumns = 13, kRows = 6;
    static constexpr int kCellWidth = 36, kCellHeight = 28, kGap = 4;
    static constexpr int kWidth = kColumns * (kCellWidth + kGap) - kGap;
    static constexpr int kHeight = kRows * (kCellHeight + kGap) - kGap;

    enum class Action { Type, Delete, Ok };
    struct Press {
        Action action = Action::Type;
        char character = 0;  // Windows-1252, for Type
        bool operator==(const Press&) const = default;
    };

    // The captions of the space, delete and OK keys (Windows-1252), in the game's language.
    OnScreenKeyboard(std::string space, std::string erase, std::string ok);

    // The arrows move the cursor (round the edges); Return and Space press the key under it.
    std::optional<Press> key(KeyCode key);
    // A click at a point of the play area on the keyboard drawn at (x, y).
    std::optional<Press> click(int px, int py) const;
    // Back to the first key.
    void home() { row_ = col_ = 0; }
    void draw(Surface& surface, int x, int y);
    // The key under the cursor as it would press.
    Press current() const;

private:
    struct Cell {
        int first = 0, span = 1;  // columns
        Press press;
        std::string caption;
    };
    Cell cellAt(int row, int column) const;

    std::string space_, erase_, ok_;
    int row_ = 0, col_ = 0;
    int x_ = -1, y_ = -1;  // where it was drawn last
};

}  // namespace trivok
