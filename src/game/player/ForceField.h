#pragma once
// The force field's collider: its first hit closes it.
#include "game/player/ProtectionBase.h"

namespace game {

class ForceField final : public ProtectionBase {
    QUILL_COMPONENT(ForceField)

    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

}  // namespace game
