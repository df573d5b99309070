/*
 * Ends the shield through the player's KillShield when Absorb accepts a contact; without a
 * registered player nothing happens.
 */
#include "game/player/Shield.h"

#include "game/core/Linker.h"
#include "game/player/CharacterController2D.h"

namespace game {

void Shield::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!Absorb(other))
        return;
    if (CharacterController2D* player = Linker::GetCharacterController2D())
        player->KillShield();
}

}  // namespace game
