// Message box answers, file names of saved games and the file window's locale, shared by both
// front ends.
#include "game/platform/Platform.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "shared/FileAccess.h"
#include "shared/Text.h"

namespace trivok {
namespace {
// Maps message-box answers to their names and back, picks the answer a box gives when closed
// without a button, adds a default extension to a file name, and tests whether the user's locale
// is UTF-8. Utf8LocaleForDialogs changes the process-wide LC_ALL variable for its lifetime and
// puts it back when destroyed. The names follow MsgAnswer's order, so index i names answer i.
constexpr std::array<std::string_view, 6> kAnswerNames = {"OK", "Cancel", "Yes", "No", "Retry", "Close"};
}

std::string_view answerName(MsgAnswer answer) { return kAnswerNames[static_cast<std::size_t>(answer)]; }

std::optional<MsgAnswer> answerFromName(std::string_view name) {
    // The comparison ignores case, so "yes" gives MsgAnswer::Yes; a name not in the list gives
    // nothing.
    for (std::size_t i = 0; i < kAnswerNames.size(); ++i)
        if (equalsIgnoreCase(kAnswerNames[i], name)) return static_cast<MsgAnswer>(i);
    return std::nullopt;
}

MsgAnswer closeAnswer(unsigned buttons) {
    if (buttons & BtnCancel) return MsgAnswer::Cancel;
    if (buttons & BtnNo) return MsgAnswer::No;
    if (buttons & BtnOK) return MsgAnswer::OK;
    return MsgAnswer::Close;
}

std::string withDefaultExtension(const std::string& path, const std::string& ext) {
    // "game" with "sav" gives "game.sav"; "game.txt" is returned unchanged.
    if (ext.empty() || !std::filesystem::path(path).extension().empty()) return path;
    return path + "." + ext;
}

bool userLocaleIsUtf8() {
    // An empty locale name makes newlocale read the locale from the environment; a null result
    // means that locale is not installed.
    locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) return false;
    const bool utf8 = std::string_view(nl_langinfo_l(CODESET, user)) == "UTF-8";
    freelocale(user);
    return utf8;
}

Utf8LocaleForDialogs::Utf8LocaleForDialogs() {
    if (userLocaleIsUtf8()) return;
    // The old value is kept so that the destructor can restore it; when LC_ALL was unset, the
    // destructor unsets it again.
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    // C.UTF-8 is part of every glibc installation.
    ::setenv("LC_ALL", "C.UTF-8", 1);
    changed_ = true;
}

Utf8LocaleForDialogs::~Utf8LocaleForDialogs() {
    // Nothing is undone when the constructor left LC_ALL untouched.
    if (!changed_) return;
    if (old_) ::setenv("LC_ALL", old_->c_str(), 1);
    else ::unsetenv("LC_ALL");
}

}  // namespace trivok
