/*
 * Spins the pivot while the hand hook is in use and, once the run is over, eases it to rest with
 * its trails off. SetSwingingHook picks a weapon's child and collects its trails; SetCurrentHook
 * shows or hides that child and starts or stops the spin. Update applies this each frame, and the
 * end of the run takes precedence over spinning.
 */
#include "game/hook/SwingingHookController.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Services.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/Linker.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {

constexpr float kRestAngle = 270;  // the hand hook hangs down once the run is over
constexpr float kSettleFactor = 0.1f;

// Degrees per frame.
constexpr float kMinSpeed = 24, kMaxSpeed = 28;
// These steps exceed a full turn, so after wrapping the pivot moves on by a net 140 to 240 degrees
// a frame.
constexpr float kMasterMinSpeed = 500, kMasterMaxSpeed = 600;

// Angles as the platform reports them: 0 up to 360.
float Wrapped(float degrees) {
    // fmod keeps the sign of its argument: -30 stays -30 and is then raised to 330, while 376
    // gives 16.
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

}  // namespace

void SwingingHookController::Update() {
    CharacterController2D* player = Linker::GetCharacterController2D();
    eng::Transform& pivot = transform();
    if (player && player->ReturnIsOver()) {
        eng::Vec3 angles = pivot.localEulerAngles();
        // Covers a tenth of the remaining way each frame: from 90 the angle goes to 108, then to
        // 124.2. Wrapping first keeps that way to 270 degrees at most.
        angles.z = eng::Lerp(Wrapped(angles.z), kRestAngle, kSettleFactor);
        pivot.SetLocalEulerAngles(angles);
        DeactivateHookSlash();
    } else if (canRotate) {
        eng::Vec3 angles = pivot.localEulerAngles();
        angles.z = Wrapped(angles.z + speed);
        pivot.SetLocalEulerAngles(angles);
    }
}

void SwingingHookController::SetSwingingHook(int value) {
    if (value < 0 || value >= gameObject().childCount())
        return;
    eng::GameObject* chosen = gameObject().GetChild(value);
    // The previous weapon's hand hook goes; the new one shows in its place if one was showing.
    if (selectedHook && selectedHook.get() != chosen) {
        selectedHook->SetActive(false);
        chosen->SetActive(canRotate);
    }
    selectedHook = chosen;
    // The last child is the hook itself, so four children give len 3 and trails from children 0 to
    // 2. A child without children gives len -1, which is why the vector's size is held at zero or
    // more.
    len = selectedHook->childCount() - 1;
    selectedHookSlash.assign(static_cast<size_t>(std::max(len, 0)), nullptr);
    for (int i = 0; i < len; ++i)
        selectedHookSlash[static_cast<size_t>(i)] =
            selectedHook->GetChild(i)->GetComponent<eng::TrailRenderer>();
}

void SwingingHookController::SetCurrentHook(bool value) {
    if (value) {
        CharacterController2D* player = Linker::GetCharacterController2D();
        const bool master = player && player->ReturnHookMaster();
        // Drawn afresh each time the hand hook comes back, so the spin varies from one throw to
        // the next.
        speed = master ? services().random.Range(kMasterMinSpeed, kMasterMaxSpeed)
                       : services().random.Range(kMinSpeed, kMaxSpeed);
    }
    canRotate = value;
    if (selectedHook)
        selectedHook->SetActive(value);
}

void SwingingHookController::DeactivateHookSlash() {
    // Holds len entries once a hand hook is selected; none before.
    for (const auto& slash : selectedHookSlash) {
        eng::TrailRenderer* trail = slash.get();
        if (trail && trail->enabled())
            trail->SetEnabled(false);
    }
}

void SwingingHookController::Describe(eng::Schema<SwingingHookController>& s) {
    s.Field("speed", &SwingingHookController::speed);
    s.Field("selectedHook", &SwingingHookController::selectedHook);
    s.Field("selectedHookSlash", &SwingingHookController::selectedHookSlash);
    s.Field("canRotate", &SwingingHookController::canRotate);
    s.Field("len", &SwingingHookController::len);
    s.Operation("SetSwingingHook", &SwingingHookController::SetSwingingHook);
    s.Operation("SetCurrentHook", &SwingingHookController::SetCurrentHook);
}

}  // namespace game
