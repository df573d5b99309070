// CharacterController2D: the wing and protection charges, their skill and store buttons, the
// start of the wing boost, and the lifecycle of the shield and the force field.
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Linker.h"
#include "game/economy/AdsManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/GameManager.h"
#include "game/hook/GrapplingHook.h"
#include "game/player/CharacterController2D.h"
#include "game/world/TileSpawner.h"

namespace game {

namespace {

// Values for rewardedNum while a rewarded charge is awaited. Both Grab methods put 0 back, so 0
// must stay free to mean that none is pending.
constexpr int kRewardWing = 1;
constexpr int kRewardProtection = 2;
constexpr float kJumpVolume = 0.8f;
// The name the shield's timed close is registered under, so a hit can stop it.
constexpr const char* kShieldTimer = "ForceField";
// Time the shield's object stays active after isFinish is set, so that its closing animation can
// show before the object is switched off.
constexpr float kShieldClosingSeconds = 0.15f;
constexpr float kForceFieldClosingSeconds = 0.18f;
// Covers the player's own collider touching the hazard the protection has just absorbed.
constexpr float kDodgeSeconds = 0.1f;

// The three helpers skip an unset reference, so a scene built without some of these objects can
// still run the skill code.
void SetBool(const eng::Ref<eng::Animator>& animator, std::string_view name, bool value) {
    if (animator)
        animator->SetBool(name, value);
}

void SetBool(const eng::Ref<eng::GameObject>& object, std::string_view name, bool value) {
    if (object)
        if (auto* animator = object->GetComponent<eng::Animator>())
            animator->SetBool(name, value);
}

void SetActive(const eng::Ref<eng::GameObject>& object, bool value) {
    if (object)
        object->SetActive(value);
}

}  // namespace

// Charges.

void CharacterController2D::CloseWings() {
    SetBool(wingsAnimator, "isFlying", false);
}

// Grants a wing charge and clears the awaited reward. The charge is a flag, not a count, so
// grabbing twice still leaves one.
void CharacterController2D::GrabWings() {
    hasWing = true;
    ActivateWings();
    DisablePurchaseWing();
    if (wingButton)
        SetButtonInteractable(*wingButton, true);
    rewardedNum = 0;
    PlaySfx(wingSfx, 1.0f);
}

void CharacterController2D::GrabForceField() {
    hasShield = true;
    DisablePurchaseForceField();
    // Despite its name this call enables the protection button, and it returns at once without a
    // charge, so hasShield has to be set before it.
    DisableShieldButton();
    rewardedNum = 0;
    PlaySfx(forceFieldSfx, 1.0f);
}

void CharacterController2D::DisableWingButton() {
    // Switches the button on while a charge is held and otherwise leaves it as it was; nothing
    // here switches it off.
    if (hasWing && wingButton)
        SetButtonInteractable(*wingButton, true);
}

void CharacterController2D::DisableShieldButton() {
    if (!hasShield)
        return;
    if (eng::Button* protection = ProtectionButton())
        SetButtonInteractable(*protection, true);
}

void CharacterController2D::PurchaseWing() {
    // PayGems decides: the charge is granted when it returns true, and no state is changed here
    // when it returns false.
    if (PayGems(kChargePrice))
        GrabWings();
}

void CharacterController2D::PurchaseForceField() {
    if (PayGems(kChargePrice))
        GrabForceField();
}

void CharacterController2D::AskForRewardedCharge(int reward) {
    if (GameManager* manager = Linker::GetGameManager())
        manager->PlaySfx(manager->clickSfx, 1.0f);
    // Set before the ad is requested, so the wanted charge is already recorded when BringAds runs.
    rewardedNum = reward;
    if (AdsManager* ads = Linker::GetAdsManager())
        ads->BringAds();
}

void CharacterController2D::ShowRewardedWing() {
    AskForRewardedCharge(kRewardWing);
}

void CharacterController2D::ShowRewardedForceField() {
    AskForRewardedCharge(kRewardProtection);
}

// The wing boost: a launch, then the flight (or the dragon) takes over.

void CharacterController2D::ActivateWingBoost() {
    // Without this guard a press after the run's end, or without a charge, would launch the player
    // for free.
    if (isOver || !hasWing)
        return;
    if (wingButton)
        SetButtonInteractable(*wingButton, false);
    ActivateWings();
    if (GrapplingHook* hook = Linker::GetGrapplingHook())
        hook->DisableHook();
    SetAnimatorBool("isJumping", true);
    // The launch leans forward: with an m_JumpForce of 500 the push is 200 along x and 500 along
    // y.
    m_Rigidbody2D->AddForce({m_JumpForce / 2.5f, m_JumpForce});
    PlaySfx(jumpSfx, kJumpVolume);
    m_Grounded = false;
    // Also after a continue: the air platform stays where it is.
    SetBool(basePlatformAnimator, "isFalling", true);
    isFirst = true;
    isWing = true;
    hookedAfterWing = false;
    SetBool(wingsAnimator, "isFlying", true);
    if (TileSpawner* spawner = Linker::GetTileSpawner())
        spawner->DisableAllSpider();
    // One routine or the other carries the flight on, not both, so the condition is settled here
    // at the launch.
    if (CheckSomeCoolStuff())
        StartRoutine(PlayBeasterEgg(), "PlayBeasterEgg");
    else
        StartRoutine(BoostPlayer(), "BoostPlayer");
    // Spends the charge: a second press stops at the guard above until hasWing is set again.
    hasWing = false;
}

// The shield: timed, closed early by a hit.

void CharacterController2D::ActivateShield() {
    // hasShield is the one charge behind both protections, so using the shield also uses up the
    // force field, and the other way round.
    if (isOver || !hasShield)
        return;
    if (shieldButton)
        SetButtonInteractable(*shieldButton, false);
    SetActive(shield, true);
    StartRoutine(CloseShieldByTime(), kShieldTimer);
    PlaySfx(forceFieldSfx, 1.0f);
    hasShield = false;
}

eng::Routine CharacterController2D::CloseShieldByTime() {
    const UpgradeManager* upgrades = Linker::GetUpgradeManager();
    // The span is read once, as the wait begins, so a later change does not stretch a shield that
    // is already open. Without an UpgradeManager the base span applies.
    co_await eng::WaitSeconds(upgrades ? upgrades->ReturnShieldSpan()
                                       : UpgradeManager::kBaseShieldSpan);
    PlayForceFieldClosingAnim();
}

// Shared end of the shield, reached from the timer and from KillShield. It starts the animation
// and leaves the switching off to a second routine, so it does not wait itself.
void CharacterController2D::PlayForceFieldClosingAnim() {
    SetBool(shield, "isFinish", true);
    StartRoutine(DisableForceFieldByTime(), "DisableForceFieldByTime");
    PlaySfx(forceFieldSfx, 1.0f);
}

eng::Routine CharacterController2D::DisableForceFieldByTime() {
    co_await eng::WaitSeconds(kShieldClosingSeconds);
    SetActive(shield, false);
}

void CharacterController2D::KillShield() {
    // The timer has to be stopped. With a span of 5 seconds and a hit after 2, it would otherwise
    // fire 3 seconds later, replay the closing and switch off a shield opened in between.
    StopRoutines(kShieldTimer);
    dodged = true;
    StartRoutine(ResetDodge(), "ResetDodge");
    PlayForceFieldClosingAnim();
}

eng::Routine CharacterController2D::ResetDodge() {
    // Both protections share this routine, so a change to the wait alters the grace after a hit on
    // either of them.
    co_await eng::WaitSeconds(kDodgeSeconds);
    dodged = false;
}

// The force field: no time limit, closed by its first hit.

void CharacterController2D::ActivateForceField() {
    if (isOver || !hasShield)
        return;
    if (forceFieldButton)
        SetButtonInteractable(*forceFieldButton, false);
    SetActive(forceField, true);
    PlaySfx(forceFieldSfx, 1.0f);
    hasShield = false;
}

void CharacterController2D::CloseForceField() {
    // Raised at the moment of the hit, not at the end of the animation: dodged lasts 0.1 seconds,
    // while the field's object is switched off after 0.18.
    dodged = true;
    StartRoutine(ResetDodge(), "ResetDodge");
    StartRoutine(SetForceFieldAnim(), "SetForceFieldAnim");
}

eng::Routine CharacterController2D::SetForceFieldAnim() {
    // The animation needs an active object, so the flag is set first and the object is switched
    // off after the wait.
    SetBool(forceField, "forceFieldClosing", true);
    co_await eng::WaitSeconds(kForceFieldClosingSeconds);
    SetActive(forceField, false);
}

// Publishes the methods under string names. Callers that go by name depend on the string, so keep
// it when a method is renamed.
void CharacterController2D::DescribeSkills(eng::Schema<CharacterController2D>& s) {
    s.Operation("ActivateWings", &CharacterController2D::ActivateWings);
    s.Operation("CloseWings", &CharacterController2D::CloseWings);
    s.Operation("GrabWings", &CharacterController2D::GrabWings);
    s.Operation("GrabForceField", &CharacterController2D::GrabForceField);
    s.Operation("DisablePurchaseWing", &CharacterController2D::DisablePurchaseWing);
    s.Operation("DisablePurchaseForceField", &CharacterController2D::DisablePurchaseForceField);
    s.Operation("DisableWingButton", &CharacterController2D::DisableWingButton);
    s.Operation("DisableShieldButton", &CharacterController2D::DisableShieldButton);
    s.Operation("LockSkillButtons", &CharacterController2D::LockSkillButtons);
    s.Operation("ActivateWingBoost", &CharacterController2D::ActivateWingBoost);
    s.Operation("ActivateShield", &CharacterController2D::ActivateShield);
    s.Operation("ActivateForceField", &CharacterController2D::ActivateForceField);
    s.Operation("CloseForceField", &CharacterController2D::CloseForceField);
    s.Operation("KillShield", &CharacterController2D::KillShield);
    s.Operation("PlayForceFieldClosingAnim", &CharacterController2D::PlayForceFieldClosingAnim);
    s.Operation("PurchaseWing", &CharacterController2D::PurchaseWing);
    s.Operation("PurchaseForceField", &CharacterController2D::PurchaseForceField);
    s.Operation("ShowRewardedWing", &CharacterController2D::ShowRewardedWing);
    s.Operation("ShowRewardedForceField", &CharacterController2D::ShowRewardedForceField);
    s.Operation("TriggerDragonFly", &CharacterController2D::TriggerDragonFly);
    s.Operation("IsWingActive", &CharacterController2D::IsWingActive);
    s.Operation("SetForceField", &CharacterController2D::SetForceField);
    s.Operation("ReturnForceField", &CharacterController2D::ReturnForceField);
    s.Operation("CheckSomeCoolStuff", &CharacterController2D::CheckSomeCoolStuff);
    s.Operation("FlySomeDistance", &CharacterController2D::FlySomeDistance);
}

}  // namespace game
