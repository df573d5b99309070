/*
 * Runs a drop-and-fade effect as a routine that advances once a frame. Awake finds the components
 * and Start records the resting position, so both must have run before the first play. PlayGemVfx
 * starts the routine, which returns the element to that position, shows it and moves it until it
 * is both low enough and faded. The canvas alpha is the shared state: it drives the fade and also
 * tells PlayGemVfx whether a run is in progress.
 */
#include "game/flow/GemVfxController.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr float kFadeBelow = -30;   // local height under which the element fades
constexpr float kDoneBelow = -40;   // ... and at or under which, faded, it stops
constexpr float kDropPerFrame = 1;  // world units
}  // namespace

void GemVfxController::Awake() {
    rectTransform = gameObject().GetComponent<eng::RectTransform>();
    animator = gameObject().GetComponent<eng::Animator>();
    gemVfxCanvas = gameObject().GetComponent<eng::CanvasGroup>();
}

void GemVfxController::Start() {
    if (rectTransform) {
        const eng::Vec2 p = rectTransform->pivotPosition();
        vfxDefaultPos = {p.x, p.y, transform().localPosition().z};
    }
}

void GemVfxController::PlayGemVfx() {
    // Alpha 0 means no animation is running.
    if (gemVfxCanvas && gemVfxCanvas->alpha() == 0)
        StartRoutine(AnimateGemVfx(), "AnimateGemVfx");
}

// Does not check rectTransform; the routine tests it before each pass, ahead of the first call.
float GemVfxController::LocalY() const {
    return rectTransform->pivotPosition().y;
}

eng::Routine GemVfxController::AnimateGemVfx() {
    if (!rectTransform || !gemVfxCanvas)
        co_return;
    // The previous run left the element below its resting place, so each run must start by putting
    // it back.
    rectTransform->SetPivotPosition(vfxDefaultPos.xy());
    gemVfxCanvas->SetAlpha(1);
    if (animator) {
        animator->SetEnabled(true);
        animator->Play(kSpendState);
    }
    // Both conditions must fail to end the loop. From local y 0 at one local unit a frame and 60
    // frames a second, fading starts at -31 and takes about 60 frames, so the element stops near
    // -90, not at -40. The references are tested again because they may have emptied during the
    // wait.
    while (rectTransform && gemVfxCanvas && (LocalY() > kDoneBelow || gemVfxCanvas->alpha() > 0)) {
        // Down in world space (screen pixels), then back into the parent's units.
        eng::Vec3 world = transform().position();
        world.y -= kDropPerFrame;
        const eng::Transform* parent = transform().parent();
        const eng::Vec3 local = parent ? parent->InverseTransformPoint(world) : world;
        rectTransform->SetPivotPosition(local.xy());
        if (LocalY() < kFadeBelow)
            gemVfxCanvas->SetAlpha(gemVfxCanvas->alpha() - services().time.deltaTime);
        co_await eng::NextFrame();
    }
    if (animator)
        animator->SetEnabled(false);
}

void GemVfxController::Describe(eng::Schema<GemVfxController>& s) {
    s.Field("gemVfxCanvas", &GemVfxController::gemVfxCanvas);
    s.Field("rectTransform", &GemVfxController::rectTransform);
    s.Field("animator", &GemVfxController::animator);
    s.Field("vfxDefaultPos", &GemVfxController::vfxDefaultPos);
    s.Operation("PlayGemVfx", &GemVfxController::PlayGemVfx);
}

}  // namespace game
