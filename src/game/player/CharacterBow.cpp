// CharacterController2D: the bow. Five arrows made on the first frame and reused for the whole
// scene, a shot from the first free one, and the ammunition that quivers refill.
#include "engine/scene/GameObject.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/hook/GrapplingHook.h"
#include "game/player/CharacterController2D.h"

namespace game {

// Only empty slots are filled: the first frame fills all five, and a later call cannot grow the
// pool or leave copies behind that nothing frees.
void CharacterController2D::InitPlayerArrows() {
    if (!archerArrow.build)
        return;
    for (eng::Ref<eng::GameObject>& slot : archerArrowList) {
        if (slot)
            continue;
        eng::GameObject& arrow = scene().Instantiate(archerArrow);
        slot = &arrow;
        arrow.SetActive(false);
    }
}

eng::GameObject* CharacterController2D::FreeArrow() const {
    for (const eng::Ref<eng::GameObject>& arrow : archerArrowList)
        if (arrow && !arrow->activeSelf())
            return arrow.get();
    return nullptr;
}

// With all five in flight the shot still draws the bow and sounds, but nothing leaves and no
// arrow is spent; the pose then stays until the hook next holds.
void CharacterController2D::ThrowArrow() {
    if (ammo <= 0 || isWing || isOver)
        return;
    if (eng::GameObject* arrow = FreeArrow()) {
        arrow->transform().SetPosition(playerTransform->transform().position() +
                                       kArrowLaunchOffset);
        arrow->SetActive(true);
        --ammo;
        if (GameManager* manager = Linker::GetGameManager())
            manager->PrintAmmo(ammo);
        StartRoutine(ChangeBackAnimDefault(), "ChangeBackAnimDefault");
    }
    SetAnimatorBool("isAttack", true);
    if (GrapplingHook* hook = Linker::GetGrapplingHook())
        hook->SetHookAnim(false);
    PlaySfx(arrowSfx, kArrowVolume);
}

eng::Routine CharacterController2D::ChangeBackAnimDefault() {
    co_await eng::WaitSeconds(kShotPoseSeconds);
    SetAnimatorBool("isAttack", false);
}

void CharacterController2D::DescribeBow(eng::Schema<CharacterController2D>& s) {
    s.Operation("InitPlayerArrows", &CharacterController2D::InitPlayerArrows);
    s.Operation("ThrowArrow", &CharacterController2D::ThrowArrow);
    s.Operation("ChangeBackAnimDefault", [](CharacterController2D& c) {
        c.StartRoutine(c.ChangeBackAnimDefault(), "ChangeBackAnimDefault");
    });
}

}  // namespace game
