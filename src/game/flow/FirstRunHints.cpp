#include "game/flow/FirstRunHints.h"

#include <algorithm>

#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraFollow.h"
#include "game/core/GameSettings.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/hook/GrapplingHook.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {
constexpr const char* kJump = "jump";
constexpr const char* kHook = "hook";
constexpr const char* kRewrite = "rewrite";
constexpr float kScreenMargin = 20;   // canvas units between the bubble and the screen's edge
constexpr size_t kHintCapacity = 96;  // the longest hint with the longest key or button name
}  // namespace

void FirstRunHints::Awake() {
    ReadKeys();
}

void FirstRunHints::ReadKeys() {
    keysRead_ = services().settings.revision();
    jumpKey = settings::BoundKey(services().settings, settings::kKeyJump);
    hookKey = settings::BoundKey(services().settings, settings::kKeyHook);
}

void FirstRunHints::Start() {
    // The player controller has loaded the record by now.
    const CharacterController2D* player = Linker::GetCharacterController2D();
    eng::Prefs& prefs = services().prefs;
    const int stage = prefs.GetInt(kLessonsKey);
    lessons = stage == kLessonsBegun || (stage == 0 && player && player->data.ReturnScore() == 0);
    if (lessons && stage == 0)
        prefs.SetInt(kLessonsKey, kLessonsBegun);
    if (hintText)
        hintText->text.reserve(kHintCapacity);
    Show("");
}

void FirstRunHints::LateUpdate() {
    if (!lessons)
        return;
    if (keysRead_ != services().settings.revision()) {
        ReadKeys();
        showing = kRewrite;  // whatever the hint is, its text names the new key
    }
    const GameManager* gm = Linker::GetGameManager();
    const CharacterController2D* player = Linker::GetCharacterController2D();
    const GrapplingHook* hook = Linker::GetGrapplingHook();
    if (!gm || !player)
        return;
    if (gm->score >= kLessonDistance) {
        lessonsDoneUnsaved_ = true;
        lessons = false;
        Show("");
        return;
    }
    hookUsed = hookUsed || (hook && hook->ReturnHolding());
    // A run is on once Play was pressed and the menu has faded out.
    const bool runOn = GameManager::isFirst && gm->pregameCanvas && gm->pregameCanvas->alpha() <= 0;
    std::string hint;
    if (runOn && !player->ReturnIsOver())
        hint = !player->IsFirst() ? kJump : (hookUsed ? "" : kHook);
    Show(hint);
    if (!showing.empty())
        FollowPlayer();
}

void FirstRunHints::OnApplicationPause(bool paused) {
    // The system may end a backgrounded app without another word.
    if (paused)
        RememberLessonsDone();
}

void FirstRunHints::OnApplicationQuit() {
    RememberLessonsDone();
}

void FirstRunHints::OnDestroy() {
    RememberLessonsDone();
}

void FirstRunHints::RememberLessonsDone() {
    if (!lessonsDoneUnsaved_)
        return;
    services().prefs.SetInt(kLessonsKey, kLessonsDone);
    lessonsDoneUnsaved_ = false;
}

void FirstRunHints::Show(const std::string& hint) {
    // The hint names the pad's button after a pad press, the key again after a key.
    const eng::Input& input = services().input;
    const bool forPad = input.padUsedLast;
    if ((hint != showing || forPad != hintForPad_) && hintText) {
        // Written into the label's own buffer, sized in Start, so a new hint in play allocates
        // nothing.
        std::string& text = hintText->text;
        text.clear();
        if (hint == kJump)
            text.append("Press ")
                .append(settings::BindingCaption(input, jumpKey, settings::kKeyJump))
                .append(" to jump");
        else if (hint == kHook)
            text.append("Press ")
                .append(settings::BindingCaption(input, hookKey, settings::kKeyHook))
                .append(" to throw the hook");
    }
    hintForPad_ = forPad;
    showing = hint;
    if (eng::CanvasGroup* group = hintCanvas.get())
        group->SetAlpha(showing.empty() ? 0 : 1);
}

void FirstRunHints::FollowPlayer() {
    const CharacterController2D* player = Linker::GetCharacterController2D();
    const CameraFollow* follow = Linker::GetCameraFollow();
    eng::Camera* camera = follow ? follow->ReturnCam() : nullptr;
    eng::RectTransform* arrow = pointer.get();
    eng::RectTransform* plate = bubble.get();
    if (!player || !camera || !arrow || !plate || !arrow->gameObject().parent())
        return;
    const eng::Vec3 head = player->transform().position() + eng::Vec3{0, headHeight, 0};
    const eng::Transform& parent = arrow->gameObject().parent()->transform();
    const eng::Vec3 local = parent.InverseTransformPoint(camera->WorldToScreenPoint(head));
    arrow->SetPivotPosition({local.x, local.y});
    // The plate sits on the arrow, centred over the head as far as the screen's edges allow.
    const auto* area = parent.gameObject().GetComponent<eng::RectTransform>();
    const float halfSpace = area ? area->size().x * 0.5f : 0;
    const float reach = std::max(0.0f, halfSpace - plate->size().x * 0.5f - kScreenMargin);
    plate->SetPivotPosition({std::clamp(local.x, -reach, reach), local.y + arrow->size().y * 0.8f});
}

void FirstRunHints::Describe(eng::Schema<FirstRunHints>& s) {
    s.Field("hintCanvas", &FirstRunHints::hintCanvas);
    s.Field("bubble", &FirstRunHints::bubble);
    s.Field("pointer", &FirstRunHints::pointer);
    s.Field("hintText", &FirstRunHints::hintText);
    s.Field("headHeight", &FirstRunHints::headHeight);
    s.Field("jumpKey", &FirstRunHints::jumpKey);
    s.Field("hookKey", &FirstRunHints::hookKey);
    s.Field("lessons", &FirstRunHints::lessons);
    s.Field("hookUsed", &FirstRunHints::hookUsed);
    s.Field("showing", &FirstRunHints::showing);
}

}  // namespace game
