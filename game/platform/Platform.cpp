// Message box answers shared by both front ends.
#include "game/platform/Platform.h"

#include <array>

#include "shared/Text.h"

namespace trivok {
namespace {
constexpr std::array<std::string_view, 6> kAnswerNames = {"OK", "Cancel", "Yes", "No", "Retry", "Close"};
}

std::string_view answerName(MsgAnswer answer) { return kAnswerNames[static_cast<std::size_t>(answer)]; }

std::optional<MsgAnswer> answerFromName(std::string_view name) {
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

}  // namespace trivok
