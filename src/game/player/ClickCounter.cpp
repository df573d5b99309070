/*
 * Polls for a fresh press on each update, tallies it in clickCount and, at the desired count, sets
 * the player's isDesiredTap, which CheckSomeCoolStuff reads at launch.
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
    // The comparison is strict: on a screen 1920 wide, x = 959 counts and 960 does not.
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
    // Equality makes this fire on the second press only; further presses neither repeat it nor
    // clear the flag.
    if (clickCount == kDesiredCount)
        if (CharacterController2D* player = Linker::GetCharacterController2D())
            player->SetIsDesiredClick(true);
}

void ClickCounter::Reflect(eng::FieldWriter& out) const {
    out.Add("clickCount", clickCount);
}

void ClickCounter::Operations(eng::OperationTable& ops) {
    ops.Add("CheckScreenTap", [this](const eng::Args&) { CheckScreenTap(); });
    ops.Add("CheckDesiredTap", [this](const eng::Args&) { CheckDesiredTap(); });
}

}  // namespace game
