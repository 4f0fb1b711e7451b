// The list of saved games: rows, keys, the new name and the question before replacing.
#include "game/platform/SavedGameList.h"

#include <algorithm>

#include "shared/Folders.h"
#include "shared/Text.h"

namespace trivok {
namespace {

// Shows the saved games as a list drawn in the game's window and turns keys, typed characters,
// pointer moves, clicks and the wheel into an outcome: a chosen path, a cancel, or a request for
// another folder. The constructor builds the rows once. The stage moves from Browse to Naming and
// then to Asking; askedFrom_ remembers where the replace question came from, so answering it
// returns there. choose() is the one place a path either becomes final or raises that question.
// drawRows records each row's place on screen, and pointer and click hit-test against the places
// of the last frame drawn.
constexpr Rect kBox{40, 30, 720, 540};
// The column headings stand 22 pixels above the first row.
constexpr int kRowTop = 108, kRowHeight = 24;
// The columns, from the box's left edge.
constexpr int kNameX = 24, kNameWidth = 250, kWhenX = 290, kLevelX = 470, kPlayersX = 540, kLivesX = 620;

// UTF-8 from outside (a file's name) as the game draws it: Windows-1252, control characters as
// '?', so a name can neither be cut short nor move what follows.
std::string shown(std::string_view utf8) {
    // The conversion comes first so that the control-character check sees the bytes that will be
    // drawn.
    std::string s = utf8ToCp1252(utf8);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32 || c == '\x7F') c = '?';
    return s;
}

// The text as far as it fits into `width` pixels, ending in an ellipsis when cut.
std::string fitted(Surface& surface, std::string text, int width, const TextStyle& style) {
    if (surface.TextWidth(text, style) <= width) return text;
    while (!text.empty() && surface.TextWidth(text + "\x85", style) > width) text.pop_back();
    return text + "\x85";
}

// A character a saved game's name may hold: no control character and no folder separator.
bool nameCharacter(char c) { return static_cast<unsigned char>(c) >= 32 && c != '\x7F' && c != '/'; }

// Only blanks are removed: "  a b " gives "a b", and an all-blank string gives an empty one.
std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

// When saving, the New row always comes first, at index 0, then one row per saved game in the
// request's order, then the other-folder row last.
SavedGameList::SavedGameList(const SavedGameRequest& request, bool otherFolder)
    : request_(request),
      keyboard_(utf8ToCp1252(request.texts.space), utf8ToCp1252(request.texts.erase), utf8ToCp1252(request.texts.ok)) {
    if (request.dialog.save) rows_.push_back({RowKind::New});
    for (std::size_t i = 0; i < request.games.size(); ++i) rows_.push_back({RowKind::Game, i});
    if (otherFolder) rows_.push_back({RowKind::Other});
}

// The index is clamped to the rows, and top_ is moved just far enough that the selected row lies
// within the kVisibleRows rows shown: selecting row top_ + kVisibleRows scrolls by one.
void SavedGameList::select(int row) {
    const int n = static_cast<int>(rows_.size());
    if (n == 0) return;
    selected_ = std::clamp(row, 0, n - 1);
    if (selected_ < top_) top_ = selected_;
    if (selected_ >= top_ + kVisibleRows) top_ = selected_ - kVisibleRows + 1;
}

// When saving, a listed game goes through choose(), which asks before replacing it; when loading,
// it is chosen at once.
void SavedGameList::activate() {
    if (rows_.empty()) return;
    const Row& row = rows_[static_cast<std::size_t>(selected_)];
    switch (row.kind) {
        case RowKind::New:
            // Entering the naming stage always starts from an empty name, with the on-screen
            // keyboard's cursor on its first key.
            stage_ = Stage::Naming;
            name_.clear();
            keyboard_.home();
            break;
        case RowKind::Game: {
            const SavedGameListEntry& game = request_.games[row.game];
            if (request_.dialog.save) choose(game.path, game.name);
            else {
                path_ = game.path;
                outcome_ = Outcome::Chosen;
            }
            break;
        }
        case RowKind::Other: outcome_ = Outcome::OtherFolder; break;
    }
}

// A path that no listed game has is taken at once. Otherwise the question is raised, with the
// first "%1" of the overwrite text replaced by the name shown.
void SavedGameList::choose(const std::string& path, const std::string& shownName) {
    const bool listed = std::any_of(request_.games.begin(), request_.games.end(),
                                    [&](const SavedGameListEntry& g) { return g.path == path; });
    if (!listed) {
        path_ = path;
        outcome_ = Outcome::Chosen;
        return;
    }
    std::string question = request_.texts.overwrite;
    if (const std::size_t at = question.find("%1"); at != std::string::npos) question.replace(at, 2, shownName);
    question_.emplace(question, MsgIcon::Confirmation, BtnYes | BtnNo, request_.texts.buttons);
    asked_ = path;
    // Remembered so that a No returns to browsing or to naming, whichever raised the question.
    askedFrom_ = stage_;
    stage_ = Stage::Asking;
}

void SavedGameList::settleQuestion() {
    // The stage stays Asking until the question has been answered; any answer but Yes only returns
    // to the stage before.
    if (!question_->done()) return;
    if (question_->answer() == MsgAnswer::Yes) {
        path_ = asked_;
        outcome_ = Outcome::Chosen;
    }
    stage_ = askedFrom_;
}

void SavedGameList::finishName() {
    // "Level3" with "sav" becomes "Level3.sav", and "Level3.SAV" stays as it is, since the test
    // ignores case. A name no longer than the extension, such as ".sav", gets the extension added.
    const std::string name = trimmed(name_);
    // "." and ".." would name the folders, not a file in it.
    if (name.empty() || name == "." || name == "..") return;
    const std::string utf8 = cp1252ToUtf8(name);
    const std::string ext = "." + request_.dialog.defaultExt;
    const bool hasExt = request_.dialog.defaultExt.empty() ||
                        (utf8.size() > ext.size() && equalsIgnoreCase(std::string_view(utf8).substr(utf8.size() - ext.size()), ext));
    choose(fileIn(request_.dialog.folder, hasExt ? utf8 : utf8 + ext), utf8);
}

void SavedGameList::erase() {
    if (!name_.empty()) name_.pop_back();
}

// Each key of the on-screen keyboard acts as typing a character, Backspace or Return would.
void SavedGameList::press(const OnScreenKeyboard::Press& p) {
    switch (p.action) {
        case OnScreenKeyboard::Action::Type: typed(p.character); break;
        case OnScreenKeyboard::Action::Delete: erase(); break;
        case OnScreenKeyboard::Action::Ok: finishName(); break;
    }
}

void SavedGameList::key(KeyCode key, ShiftState shift) {
    switch (stage_) {
        case Stage::Asking:
            // The question gets the key first, and then its answer, if any, is applied.
            question_->key(key, shift);
            settleQuestion();
            return;
        case Stage::Naming:
            // Escape leaves the name being typed; it is cleared the next time the New row is
            // activated.
            if (key == vk::Escape) stage_ = Stage::Browse;
            else if (key == vk::Back) erase();
            // With a pad the cursor of the on-screen keyboard moves and A presses its key.
            else if (fromPad()) {
                if (const auto p = keyboard_.key(key)) press(*p);
            } else if (key == vk::Return) finishName();
            return;
        case Stage::Browse: break;
    }
    // A page step that goes past either end lands on the first or last row, since select() clamps.
    switch (key) {
        case vk::Up: select(selected_ - 1); break;
        case vk::Down: select(selected_ + 1); break;
        case vk::Prior: select(selected_ - kVisibleRows); break;
        case vk::Next: select(selected_ + kVisibleRows); break;
        case vk::Home: select(0); break;
        case vk::End: select(static_cast<int>(rows_.size()) - 1); break;
        case vk::Return:
        case vk::Space: activate(); break;
        case vk::Escape: outcome_ = Outcome::Cancelled; break;
        default: break;
    }
}

void SavedGameList::typed(char c) {
    // Typing while the list is shown starts a new saved game's name with it.
    if (stage_ == Stage::Browse && request_.dialog.save && c != ' ' && nameCharacter(c)) {
        select(0);
        activate();
    }
    // Characters beyond kNameCapacity are dropped without notice.
    if (stage_ != Stage::Naming || !nameCharacter(c) || name_.size() >= kNameCapacity) return;
    // A name does not start with a blank (the Space that chose "Neuer Spielstand" comes here too).
    if (c == ' ' && name_.empty()) return;
    name_ += c;
}

void SavedGameList::pointer(int x, int y) {
    if (stage_ == Stage::Asking) {
        question_->pointer(x, y);
        return;
    }
    // The hover mark is cleared on every move and set again only over a row while browsing.
    hover_ = -1;
    if (stage_ != Stage::Browse) return;
    for (const auto& [place, row] : rowPlaces_)
        if (place.contains(x, y)) {
            hover_ = row;
            select(row);
        }
}

void SavedGameList::click(int x, int y) {
    if (stage_ == Stage::Asking) {
        question_->click(x, y);
        settleQuestion();
        return;
    }
    if (stage_ == Stage::Naming) {
        if (const auto p = keyboard_.click(x, y)) press(*p);
        return;
    }
    // The row places come from the last frame drawn, so a click before the first draw finds no
    // row.
    for (const auto& [place, row] : rowPlaces_)
        if (place.contains(x, y)) {
            select(row);
            activate();
            return;
        }
}

void SavedGameList::wheel(int steps) {
    // Each wheel step moves the selection by three rows.
    if (stage_ == Stage::Browse) select(selected_ + 3 * steps);
}

void SavedGameList::drawRows(Surface& surface, const Rect& box) {
    const TextStyle head = look::text(10, look::kFaint);
    const SavedGameListTexts& t = request_.texts;
    const int headY = box.y + kRowTop - 22;
    surface.TextOut(box.x + kNameX, headY, utf8ToCp1252(t.name), head);
    surface.TextOut(box.x + kWhenX, headY, utf8ToCp1252(t.when), head);
    surface.TextOut(box.x + kLevelX, headY, utf8ToCp1252(t.level), head);
    surface.TextOut(box.x + kPlayersX, headY, utf8ToCp1252(t.players), head);
    surface.TextOut(box.x + kLivesX, headY, utf8ToCp1252(t.lives), head);
    // The places are rebuilt on every draw, so they follow scrolling.
    rowPlaces_.clear();
    if (request_.games.empty() && !request_.dialog.save)
        surface.TextOut(box.x + kNameX, box.y + kRowTop + (rows_.empty() ? 0 : kRowHeight), utf8ToCp1252(t.empty),
                        look::text(look::kTextSize, look::kFaint));
    // Only rows from top_ up to kVisibleRows further are drawn.
    const int end = std::min(static_cast<int>(rows_.size()), top_ + kVisibleRows);
    for (int r = top_; r < end; ++r) {
        // Without saved games, the file window's item stands below the words that say so.
        const int slot = r - top_ + (request_.games.empty() && !request_.dialog.save ? 1 : 0);
        const Rect place{box.x + 12, box.y + kRowTop + slot * kRowHeight, box.width - 24, kRowHeight - 2};
        rowPlaces_.emplace_back(place, r);
        const bool chosen = r == selected_;
        if (chosen) surface.FillRect(place.x, place.y, place.width, place.height, look::kChosen);
        else if (r == hover_) surface.FillRect(place.x, place.y, place.width, place.height, look::kHover);
        const TextStyle style = look::text();
        const int y = place.y + 2;
        const Row& row = rows_[static_cast<std::size_t>(r)];
        if (row.kind == RowKind::Game) {
            const SavedGameListEntry& g = request_.games[row.game];
            // An empty field (a file that could not be read) shows a placeholder character instead
            // of a blank cell.
            const auto cell = [&](const std::string& s) { return s.empty() ? std::string("\x96") : shown(s); };
            surface.TextOut(box.x + kNameX, y, fitted(surface, shown(g.name), kNameWidth, style), style);
            surface.TextOut(box.x + kWhenX, y, shown(g.when), style);
            surface.TextOut(box.x + kLevelX, y, cell(g.level), style);
            surface.TextOut(box.x + kPlayersX, y, cell(g.players), style);
            surface.TextOut(box.x + kLivesX, y, cell(g.lives), style);
        } else {
            surface.TextOut(box.x + kNameX, y, utf8ToCp1252(row.kind == RowKind::New ? t.newGame : t.otherFolder),
                            look::text(look::kTextSize, chosen ? look::kText : rgb(255, 200, 120)));
        }
    }
    // More rows above or below the ones shown.
    const TextStyle more = look::text(10, look::kFaint);
    // Markers at the top and bottom right tell that rows are hidden above or below.
    if (top_ > 0) surface.TextOut(box.x + box.width - 40, box.y + kRowTop - 22, "\x85", more);
    if (end < static_cast<int>(rows_.size()))
        surface.TextOut(box.x + box.width - 40, box.y + kRowTop + kVisibleRows * kRowHeight, "\x85", more);
}

void SavedGameList::drawNaming(Surface& surface, const Rect& box) {
    const TextStyle style = look::text(14);
    const std::string prompt = utf8ToCp1252(request_.texts.namePrompt);
    const int y = box.y + kRowTop;
    surface.TextOut(box.x + kNameX, y + 4, prompt, style);
    const int fieldX = box.x + kNameX + surface.TextWidth(prompt, style) + 12;
    // The field runs from 12 pixels past the prompt to 24 pixels before the box's right edge.
    const Rect field{fieldX, y, box.x + box.width - 24 - fieldX, 32};
    surface.FillRect(field.x, field.y, field.width, field.height, look::kText);
    surface.FillRect(field.x + 1, field.y + 1, field.width - 2, field.height - 2, look::kButton);
    // The end of the name stays in sight, with the caret after it.
    std::string text = name_ + "_";
    while (text.size() > 1 && surface.TextWidth(text, style) > field.width - 16) text.erase(0, 1);
    surface.TextOut(field.x + 8, field.y + 4, text, style);
    if (fromPad()) keyboard_.draw(surface, box.x + (box.width - OnScreenKeyboard::kWidth) / 2, y + 56);
}

void SavedGameList::draw(Surface& surface) {
    look::box(surface, kBox);
    surface.TextOut(kBox.x + kNameX, kBox.y + 16, utf8ToCp1252(request_.dialog.title), look::text(18, look::kFrame));
    // While the replace question is open, the view that raised it stays drawn beneath it.
    if (stage_ == Stage::Naming || (stage_ == Stage::Asking && askedFrom_ == Stage::Naming)) drawNaming(surface, kBox);
    else drawRows(surface, kBox);
    const std::string& hint = fromPad() ? request_.texts.padHint : request_.texts.hint;
    surface.TextOut(kBox.x + kNameX, kBox.y + kBox.height - 30, utf8ToCp1252(hint), look::text(10, look::kFaint));
    // The question is drawn last, over the dimmed list, so that it is on top.
    if (stage_ == Stage::Asking) {
        look::dim(surface);
        question_->draw(surface);
    }
}

}  // namespace trivok
