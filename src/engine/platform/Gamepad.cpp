/*
 * Finds a pad button's names by using its enum value as an index into kPadButtons, so that table
 * must stay in enum order; parsing scans the same table instead.
 */
#include "engine/platform/Gamepad.h"

#include <cctype>

namespace eng {

namespace {
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // tolower is defined for unsigned char values and EOF, so a negative char must be cast first.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

const char* PadButtonWord(PadButton button) {
    return kPadButtons[static_cast<size_t>(button)].word;
}

const char* PadButtonCaption(PadButton button) {
    return kPadButtons[static_cast<size_t>(button)].caption;
}

std::optional<PadButton> ParsePadButton(std::string_view word) {
    // The shoulders also go by their captions, as players call them.
    for (const PadButtonNames& names : kPadButtons)
        if (SameWord(word, names.word) || SameWord(word, names.caption))
            return names.button;
    return std::nullopt;
}

}  // namespace eng
