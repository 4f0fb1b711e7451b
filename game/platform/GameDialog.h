// The game's own dialogs, drawn in its window over the dimmed last picture: what every one of them
// receives (keys, typed characters, the pad's buttons, the pointer) and the look they share.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/Keys.h"
#include "shared/Surface.h"

namespace trivok {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// A dialog the front end runs until it is done. Coordinates are those of the 800 x 600 play area.
class GameDialog {
public:
    virtual ~GameDialog() = default;

    virtual void key(KeyCode key, ShiftState shift) = 0;
    // A character typed on the keyboard (Windows-1252), after the key that typed it.
    virtual void typed(char) {}
    // The pointer moved to, or was clicked (released) at, a point of the play area.
    virtual void pointer(int, int) {}
    virtual void click(int, int) {}
    // The mouse wheel: negative up, positive down.
    virtual void wheel(int) {}
    // The window's close button, or the end of the program: the dialog closes as Escape would.
    virtual void closeRequested() = 0;
    virtual bool done() const = 0;
    // Draws the dialog into the surface, which holds the dimmed picture it stands on.
    virtual void draw(Surface& surface) = 0;

    // A button of a pad: the cross, A and B stand for the arrows, Return and Escape.
    void padButton(PadButton button) {
        fromPad_ = true;
        if (const std::optional<KeyCode> k = padNavigationKey(button)) key(*k, {});
    }
    // Whether the last input came from a pad: text is then entered with the on-screen keyboard.
    void setFromPad(bool fromPad) { fromPad_ = fromPad; }
    bool fromPad() const { return fromPad_; }

private:
    bool fromPad_ = false;
};

// The look the dialogs share: the picture under them dimmed, a dark box in a red frame, white
// text in the game's font, buttons whose chosen one is red as the menu's chosen item is.
namespace look {

constexpr Color kBox = rgb(18, 18, 28), kFrame = rgb(200, 0, 0), kText = rgb(255, 255, 255);
constexpr Color kChosen = rgb(200, 0, 0), kButton = rgb(48, 48, 64), kHover = rgb(80, 80, 104), kFaint = rgb(160, 160, 176);
constexpr int kTextSize = 12, kLineHeight = 20;

TextStyle text(int size = kTextSize, Color color = kText);
// Darkens the whole picture under a dialog.
void dim(Surface& surface);
// The box with its frame.
void box(Surface& surface, const Rect& r);
// A button: red when chosen, lighter under the pointer; its caption centred (Windows-1252).
void button(Surface& surface, const Rect& r, std::string_view caption, bool chosen, bool hovered);
// Text split at its line breaks ("\r\n" or "\n") and wrapped at blanks to lines of at most
// `width` pixels; a word wider than that is cut where it must be.
std::vector<std::string> wrap(Surface& surface, std::string_view cp1252, int width, const TextStyle& style);

}  // namespace look

}  // namespace trivok
