/*
 * Casts a ray along a stored vector and, on a hit, hangs the player from the struck point on a
 * distance joint, with a line drawn as the rope. ThrowHook stores the hit, and its helpers set the
 * joint, rope, animation, weapon head and effect from it. Update then keeps the rope's near end on
 * this object while the far end stays at the anchor. ThrowHook's path turns on both the joint and
 * wasHold, and DisableHook clears both; either one bars another throw. The hook spinning in the
 * hand is hidden for the hold and shown again afterwards.
 */
#include "game/hook/GrapplingHook.h"

#include <cmath>

#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Services.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/hook/SwingingHookController.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {

// Along the throw direction, the distance to the far corner of a view of those proportions.
constexpr float kThrowSpread = 6;
// The rope texture repeats this often per world unit of rope.
constexpr float kRopeTexturePerUnit = 1.5f;
constexpr float kStrikeVolume = 0.1f;
constexpr float kHitEffectSeconds = 0.3f;

}  // namespace

// Sets the throw vector once, from the starting position. A 1920 by 1080 safe area gives r = 1.78,
// so an object at (-3, 0) gets a targetPos of about (7.67, 10.67). A wider area adds the same
// amount to both parts, which changes the angle unless x and y start out equal.
void GrapplingHook::Start() {
    const eng::Rect area = services().screen.safeArea;
    const float r = area.w / area.h;
    const eng::Vec3 here = transform().position();
    targetPos = {kThrowSpread * r + here.x, kThrowSpread * r + here.y, 0};
}

void GrapplingHook::Update() {
    if (lineRenderer && lineRenderer->enabled())
        lineRenderer->SetPosition(0, transform().position());
}

void GrapplingHook::ThrowHook() {
    CharacterController2D* player = Linker::GetCharacterController2D();
    // A throw during a hold is refused, so the anchor and rope length cannot change in mid-swing.
    // The player must exist to get past here: AnimDelay and ChangeAnimationState rely on that and
    // do not test again.
    if (wasHold || !player || player->ReturnGrounded() || !player->CheckLegitPos() ||
        player->ReturnIsOver() || player->IsWingActive() || ReturnHook())
        return;
    // The stored vector itself is the direction, whatever the player's position now.
    const eng::Vec2 origin = transform().position().xy();
    hit = scene().System<eng::PhysicsWorld>().Raycast(origin, targetPos.xy(), kReach, mask);
    if (!hit)
        return;
    // A miss has returned by now with nothing but hit changed, so the next tap can throw again.
    wasHold = true;
    AnimDelay();
    ChangeAnimationState();
    InitArrowOffset(hit.point);
    SetHookAnim(false);
}

// Reads hit.point, so ThrowHook must have stored a hit first. The joint gets its anchor and length
// while still disabled, so it does not become active with the previous throw's values.
void GrapplingHook::AnimDelay() {
    CharacterController2D* player = Linker::GetCharacterController2D();
    const eng::Vec3 here = transform().position();
    // A rope from (0, 0) to (6, 8) gives d = 10: the joint holds that length and the texture
    // repeats 15 times along the line.
    const float d = eng::Vec2::Distance(here.xy(), hit.point);
    // The player swings at the length the rope had when it caught.
    joint->connectedAnchor = hit.point;
    joint->distance = d;
    lineRenderer->SetEnabled(true);
    lineRenderer->SetPosition(0, here);
    lineRenderer->SetPosition(1, eng::Vec3(hit.point));
    // The rope's texture repeats with its length.
    if (lineRenderer->material)
        lineRenderer->material->mainTextureScale = {kRopeTexturePerUnit * d, 1};
    ShowVfx(hit.point);
    player->SetGrounded(true);
    player->SetDoubleJump(false);
    joint->SetEnabled(true);
    player->SetAnimatorBool("isJumping", false);
    player->SetAnimatorBool("isDoubleJump", false);
    player->SetAnimatorBool("isAttack", false);
    player->SetHooked();
}

// isHook stays set for the length of the hold, until DisableHook clears it.
void GrapplingHook::ChangeAnimationState() {
    CharacterController2D* player = Linker::GetCharacterController2D();
    player->SetAnimatorBool("isDoubleJump", false);
    player->SetAnimatorBool("isJumping", false);
    player->SetAnimatorBool("isAttack", false);
    player->SetAnimatorBool("isHook", true);
}

void GrapplingHook::InitArrowOffset(eng::Vec3 p) {
    if (archerWeapon) {
        archerWeapon->transform().SetPosition(p);
        // The head points along the rope: the throw's angle follows the screen's proportions.
        archerWeapon->transform().SetRotationZ(std::atan2(targetPos.y, targetPos.x) *
                                               eng::kRad2Deg);
    }
    // The sound does not depend on archerWeapon, so it plays even when no weapon has been chosen.
    if (GameManager* manager = Linker::GetGameManager())
        manager->PlaySfx(arrowSfx, kStrikeVolume);
}

void GrapplingHook::ShowVfx(eng::Vec3 hitPos) {
    if (!hitEffect)
        return;
    hitEffect->transform().SetPosition(hitPos);
    hitEffect->SetActive(true);
    // Hiding is left to a routine, so the throw carries on without waiting for the effect to end.
    StartRoutine(HideVfx(), "HideVfx");
}

eng::Routine GrapplingHook::HideVfx() {
    co_await eng::WaitSeconds(kHitEffectSeconds);
    // Tested again because the effect object may have gone during the wait.
    if (hitEffect)
        hitEffect->SetActive(false);
}

// Does nothing unless the joint is on, so a call after a missed throw is harmless. wasHold must be
// cleared along with the joint, or ThrowHook would refuse the next throw.
void GrapplingHook::DisableHook() {
    if (!ReturnHook())
        return;
    joint->SetEnabled(false);
    lineRenderer->SetEnabled(false);
    wasHold = false;
    if (CharacterController2D* player = Linker::GetCharacterController2D())
        player->SetAnimatorBool("isHook", false);
    SetHookAnim(true);
}

bool GrapplingHook::ReturnHook() const {
    return joint && joint->enabled();
}

// The value is the opposite of the real hook's state: false when it catches, true when it lets go.
void GrapplingHook::SetHookAnim(bool value) {
    if (SwingingHookController* hand = Linker::GetHookController())
        hand->SetCurrentHook(value);
}

// The index counts the children of archerWeaponParent: with five children, 0 to 4 are accepted.
// Any other index, or a missing parent, leaves the present weapon as it is.
void GrapplingHook::SetArcherWeapon(int index) {
    if (!archerWeaponParent || index < 0 || index >= archerWeaponParent->childCount())
        return;
    eng::GameObject* chosen = archerWeaponParent->GetChild(index);
    // Only the equipped weapon's head may show: the previous one would stay where it last struck.
    if (archerWeapon && archerWeapon.get() != chosen)
        archerWeapon->SetActive(false);
    archerWeapon = chosen;
    archerWeapon->SetActive(true);
}

void GrapplingHook::Describe(eng::Schema<GrapplingHook>& s) {
    s.Field("joint", &GrapplingHook::joint);
    s.Field("lineRenderer", &GrapplingHook::lineRenderer);
    s.Field("hitEffect", &GrapplingHook::hitEffect);
    s.Field("targetPos", &GrapplingHook::targetPos);
    s.Field("mask", &GrapplingHook::mask);
    // The material is the rope line's, the hit the last throw's: both follow from other state.
    s.Derived("hookMaterial", [](const GrapplingHook& g) {
        const eng::Material* m = g.lineRenderer ? g.lineRenderer->material.get() : nullptr;
        return m ? eng::Json{{"name", m->name},
                             {"mainTextureScale", eng::ToJson(m->mainTextureScale)}}
                 : eng::Json(nullptr);
    });
    s.Derived("hit", [](const GrapplingHook& g) {
        return eng::Json{{"point", eng::ToJson(g.hit.point)},
                         {"collider", eng::ToJson(g.hit.collider)}};
    });
    s.Field("wasHold", &GrapplingHook::wasHold);
    s.Field("arrowSfx", &GrapplingHook::arrowSfx);
    s.Field("archerWeapon", &GrapplingHook::archerWeapon);
    s.Field("archerWeaponParent", &GrapplingHook::archerWeaponParent);
    s.Operation("ThrowHook", &GrapplingHook::ThrowHook);
    s.Operation("DisableHook", &GrapplingHook::DisableHook);
    s.Operation("ReturnHook", &GrapplingHook::ReturnHook);
    s.Operation("ReturnHolding", &GrapplingHook::ReturnHolding);
    s.Operation("SetHookAnim", &GrapplingHook::SetHookAnim);
    s.Operation("SetArcherWeapon", &GrapplingHook::SetArcherWeapon);
}

}  // namespace game
