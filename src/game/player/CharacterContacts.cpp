// The player's contacts, the three ends of a run and the player's side of a continue.
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"
#include "game/core/Tags.h"
#include "game/flow/GameManager.h"
#include "game/hazards/Hazard.h"
#include "game/hazards/HazardKinds.h"
#include "game/hook/GrapplingHook.h"
#include "game/player/CharacterController2D.h"

namespace game {

// Each contacted collider carries one tag, so at most one of these applies. Hazards are harmless
// while a protection has just absorbed a hit (`dodged`); a deadly one catches the body if it stays
// where it is (a trap) and vanishes otherwise, and one that cannot hurt the player (a spider's
// thread) is cut by the touch while the run lasts. Pickups are collected in every state.
void CharacterController2D::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::GameObject& touched = other.gameObject();
    if (const HazardKind* hazard = HazardKindOf(touched); hazard && !dodged) {
        if (!hazard->killsPlayer) {
            if (!isOver)
                KillHazard(other);
        } else if (HazardStays(other)) {
            DieOnTrap(touched);
        } else {
            DieOnHazard(touched);
        }
    }
    if (touched.CompareTag(tags::kGem))
        CollectGem(touched);
    if (touched.CompareTag(tags::kQuiver))
        CollectQuiver(touched);
}

// The body stops where the trap caught it; only the first death of a run shows a screen, while
// the rest repeats harmlessly on every later deadly contact.
void CharacterController2D::DieOnTrap(eng::GameObject& trap) {
    if (GrapplingHook* hook = Linker::GetGrapplingHook())
        hook->DisableHook();
    m_Rigidbody2D->Sleep();
    if (!isOver) {
        GameManager* manager = Linker::GetGameManager();
        auto* trapSprite = trap.GetComponentInChildren<eng::SpriteRenderer>(true);
        if (manager && trapSprite)
            manager->AnimateTrapDeathCase(*trapSprite);
    }
    GameOver();
    SwapPlayerSprite();
}

// The hazard vanishes and the body keeps falling, until the per-frame check removes it below the
// view.
void CharacterController2D::DieOnHazard(eng::GameObject& hazard) {
    if (GrapplingHook* hook = Linker::GetGrapplingHook())
        hook->DisableHook();
    hazard.SetActive(false);
    if (!isOver)
        if (GameManager* manager = Linker::GetGameManager())
            manager->ShowDefaultGameOver();
    GameOver();
    SwapPlayerSprite();
}

void CharacterController2D::CollectGem(eng::GameObject& gem) {
    ChangeGemCount(1);
    GameManager* manager = Linker::GetGameManager();
    if (manager) {
        manager->CountRunGem();
        manager->PrintGemCount(gemCount);
    }
    gem.SetActive(false);
    if (manager)
        manager->AnimateReadyGemVfx(gem.transform().position());
}

// A refill, not an addition.
void CharacterController2D::CollectQuiver(eng::GameObject& quiver) {
    quiver.SetActive(false);
    ammo = kFullQuiver;
    if (GameManager* manager = Linker::GetGameManager())
        manager->PrintAmmo(ammo);
}

void CharacterController2D::GameOver() {
    isOver = true;
    if (GameManager* manager = Linker::GetGameManager())
        manager->CheckHighScore();
}

void CharacterController2D::SwapPlayerSprite() {
    if (animator) {
        animator->SetEnabled(false);
        if (auto* own = animator->gameObject().GetComponent<eng::SpriteRenderer>())
            own->SetEnabled(false);
    }
    if (skeletonSprite)
        skeletonSprite->SetEnabled(true);
}

bool CharacterController2D::CheckIsOver() {
    GrapplingHook* hook = Linker::GetGrapplingHook();
    if (CheckLegitPos() || (hook && hook->ReturnHolding()))
        return true;
    gameObject().SetActive(false);
    return false;
}

bool CharacterController2D::CheckLegitPos() const {
    CameraFollow* follow = Linker::GetCameraFollow();
    if (!follow)
        return true;
    return follow->ReturnWorldToViewPortPoint(playerTransform->transform().position()).y >= 0;
}

void CharacterController2D::SetIsOverSecondChance() {
    // A run that ended in the middle of a flight would otherwise go on kinematic and with
    // `isWing` set, refusing the hook and every jump.
    EndFlight();
    SetAnimatorValueToDefault();
    if (skeletonSprite)
        skeletonSprite->SetEnabled(false);
    if (animator) {
        animator->SetEnabled(true);
        if (auto* own = animator->gameObject().GetComponent<eng::SpriteRenderer>())
            own->SetEnabled(true);
    }
    if (wingButton)
        SetButtonInteractable(*wingButton, hasWing);
    if (!hasWing && wingsAnimator && wingsAnimator->gameObject().activeSelf())
        wingsAnimator->gameObject().SetActive(false);
    hookedAfterWing = true;
    m_Rigidbody2D->gravityScale = kNormalGravityScale;
    isOver = false;
    isFirst = false;
    m_Grounded = true;
    secondChance = true;
}

void CharacterController2D::SetAnimatorValueToDefault() {
    for (const char* name :
         {"isJumping", "isDoubleJump", "isHook", "isAttack", "isSwordAttack", "isDragon"})
        SetAnimatorBool(name, false);
    if (animator)
        animator->Play("ArcherIdle");
}

bool CharacterController2D::IsPlayerActive() const {
    return playerSelf && playerSelf->activeSelf();
}

void CharacterController2D::SetPlayerActiveness(bool value) {
    if (playerSelf)
        playerSelf->SetActive(value);
}

// A placed player arrives at rest, as at the start of a run: a continue must not hand on the
// speed of the fall that ended the run.
void CharacterController2D::SetPlayerPos(eng::Vec3 targetPos) {
    playerTransform->transform().SetPosition(targetPos);
    if (m_Rigidbody2D) {
        m_Rigidbody2D->SetVelocity({0, 0});
        m_Rigidbody2D->SetAngularVelocity(0);
    }
}

}  // namespace game
