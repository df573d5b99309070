/*
 * Checks each frame for a qualifying press and reports the wanted count to the player as a flag.
 * Without a player or a GameManager the frame is skipped and nothing is counted.
 */
#include "game/player/ClickCounter.h"

#include "engine/platform/Services.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/player/CharacterController2D.h"

namespace game {

void ClickCounter::CheckScreenTap() {
    CharacterController2D* player = Linker::GetCharacterController2D();
    GameManager* manager = Linker::GetGameManager();
    if (!player || !manager)
        return;
    const eng::Services& s = services();
    // The left half excludes the middle: on a screen 1000 wide, x = 499 counts and 500 does not.
    if (!player->IsFirst() && !manager->ReturnPregameCanvasInteractable() &&
        s.input.GetMouseButtonDown() && s.input.pointerPosition.x < s.screen.width / 2) {
        ++clickCount;
        CheckDesiredTap();
    }
    // Counted only before the first launch of the scene, also not after a continue.
    if (player->IsFirst())
        SetEnabled(false);
}

void ClickCounter::CheckDesiredTap() {
    // Tested for equality, so the flag is set at the second press and further presses do not set
    // it again.
    if (clickCount == kDesiredCount)
        if (CharacterController2D* player = Linker::GetCharacterController2D())
            player->SetIsDesiredClick(true);
}

void ClickCounter::Describe(eng::Schema<ClickCounter>& s) {
    s.Field("clickCount", &ClickCounter::clickCount);
    s.Operation("CheckScreenTap", &ClickCounter::CheckScreenTap);
    s.Operation("CheckDesiredTap", &ClickCounter::CheckDesiredTap);
}

}  // namespace game
