// CharacterController2D: the two flights a wing charge starts, the wing boost and the dragon's
// carry, the hidden condition that picks the dragon, and the glide after either until the hook
// holds.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "game/core/Linker.h"
#include "game/economy/UpgradeManager.h"
#include "game/hook/GrapplingHook.h"
#include "game/player/CharacterController2D.h"
#include "game/player/DragonMovement.h"

namespace game {

namespace {

constexpr float kLaunchArcSeconds = 0.5f;
constexpr float kStartSpeed = 5;
constexpr float kTopSpeed = 28;
constexpr float kSpeedStep = 0.2f;     // per frame
constexpr float kTargetOvershoot = 5;  // past the upgrades' flight distance
constexpr float kBobAmplitude = 0.5f;
constexpr float kBobRate = 3;  // radians per second
constexpr float kHoverSample = 0.1f;
constexpr int kDesiredAmmo = 8;
constexpr float kTimeSoundVolume = 0.5f;

}  // namespace

bool CharacterController2D::CheckSomeCoolStuff() const {
    return hasWing && hasShield && ammo == kDesiredAmmo && isDesiredTap;
}

// The straight path lives in `pos`; the bob is added to the placed position only, so it never
// adds up.
void CharacterController2D::FlySomeDistance(float speed) {
    const eng::Time& time = services().time;
    const eng::Transform& own = transform();
    const eng::Vec2 right = own.right(), up = own.up();
    pos = pos + eng::Vec3{right.x, right.y, 0} * (time.deltaTime * speed);
    const float bob = std::sin(kBobRate * static_cast<float>(time.time)) * kBobAmplitude;
    playerTransform->transform().SetPosition(pos + eng::Vec3{up.x, up.y, 0} * bob);
}

// Only while it is still the player's child: once it has flown off, another child holds its place.
eng::GameObject* CharacterController2D::Dragon() const {
    if (!playerTransform || playerTransform->transform().childCount() <= kDragonChild)
        return nullptr;
    eng::GameObject& child = playerTransform->transform().GetChild(kDragonChild).gameObject();
    return child.GetComponent<DragonMovement>() ? &child : nullptr;
}

float CharacterController2D::FlightTarget() const {
    const UpgradeManager* upgrades = Linker::GetUpgradeManager();
    const float distance =
        upgrades ? upgrades->ReturnTargetDistance() : UpgradeManager::kBaseWingDistance;
    return ReturnPlayerPosX() + distance + kTargetOvershoot;
}

bool CharacterController2D::FlyStep(float& smoothSpeed, float targetPos) {
    if (ReturnPlayerPosX() >= targetPos)
        return false;
    if (smoothSpeed < kTopSpeed)
        smoothSpeed += kSpeedStep;
    FlySomeDistance(smoothSpeed);
    return true;
}

void CharacterController2D::EndFlightInGlide(float gravityScale) {
    isWing = false;
    CloseWings();
    m_Rigidbody2D->SetKinematic(false);
    m_Rigidbody2D->gravityScale = gravityScale;
    StartRoutine(SetRbGravityScaleToDefault(), "SetRbGravityScaleToDefault");
}

eng::Routine CharacterController2D::BoostPlayer() {
    PlaySfx(wingSfx, 1.0f);
    co_await eng::WaitSeconds(kLaunchArcSeconds);
    m_Rigidbody2D->SetVelocity({0, 0});
    m_Rigidbody2D->SetKinematic(true);
    pos = playerTransform->transform().position();
    float smoothSpeed = kStartSpeed;
    const float targetPos = FlightTarget();
    while (FlyStep(smoothSpeed, targetPos))
        co_await eng::NextFrame();
    EndFlightInGlide(kWingGlideGravityScale);
}

eng::Routine CharacterController2D::SetRbGravityScaleToDefault() {
    for (;;) {
        GrapplingHook* hook = Linker::GetGrapplingHook();
        if (hook && hook->ReturnHook()) {
            m_Rigidbody2D->gravityScale = kNormalGravityScale;
            co_return;
        }
        co_await eng::NextFrame();
    }
}

// Hovers at the top of the launch and calls the dragon.
eng::Routine CharacterController2D::PlayBeasterEgg() {
    PlaySfx(timeSlowDownSfx, kTimeSoundVolume);
    float maxY = playerTransform->transform().position().y;
    while (playerTransform->transform().position().y >= maxY) {
        maxY = playerTransform->transform().position().y;
        co_await eng::WaitSeconds(kHoverSample);
    }
    m_Rigidbody2D->SetVelocity({0, 0});
    m_Rigidbody2D->SetKinematic(true);
    if (eng::GameObject* dragon = Dragon())
        dragon->SetActive(true);
}

void CharacterController2D::TriggerDragonFly() {
    PlaySfx(timeSpeedUpSfx, kTimeSoundVolume);
    StartRoutine(FlyWithDragon(), "FlyWithDragon");
}

// The dragon, a child of the player, is carried along with it.
eng::Routine CharacterController2D::FlyWithDragon() {
    SetAnimatorBool("isDragon", true);
    CloseWings();
    pos = playerTransform->transform().position();
    float smoothSpeed = kStartSpeed;
    const float targetPos = FlightTarget();
    while (FlyStep(smoothSpeed, targetPos))
        co_await eng::NextFrame();
    SetAnimatorBool("isDragon", false);
    if (eng::GameObject* dragon = Dragon())
        if (auto* movement = dragon->GetComponent<DragonMovement>())
            movement->MoveDragonToBase();
    EndFlightInGlide(kDragonGlideGravityScale);
}

void CharacterController2D::EndFlight() {
    for (const char* routine :
         {"BoostPlayer", "PlayBeasterEgg", "FlyWithDragon", "SetRbGravityScaleToDefault"})
        StopRoutines(routine);
    isWing = false;
    CloseWings();
    m_Rigidbody2D->SetKinematic(false);
    if (eng::GameObject* dragon = Dragon())
        dragon->SetActive(false);
}

}  // namespace game
