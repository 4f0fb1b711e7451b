// The game's own message box: which answer keys, pad buttons and the mouse give, and its layout.
#include <gtest/gtest.h>

#include <variant>

#include "game/platform/MessageDialog.h"

using namespace trivok;

namespace {

const ButtonLabels kGerman{"Ja", "Nein", "OK", "Wiederholen", "Abbrechen"};

using Input = std::variant<KeyCode, PadButton>;

void give(GameDialog& d, const Input& input, bool shift = false) {
    if (const KeyCode* k = std::get_if<KeyCode>(&input)) d.key(*k, {shift, false, false});
    else d.padButton(std::get<PadButton>(input));
}

// A point inside the chosen button: red all over a square, which no frame line is.
std::optional<std::pair<int, int>> chosenButton(const Surface& s) {
    auto red = [&](int x, int y) { return s.pixel(x, y) == look::kChosen; };
    for (int y = 0; y + 10 < s.height(); ++y)
        for (int x = 0; x + 10 < s.width(); ++x)
            if (red(x, y) && red(x + 10, y) && red(x, y + 10) && red(x + 10, y + 10)) return std::pair{x + 5, y + 5};
    return std::nullopt;
}

}  // namespace

TEST(MessageDialog, KeysAndPadButtonsGiveTheirAnswers) {
    struct Case {
        unsigned buttons;
        std::vector<Input> inputs;
        std::optional<MsgAnswer> answer;
    };
    const Case cases[] = {
        // Return and the pad's A take the first button; Escape and B the close answer.
        {BtnYes | BtnNo, {vk::Return}, MsgAnswer::Yes},
        {BtnYes | BtnNo, {PadButton::A}, MsgAnswer::Yes},
        {BtnYes | BtnNo, {vk::Escape}, MsgAnswer::No},
        {BtnYes | BtnNo, {PadButton::B}, MsgAnswer::No},
        {BtnOK | BtnRetry, {vk::Escape}, MsgAnswer::OK},
        {BtnOK, {PadButton::B}, MsgAnswer::OK},
        {BtnYes | BtnNo | BtnCancel, {vk::Escape}, MsgAnswer::Cancel},
        // The arrows, Tab and the pad's cross move between the buttons, round the ends.
        {BtnYes | BtnNo, {vk::Right, vk::Return}, MsgAnswer::No},
        {BtnYes | BtnNo, {PadButton::Right, PadButton::A}, MsgAnswer::No},
        {BtnYes | BtnNo, {PadButton::Down, PadButton::A}, MsgAnswer::No},
        {BtnYes | BtnNo, {vk::Left, vk::Return}, MsgAnswer::No},
        {BtnYes | BtnNo, {vk::Tab, vk::Tab, vk::Return}, MsgAnswer::Yes},
        {BtnOK | BtnRetry, {PadButton::Left, vk::Space}, MsgAnswer::Retry},
        // A first letter chooses at once, in the language the buttons speak.
        {BtnYes | BtnNo, {vk::letter('n')}, MsgAnswer::No},
        {BtnYes | BtnNo, {vk::letter('J')}, MsgAnswer::Yes},
        {BtnOK | BtnRetry, {vk::letter('W')}, MsgAnswer::Retry},
        // Anything else answers nothing yet.
        {BtnYes | BtnNo, {vk::letter('Y'), vk::F1, PadButton::X, PadButton::Start}, std::nullopt},
        {BtnYes | BtnNo, {vk::Right}, std::nullopt},
    };
    for (const Case& c : cases) {
        MessageDialog d("Spielstand Speichern?", MsgIcon::Confirmation, c.buttons, kGerman);
        for (const Input& i : c.inputs) give(d, i);
        EXPECT_EQ(d.answer(), c.answer) << "buttons " << c.buttons << ", " << c.inputs.size() << " inputs";
        EXPECT_EQ(d.done(), c.answer.has_value());
    }
}

TEST(MessageDialog, ShiftTabGoesBackAndSharedFirstLettersMoveBetweenTheirButtons) {
    MessageDialog back("?", MsgIcon::None, BtnYes | BtnNo | BtnCancel, kGerman);
    give(back, vk::Tab, true);
    EXPECT_EQ(back.focused(), MsgAnswer::Cancel);

    // "Nochmal" and "Nein" both begin with N: the letter moves between them, Return takes one.
    MessageDialog shared("?", MsgIcon::None, BtnNo | BtnRetry, {"Ja", "Nein", "OK", "Nochmal", "Abbrechen"});
    give(shared, vk::letter('N'));
    EXPECT_FALSE(shared.done());
    EXPECT_EQ(shared.focused(), MsgAnswer::Retry);
    give(shared, vk::letter('N'));
    EXPECT_EQ(shared.focused(), MsgAnswer::No);
    give(shared, vk::Return);
    EXPECT_EQ(shared.answer(), MsgAnswer::No);
}

TEST(MessageDialog, TheWindowsCloseButtonGivesTheCloseAnswer) {
    for (auto [buttons, answer] : {std::pair{BtnYes | BtnNo, MsgAnswer::No}, std::pair{unsigned{BtnOK}, MsgAnswer::OK},
                                   std::pair{0u, MsgAnswer::Close}}) {
        MessageDialog d("?", MsgIcon::None, buttons, kGerman);
        d.closeRequested();
        EXPECT_EQ(d.answer(), answer);
    }
}

TEST(MessageDialog, TheMouseChoosesTheButtonItPointsAtAsDrawn) {
    Surface s;
    MessageDialog d("Spielstand Speichern?", MsgIcon::Confirmation, BtnYes | BtnNo, kGerman);
    d.click(400, 300);  // nothing is where the box is not drawn yet
    EXPECT_FALSE(d.done());
    d.draw(s);
    const auto yes = chosenButton(s);
    ASSERT_TRUE(yes);
    // Pointing at the other button chooses it for Return; the box's middle is no button.
    give(d, vk::Right);
    s.Fill(0);
    d.draw(s);
    const auto no = chosenButton(s);
    ASSERT_TRUE(no);
    EXPECT_GT(no->first, yes->first);
    d.pointer(yes->first, yes->second);
    EXPECT_EQ(d.focused(), MsgAnswer::Yes);
    d.click(400, 250);
    EXPECT_FALSE(d.done());
    d.click(no->first, no->second);
    EXPECT_EQ(d.answer(), MsgAnswer::No);
}

TEST(MessageDialog, LongTextIsWrappedInsideTheBoxAndKeepsItsWords) {
    Surface s;
    const std::string path(300, 'x');
    const std::string text = "Die Einstellungen konnten nicht gespeichert werden:\n/home/" + path;
    const TextStyle style = look::text();
    const std::vector<std::string> lines = look::wrap(s, text, 300, style);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(s.TextWidth(l, style), 300) << l;
        joined += l;
    }
    EXPECT_EQ(lines.front(), "Die Einstellungen konnten nicht");
    EXPECT_EQ(joined, "Die Einstellungen konnten nichtgespeichert werden:/home/" + path);

    // Drawn, the box stays on the surface: the rows at its top and bottom edge keep the picture.
    s.Fill(rgb(0, 0, 255));
    MessageDialog d(text, MsgIcon::Error, BtnOK, kGerman);
    d.draw(s);
    EXPECT_EQ(s.pixel(400, 0), rgb(0, 0, 255));
    EXPECT_EQ(s.pixel(400, 599), rgb(0, 0, 255));
    EXPECT_TRUE(chosenButton(s));
}
