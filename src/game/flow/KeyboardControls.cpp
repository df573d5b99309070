/*
 * Turns key and pad presses into the actions of the on-screen buttons. Update handles one layer of
 * the screen at a time: an open panel gets the back press first, then a shown game-over screen
 * takes restart and back, and only then do the gameplay controls get their keys. Canvas and button
 * states decide what is reachable, so keys follow the same locks as touches. The bound keys are
 * cached and read again when the settings revision changes.
 */
#include "game/flow/KeyboardControls.h"

#include "engine/platform/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameSettings.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/hook/GrapplingHook.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {
bool TakesInput(const eng::CanvasGroup* group) {
    // All conditions must hold, so a canvas that is still interactable but fully transparent does
    // not count; null counts as closed.
    return group && group->interactable && group->blocksRaycasts && group->alpha() > 0;
}

// As a touch would find it: a locked skill button ignores its key too.
bool Usable(const eng::Ref<eng::Button>& button) {
    return button && button->interactable && button->target() && button->target()->raycastTarget;
}

// The wing and protection keys (and shoulders), as their buttons' pointer-down entries do.
void PressSkills(bool wingPressed, bool protectionPressed) {
    CharacterController2D* player = Linker::GetCharacterController2D();
    if (!player)
        return;
    if (wingPressed && Usable(player->wingButton))
        player->ActivateWingBoost();
    if (!protectionPressed)
        return;
    // The force field replaces the shield on the one protection key. While ReturnForceField holds,
    // a locked force-field button makes the key do nothing; it does not fall back to the shield.
    if (player->ReturnForceField()) {
        if (Usable(player->forceFieldButton))
            player->ActivateForceField();
    } else if (Usable(player->shieldButton)) {
        player->ActivateShield();
    }
}
// Escape (or the pad's B) closes the store, the hook-master panel, the leaderboard or the name
// panel, as their close buttons do.
bool ClosePanel(const eng::Input& input) {
    GameManager* manager = Linker::GetGameManager();
    if (!manager || !settings::BackPressed(input))
        return false;
    // At most one panel closes per press, in this order. The result is true only when one did;
    // with none open, the press stays available to the game-over screen.
    if (TakesInput(manager->storeCanvas.get()))
        manager->ShowHideStore();
    else if (TakesInput(manager->hookMasterCanvas.get()))
        manager->ShowHideHookMasterPanel();
    else if (TakesInput(manager->leaderboardCanvas.get()))
        manager->HideLeaderboard();
    else if (TakesInput(manager->usernameCanvas.get()))
        manager->CloseUsernameCanvas();
    else
        return false;
    return true;
}
}  // namespace

void KeyboardControls::Awake() {
    ReadKeys();
}

void KeyboardControls::ReadKeys() {
    // The revision these keys belong to; Update compares it with the current one and reads again
    // only when they differ.
    keysRead_ = services().settings.revision();
    jumpKey = settings::BoundKey(services().settings, settings::kKeyJump);
    hookKey = settings::BoundKey(services().settings, settings::kKeyHook);
    attackKey = settings::BoundKey(services().settings, settings::kKeyAttack);
    wingKey = settings::BoundKey(services().settings, settings::kKeyWing);
    protectionKey = settings::BoundKey(services().settings, settings::kKeyProtection);
}

void KeyboardControls::Update() {
    if (keysRead_ != services().settings.revision())
        ReadKeys();
    const eng::Input& input = services().input;
    // Ends the frame here, or the back press that closed a panel could also trigger ReturnMenu
    // below.
    if (ClosePanel(input))
        return;
    const bool gameOverShown = TakesInput(gameOverCanvas.get());

    if (gameOverShown) {
        if (GameManager* gameManager = Linker::GetGameManager()) {
            // Restart wins when both are pressed in the same frame.
            if (input.KeyPressed(kRestartKey))
                gameManager->RestartLevel();
            else if (settings::BackPressed(input))
                gameManager->ReturnMenu();
        }
        // Returns even if no manager was found or no key was pressed, so gameplay keys stay dead
        // on this screen.
        return;
    }
    // The game-over screen covers the controls while it fades in, too.
    if (!TakesInput(controlsCanvas.get()) || (gameOverCanvas && gameOverCanvas->alpha() > 0))
        return;
    // The actions are tested independently, so jump, hook, skills and attack pressed in one frame
    // all take effect, in this order.
    if (settings::ActionPressed(input, jumpKey, settings::kKeyJump))
        if (CharacterController2D* player = Linker::GetCharacterController2D())
            player->ApplyJump();
    if (settings::ActionPressed(input, hookKey, settings::kKeyHook))
        if (GrapplingHook* hook = Linker::GetGrapplingHook())
            hook->ThrowHook();
    PressSkills(settings::ActionPressed(input, wingKey, settings::kKeyWing),
                settings::ActionPressed(input, protectionKey, settings::kKeyProtection));
    if (settings::ActionPressed(input, attackKey, settings::kKeyAttack))
        ClickAttack();
}

// Through the UI's own click, so a hidden or locked button ignores its key as it ignores a touch.
void KeyboardControls::ClickAttack() {
    eng::UiSystem& ui = scene().System<eng::UiSystem>();
    // Tries the buttons in list order and stops at the first one that accepts the click, so one
    // press attacks with one button at most.
    for (const eng::Ref<eng::Button>& button : attackButtons)
        if (button && ui.Click(button->gameObject()))
            return;
}

void KeyboardControls::Describe(eng::Schema<KeyboardControls>& s) {
    s.Field("controlsCanvas", &KeyboardControls::controlsCanvas);
    s.Field("gameOverCanvas", &KeyboardControls::gameOverCanvas);
    s.Field("attackButtons", &KeyboardControls::attackButtons);
    // ReadKeys overwrites the five key fields in Awake and after a settings change, so a value set
    // through the schema lasts only until then.
    s.Field("jumpKey", &KeyboardControls::jumpKey);
    s.Field("hookKey", &KeyboardControls::hookKey);
    s.Field("attackKey", &KeyboardControls::attackKey);
    s.Field("wingKey", &KeyboardControls::wingKey);
    s.Field("protectionKey", &KeyboardControls::protectionKey);
}

}  // namespace game
