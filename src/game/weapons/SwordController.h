#pragma once
// The collider of one sword: while the sword is out, it kills the bats and spiders it touches,
// cuts a spider's web (which kills the spider that hangs from it) and removes arrows.
#include "engine/scene/Component.h"

namespace game {

class SwordController final : public eng::Component {
    QUILL_COMPONENT(SwordController)

    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

}  // namespace game
