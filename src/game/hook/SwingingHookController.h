#pragma once
// The hook spinning in the player's hand while the real hook is not out. Its object is the pivot;
// each child is one weapon's hand hook, whose children are its slash trails and, last, the hook.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class GameObject;
class TrailRenderer;
}  // namespace eng

namespace game {

class SwingingHookController final : public eng::Component {
    QUILL_COMPONENT(SwingingHookController)

    float speed = 0;  // degrees per frame
    eng::Ref<eng::GameObject> selectedHook;
    std::vector<eng::Ref<eng::TrailRenderer>> selectedHookSlash;
    bool canRotate = false;
    int len = 1;

    void Update() override;

    void SetSwingingHook(int value);
    void SetCurrentHook(bool value);

    static void Describe(eng::Schema<SwingingHookController>& s);

  private:
    void DeactivateHookSlash();
};

}  // namespace game
