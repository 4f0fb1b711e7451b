// A message box or question of the game, drawn in its window: the text, an icon, and the buttons
// chosen with the arrows, Tab, Return, Escape, the buttons' first letters, the mouse or the pad.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/platform/GameDialog.h"
#include "game/platform/Platform.h"

namespace trivok {

class MessageDialog : public GameDialog {
public:
    // text: UTF-8; buttons: a set of MsgButtons (none: the box has an OK button to close it).
    MessageDialog(const std::string& text, MsgIcon icon, unsigned buttons, const ButtonLabels& labels);

    void key(KeyCode key, ShiftState shift) override;
    void pointer(int x, int y) override;
    void click(int x, int y) override;
    void closeRequested() override { answer_ = closing_; }
    bool done() const override { return answer_.has_value(); }
    void draw(Surface& surface) override;

    std::optional<MsgAnswer> answer() const { return answer_; }
    // The button Return would choose now.
    MsgAnswer focused() const { return buttons_[focus_].answer; }

private:
    struct Button {
        MsgAnswer answer;
        std::string caption;  // Windows-1252
        Rect place;
    };
    // The button under a point of the play area, once the box has been drawn.
    int buttonAt(int x, int y) const;

    std::string text_;  // Windows-1252
    MsgIcon icon_;
    std::vector<Button> buttons_;
    std::size_t focus_ = 0;
    int hover_ = -1;
    MsgAnswer closing_;
    std::optional<MsgAnswer> answer_;
};

}  // namespace trivok
