#pragma once
// Places the start layout relative to the view before anything else runs: its own object near the
// view's bottom-left corner, the player at its start marker (child 1), the background at the
// view's left edge and the enemy indicators' parent at the middle of the right edge.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class GameObject;
}

namespace game {

class ObjectPositionInitializer final : public eng::Component {
    QUILL_COMPONENT(ObjectPositionInitializer)

    eng::Ref<eng::GameObject> parallaxBg;
    eng::Ref<eng::GameObject> indicatorsParent;

    void Awake() override;
    static void Describe(eng::Schema<ObjectPositionInitializer>& s);
};

}  // namespace game
