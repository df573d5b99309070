/*
 * Reports an absorbed contact to the player found through the registry, and does nothing when no
 * player is registered.
 */
#include "game/player/ForceField.h"

#include "game/core/Linker.h"
#include "game/player/CharacterController2D.h"

namespace game {

void ForceField::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!Absorb(other))
        return;
    if (CharacterController2D* player = Linker::GetCharacterController2D())
        player->CloseForceField();
}

}  // namespace game
