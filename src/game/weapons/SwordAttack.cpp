/*
 * Runs one thrust as two chained routines: the first waits, shows the sword and moves the holder
 * out, the second moves it back and ends the attack. `isAttacking` spans both and keeps a second
 * thrust from starting. Finish is the common end for a completed thrust and one cut short by
 * OnDisable, so pose, sword and flag are reset together.
 */
#include "game/weapons/SwordAttack.h"

#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/hook/GrapplingHook.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {

constexpr const char* kSwordPose = "isSwordAttack";
constexpr float kThrustVolume = 0.6f;

// A missing player counts as a run still going on.
bool RunIsOver() {
    CharacterController2D* player = Linker::GetCharacterController2D();
    return player && player->ReturnIsOver();
}

void SetSwordPose(bool value) {
    if (CharacterController2D* player = Linker::GetCharacterController2D())
        player->SetAnimatorBool(kSwordPose, value);
}

}  // namespace

void SwordAttack::ApplyAttack() {
    if (!equippedWeapon || RunIsOver())
        return;
    if (GrapplingHook* hook = Linker::GetGrapplingHook())
        hook->SetHookAnim(false);
    // Set ahead of the `isAttacking` check, so a press during a thrust renews the pose without
    // starting another routine or sound.
    SetSwordPose(true);
    if (isAttacking)
        return;
    if (GameManager* manager = Linker::GetGameManager())
        manager->PlaySfx(thrustSfx, kThrustVolume);
    StartRoutine(ThrowSword(), "ThrowSword");
    isAttacking = true;
}

void SwordAttack::MoveHolder(float dx) {
    const eng::Vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x + dx, p.y, p.z});
}

eng::Routine SwordAttack::ThrowSword() {
    co_await eng::WaitSeconds(kThrowDelay);
    if (equippedWeapon)
        equippedWeapon->SetActive(true);
    // From x = 0 the way out takes about 0.27 s (4.885 / 18). The last step may overshoot `kReach`
    // by up to one frame's movement.
    while (transform().localPosition().x < kReach && !RunIsOver()) {
        MoveHolder(kSpeed * services().time.deltaTime);
        co_await eng::NextFrame();
    }
    StartRoutine(HoldBackSword(), "HoldBackSword");
}

eng::Routine SwordAttack::HoldBackSword() {
    // The stop is not snapped to `kRest`: at 60 frames per second a step is 0.3, so a holder at
    // 0.35 ends at 0.05, and the next thrust starts from there.
    while (transform().localPosition().x > kRest) {
        MoveHolder(-kSpeed * services().time.deltaTime);
        co_await eng::NextFrame();
        if (RunIsOver()) {
            transform().SetLocalPosition({0, 0, 0});
            break;
        }
    }
    Finish();
    CharacterController2D* player = Linker::GetCharacterController2D();
    GrapplingHook* hook = Linker::GetGrapplingHook();
    // Restores the hook pose that ApplyAttack switched off, unless the hook is holding or the
    // player's IsFirst is false.
    if (hook && !hook->ReturnHolding() && player && player->IsFirst())
        hook->SetHookAnim(true);
}

void SwordAttack::Finish() {
    SetSwordPose(false);
    if (equippedWeapon)
        equippedWeapon->SetActive(false);
    isAttacking = false;
}

void SwordAttack::OnDisable() {
    // The routines of an inactive object are dropped, so a thrust cut short here (the player
    // leaving the view hides it) would leave the sword out and every later press refused: it
    // ends at once instead, the holder back home, as when the run ends on the way back.
    if (!isAttacking)
        return;
    // The cut can come on either leg of the thrust, so both routines are stopped before the holder
    // is reset.
    StopRoutines("ThrowSword");
    StopRoutines("HoldBackSword");
    transform().SetLocalPosition({0, 0, 0});
    Finish();
}

void SwordAttack::SetEquippedWeapon(int value) {
    // An index without a child is ignored and the previous sword stays equipped.
    if (!weaponParent || value < 0 || value >= weaponParent->childCount())
        return;
    equippedWeapon = weaponParent->GetChild(value);
}

void SwordAttack::SetButtonActiveness(bool value) {
    GameManager* manager = Linker::GetGameManager();
    if (manager && swordAttackButtonCanvas)
        manager->SetCanvas(*swordAttackButtonCanvas, value);
}

void SwordAttack::Describe(eng::Schema<SwordAttack>& s) {
    s.Field("weaponParent", &SwordAttack::weaponParent);
    s.Field("equippedWeapon", &SwordAttack::equippedWeapon);
    s.Field("isAttacking", &SwordAttack::isAttacking);
    s.Field("swordAttackButtonCanvas", &SwordAttack::swordAttackButtonCanvas);
    s.Field("thrustSfx", &SwordAttack::thrustSfx);
    s.Operation("ApplyAttack", &SwordAttack::ApplyAttack);
    s.Operation("SetEquippedWeapon", &SwordAttack::SetEquippedWeapon);
    s.Operation("SetButtonActiveness", &SwordAttack::SetButtonActiveness);
}

}  // namespace game
