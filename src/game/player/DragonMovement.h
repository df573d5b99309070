#pragma once
// The dragon of the hidden wing flight: a child of the player, inactive until the player hovers
// at the top of its launch. On its first frame it flies in from behind and, once it has reached
// the player, hands over to the player's dragon flight; at the flight's end it lets go of the
// player and flies off to the right of the view.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace game {

class DragonMovement final : public eng::Component {
    QUILL_COMPONENT(DragonMovement)

    // Where the dragon stops behind the player, in the player's space.
    static constexpr float kCarryX = -0.241f;

    eng::ClipRef dragonScreechSfx;

    void Start() override;
    void MoveDragonToBase();

    static void Describe(eng::Schema<DragonMovement>& s);

  private:
    void Screech();
    eng::Routine FlyToPlayer();
    eng::Routine FlyBase();
};

}  // namespace game
