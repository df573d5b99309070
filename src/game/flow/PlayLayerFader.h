#pragma once
// The run's own screen (HUD and controls) comes in as the menu goes: its groups follow the menu's
// fade inversely and take input once the menu has let input through.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class CanvasGroup;
}

namespace game {

class PlayLayerFader final : public eng::Component {
    QUILL_COMPONENT(PlayLayerFader)

    eng::Ref<eng::CanvasGroup> menu;
    std::vector<eng::Ref<eng::CanvasGroup>> groups;

    // After the routines, so the frame that fades the menu also shows the result.
    void LateUpdate() override;
    static void Describe(eng::Schema<PlayLayerFader>& s);
};

}  // namespace game
