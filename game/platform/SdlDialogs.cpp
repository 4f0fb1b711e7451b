// The game's own dialogs in the SDL window: a loop of their own while one is open, fed with the
// keyboard, the mouse and every pad, drawn over the dimmed picture of the last step.
#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "game/platform/MessageDialog.h"
#include "game/platform/SavedGameList.h"
#include "game/platform/SdlKeys.h"
#include "game/platform/SdlPicture.h"
#include "game/platform/SdlPlatform.h"

namespace trivok {
namespace {

// Keys whose held repeat would answer a dialog the moment it opens, or choose twice.
bool repeatsMatter(KeyCode key) {
    return key == vk::Up || key == vk::Down || key == vk::Left || key == vk::Right || key == vk::Tab || key == vk::Back ||
           key == vk::Prior || key == vk::Next;
}

// Whether the desktop's file window can be offered: zenity is a program on the PATH.
bool zenityThere() {
    const char* path = std::getenv("PATH");
    for (std::string_view rest = path ? path : ""; !rest.empty();) {
        const std::size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (!folder.empty() && access((folder + "/zenity").c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace

std::optional<std::pair<int, int>> SdlPlatform::playAreaPoint(int windowX, int windowY) const {
    if (!window_ || !renderer_ || !picture_) return std::nullopt;
    int windowWidth = 0, windowHeight = 0, outWidth = 0, outHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight) != 0 || windowWidth <= 0 || windowHeight <= 0)
        return std::nullopt;
    // Window points to output pixels (they differ on a screen with high pixel density), then to
    // the play area as the picture is placed and scaled in the output.
    const FramePlacement& p = picture_->placement();
    if (p.width <= 0 || p.height <= 0) return std::nullopt;
    const double x = (windowX * static_cast<double>(outWidth) / windowWidth - p.x) * Surface::kWidth / p.width;
    const double y = (windowY * static_cast<double>(outHeight) / windowHeight - p.y) * Surface::kHeight / p.height;
    if (x < 0 || y < 0 || x >= Surface::kWidth || y >= Surface::kHeight) return std::nullopt;
    return std::pair{static_cast<int>(x), static_cast<int>(y)};
}

void SdlPlatform::showDialog(GameDialog& dialog, const std::vector<Color>& under) {
    if (!canDraw()) return;
    dialogPicture_->restorePixels(under);
    dialog.draw(*dialogPicture_);
    picture_->draw(*dialogPicture_);
    SDL_RenderPresent(renderer_);
}

void SdlPlatform::runDialog(GameDialog& dialog) {
    if (!dialogPicture_) dialogPicture_ = std::make_unique<Surface>();
    // The picture under the dialog: the last step's, whole and dimmed, drawn anew with the dialog
    // each time, so nothing of an earlier picture or dialog stays behind.
    std::vector<Color> under(static_cast<std::size_t>(Surface::kWidth) * Surface::kHeight, 0);
    if (stepPicture_) stepPicture_->keepPixels(under);
    dialogPicture_->restorePixels(under);
    look::dim(*dialogPicture_);
    dialogPicture_->keepPixels(under);
    dialog.setFromPad(lastInputFromPad());
    SDL_ShowCursor(SDL_ENABLE);
    // A direction held before the dialog came up does not run through it: it repeats once pushed here.
    padRepeat_.stop();
    showDialog(dialog, under);
    while (!dialog.done()) {
        SDL_Event e;
        // While a pad's direction is held the loop wakes when its repeat is due.
        if (const std::optional<double> repeatMs = padRepeat_.nextMs()) {
            const int waitMs = std::max(0, static_cast<int>(std::ceil(*repeatMs - clockMs())));
            if (SDL_WaitEventTimeout(&e, waitMs) != 1) {
                if (const std::optional<PadRepeat::Due> due = padRepeat_.due(clockMs())) {
                    dialog.padButton(due->direction);
                    if (!dialog.done()) showDialog(dialog, under);
                }
                continue;
            }
        } else if (SDL_WaitEvent(&e) != 1) {
            dialog.closeRequested();
            break;
        }
        switch (e.type) {
            case SDL_QUIT: closeRequested_ = true; dialog.closeRequested(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    // The player wants the window closed: the dialog gives its close answer, and
                    // the window closes when the game has taken it.
                    closeRequested_ = true;
                    dialog.closeRequested();
                }
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimized_ = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) minimized_ = false;
                break;
            case SDL_KEYDOWN: {
                const KeyCode key = toKeyCode(e.key.keysym.sym);
                if (!key || (e.key.repeat && !repeatsMatter(key))) break;
                lastInputFromPad_ = false;
                dialog.setFromPad(false);
                dialog.key(key, shiftState());
                break;
            }
            // A key held since before the dialog comes up here; the game knew it held.
            case SDL_KEYUP: keyReleased(toKeyCode(e.key.keysym.sym)); break;
            case SDL_TEXTINPUT:
                for (char c : typedText(e.text.text)) dialog.typed(c);
                break;
            case SDL_MOUSEMOTION:
                if (auto p = playAreaPoint(e.motion.x, e.motion.y)) dialog.pointer(p->first, p->second);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    if (auto p = playAreaPoint(e.button.x, e.button.y)) {
                        lastInputFromPad_ = false;
                        dialog.setFromPad(false);
                        dialog.click(p->first, p->second);
                    }
                break;
            case SDL_MOUSEWHEEL: dialog.wheel(e.wheel.y > 0 ? -1 : e.wheel.y < 0 ? 1 : 0); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            case SDL_CONTROLLERAXISMOTION:
                // The pad's state stays true (a button let go here is not held afterwards), and
                // what it pushed steers the dialog as it steers the menus.
                for (PadButton button : takePadEvent(e, nullptr)) dialog.padButton(button);
                break;
            case SDL_CONTROLLERDEVICEADDED: takeController(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: letGoController(e.cdevice.which); break;
            default: break;
        }
        if (!dialog.done()) showDialog(dialog, under);
    }
    SDL_ShowCursor(SDL_DISABLE);
    // A direction still held when the dialog closes repeats in the game only once pushed again.
    padRepeat_.stop();
    // The step's own picture again; before the first step, a black one.
    if (canDraw()) {
        if (!stepPicture_) dialogPicture_->Fill(rgb(0, 0, 0));
        picture_->draw(stepPicture_ ? *stepPicture_ : *dialogPicture_);
        SDL_RenderPresent(renderer_);
    }
}

MsgAnswer SdlPlatform::messageBox(const std::string& text, MsgIcon icon, unsigned buttons, const ButtonLabels& labels) {
    MsgAnswer answer = closeAnswer(buttons);
    if (window_ && renderer_ && picture_) {
        MessageDialog dialog(text, icon, buttons, labels);
        runDialog(dialog);
        answer = dialog.answer().value_or(answer);
    } else {
        // No window to show it in (the display could not be opened): the player reads it where
        // the game was started from.
        std::cerr << text << "\n";
    }
    if (recorder_) recorder_->answer(answer);
    return answer;
}

std::optional<std::string> SdlPlatform::chooseSavedGame(const SavedGameRequest& request) {
    // Without a window to show the list in, the desktop's file window is all there is.
    if (!(window_ && renderer_ && picture_)) return fileDialog(request.dialog);
    SavedGameList list(request, zenityThere());
    runDialog(list);
    // The file window records its own answer.
    if (list.outcome() == SavedGameList::Outcome::OtherFolder) return fileDialog(request.dialog);
    std::optional<std::string> chosen;
    if (list.outcome() == SavedGameList::Outcome::Chosen) chosen = list.path();
    if (recorder_) recorder_->file(chosen);
    return chosen;
}

}  // namespace trivok
