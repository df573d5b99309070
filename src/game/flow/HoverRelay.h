#pragma once
// Tells a button's owner when the pointer comes over the button and when it leaves (on a phone,
// while a finger holds it), from the state the UI gives the button on the same object.
#include <functional>

#include "engine/scene/Component.h"

namespace game {

class HoverRelay final : public eng::Component {
    QUILL_COMPONENT(HoverRelay)

    std::function<void()> onEnter;
    std::function<void()> onExit;
    bool hovered = false;

    void Update() override;
    void OnDisable() override;
    static void Describe(eng::Schema<HoverRelay>& s);

  private:
    void SetHovered(bool value);
};

}  // namespace game
