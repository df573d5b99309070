#pragma once
// A caption naming an action's control: the keyboard's key of the settings (again whenever they
// change), or the gamepad's button once a pad was the last thing pressed, and back again with the
// next key. `format` holds
// "{0}" where the name goes ("WINGS [{0}]").
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class Text;
}

namespace game {

class BindingCaption final : public eng::Component {
    QUILL_COMPONENT(BindingCaption)

    eng::Ref<eng::Text> text;  // the label it writes
    std::string setting;       // the action's key setting (settings::kKeyJump ...)
    std::string format = "{0}";
    bool showsPad = false;  // written for the pad's buttons

    void Start() override;
    void Update() override;
    // The pause screen's controls page shows bindings too.
    bool UpdatesWhilePaused() const override { return true; }
    static void Describe(eng::Schema<BindingCaption>& s);

  private:
    void Write();
    unsigned keyRead_ = 0;  // the settings' revision the caption names the key of
};

}  // namespace game
