#include "game/flow/KeyboardControls.h"

#include "engine/platform/Services.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/hook/GrapplingHook.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {
bool TakesInput(const eng::CanvasGroup* group) {
    return group && group->interactable && group->blocksRaycasts && group->alpha() > 0;
}
}  // namespace

void KeyboardControls::Update() {
    const eng::Input& input = services().input;
    const bool gameOverShown = TakesInput(gameOverCanvas.get());

    if (gameOverShown) {
        if (GameManager* gameManager = Linker::GetGameManager()) {
            if (input.KeyPressed(kRestartKey))
                gameManager->RestartLevel();
            else if (input.KeyPressed(kMenuKey))
                gameManager->ReturnMenu();
        }
        return;
    }
    // The game-over screen covers the controls while it fades in, too.
    if (!TakesInput(controlsCanvas.get()) || (gameOverCanvas && gameOverCanvas->alpha() > 0))
        return;
    if (input.KeyPressed(kJumpKey))
        if (CharacterController2D* player = Linker::GetCharacterController2D())
            player->ApplyJump();
    if (input.KeyPressed(kHookKey))
        if (GrapplingHook* hook = Linker::GetGrapplingHook())
            hook->ThrowHook();
}

void KeyboardControls::Reflect(eng::FieldWriter& out) const {
    out.Add("controlsCanvas", controlsCanvas);
    out.Add("gameOverCanvas", gameOverCanvas);
}

}  // namespace game
