#pragma once
// The timed shield's collider: a hit closes the shield before its time is up.
#include "game/player/ProtectionBase.h"

namespace game {

class Shield final : public ProtectionBase {
    QUILL_COMPONENT(Shield)

    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

}  // namespace game
