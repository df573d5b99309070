#pragma once
// The desktop's keys and the gamepad's buttons for the on-screen controls. The jump and hook keys
// of the settings (Space and J unless changed; A and X on a pad) act while those controls take
// input, and the wing and protection keys (W and S unless changed; the left and right shoulder)
// press the wing and the protection button while that button is usable; on the game-over screen,
// once it takes input, R restarts and Escape (or B) returns to the menu; Escape (or B) also closes
// the store, the hook-master panel, the leaderboard and the name panel. The same entry points as
// the buttons, so a key or a pad button does exactly what a touch does. The attack key (K unless
// changed; B on a pad) clicks the first of `attackButtons` that a touch could click now: the
// equipped weapon's button, as the weapon shop shows one and hides the others. Each weapon's attack
// button is appended to the list where the scene builds it.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class Button;
class CanvasGroup;
}  // namespace eng

namespace game {

class KeyboardControls final : public eng::Component {
    QUILL_COMPONENT(KeyboardControls)

    static constexpr const char* kRestartKey = "R";

    eng::Ref<eng::CanvasGroup> controlsCanvas;  // the jump and hook buttons' group
    eng::Ref<eng::CanvasGroup> gameOverCanvas;
    std::vector<eng::Ref<eng::Button>> attackButtons;
    std::string jumpKey;  // from the settings, again whenever they change
    std::string hookKey;
    std::string attackKey;
    std::string wingKey;
    std::string protectionKey;

    void Awake() override;
    void Update() override;
    static void Describe(eng::Schema<KeyboardControls>& s);

  private:
    void ReadKeys();
    void ClickAttack();
    unsigned keysRead_ = 0;  // the settings' revision the keys come from
};

}  // namespace game
