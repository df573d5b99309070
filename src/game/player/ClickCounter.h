#pragma once
// Counts the presses on the left half of the screen made before the launch while a panel has
// replaced the menu's elements; the second one is part of the hidden condition that calls the
// dragon. It switches itself off once the player has launched.
#include "engine/scene/Component.h"

namespace game {

class ClickCounter final : public eng::Component {
    QUILL_COMPONENT(ClickCounter)

    static constexpr int kDesiredCount = 2;

    int clickCount = 0;

    void Update() override { CheckScreenTap(); }
    void CheckScreenTap();
    void CheckDesiredTap();

    static void Describe(eng::Schema<ClickCounter>& s);
};

}  // namespace game
