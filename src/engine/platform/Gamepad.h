#pragma once
// The gamepad buttons the engine knows, named for a common controller's layout: A is the bottom
// face button, B the right one, X the left one, Y the top one; the shoulders, Back, Start and the
// d-pad. Any connected pad acts: Input merges them.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
inline constexpr int kPadButtonCount = 12;

struct PadButtonNames {
    PadButton button;
    const char* word;     // as automation takes it: "a", "left-shoulder", "dpad-down"
    const char* caption;  // as a player reads it on screen: "A", "LB", "D-pad down"
};
inline constexpr std::array<PadButtonNames, kPadButtonCount> kPadButtons{{
    {PadButton::A, "a", "A"},
    {PadButton::B, "b", "B"},
    {PadButton::X, "x", "X"},
    {PadButton::Y, "y", "Y"},
    {PadButton::Back, "back", "Back"},
    {PadButton::Start, "start", "Start"},
    {PadButton::LeftShoulder, "left-shoulder", "LB"},
    {PadButton::RightShoulder, "right-shoulder", "RB"},
    {PadButton::DpadUp, "dpad-up", "D-pad up"},
    {PadButton::DpadDown, "dpad-down", "D-pad down"},
    {PadButton::DpadLeft, "dpad-left", "D-pad left"},
    {PadButton::DpadRight, "dpad-right", "D-pad right"},
}};

const char* PadButtonWord(PadButton button);
const char* PadButtonCaption(PadButton button);
// The button a word names ("a", "A", "dpad-down", "lb"), in any letter case; nullopt for none.
std::optional<PadButton> ParsePadButton(std::string_view word);

}  // namespace eng
