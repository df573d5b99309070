/*
 * Feeds hazards into the level from two pools built once in Start. Each frame SpawnArrow checks
 * eligibility and runs a countdown, and when that expires FindInactiveEnemy draws a kind and a
 * row, places a free member, announces it and activates it. Hazards return to their pool simply by
 * deactivating themselves, so the active flag is the sole record of what is in use.
 */
#include "game/hazards/FlamingArrowSpawner.h"

#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/hazards/EnemyIndicatorController.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {
// Only x and z of the projected corner are used; the height comes from the drawn row.
constexpr eng::Vec3 kBottomRightViewport{1, 0, 0};
constexpr int kArrowKind = 0;
constexpr int kBatKind = 1;
constexpr float kSfxVolume = 0.5f;

// Returns the first inactive member in list order, passing over references that no longer hold an
// object, or null when all are in use.
eng::GameObject* FirstFree(const std::vector<eng::Ref<eng::GameObject>>& pool) {
    for (const auto& member : pool)
        if (member && !member->activeSelf())
            return member.get();
    return nullptr;
}
}  // namespace

FlamingArrowSpawner::FlamingArrowSpawner() {
    arrowList.reserve(kPoolSize);
    batList.reserve(kPoolSize);
}

void FlamingArrowSpawner::Start() {
    eng::Scene& s = scene();
    eng::GameObject& parent = s.CreateObject("Arrows");
    for (int i = 0; i < kPoolSize; ++i) {
        arrowList.emplace_back(&s.Instantiate(flamingArrow, &parent));
        batList.emplace_back(&s.Instantiate(bat, &parent));
        // Deactivated at once, because inactive is what marks a member as free. Indexing by i
        // relies on both lists being empty when Start begins.
        arrowList[i]->SetActive(false);
        batList[i]->SetActive(false);
    }
}

bool FlamingArrowSpawner::IsEligibleFrame() const {
    const CharacterController2D* player = Linker::GetCharacterController2D();
    // The null test must come first, as the later conditions call through the pointer.
    return player && !player->ReturnIsOver() && !player->IsWingActive() && player->IsFirst() &&
           player->ReturnPlayerPosX() > kMinPlayerX;
}

// In single precision the countdown from 4 stays above 0 for 200 steps of 0.02 and falls below it
// at the 201st: an attempt every 201 eligible frames.
void FlamingArrowSpawner::SpawnArrow() {
    // Ineligible frames leave the countdown where it stands, so it resumes and does not restart.
    if (!IsEligibleFrame())
        return;
    timeSpan -= kCountdownStep;
    if (timeSpan <= 0) {
        FindInactiveEnemy();
        // Reset whether or not a hazard was free: an exhausted pool costs the attempt, and the
        // next one comes after a full countdown.
        timeSpan = kCountdown;
    }
}

// The draws come in the order kind, then row, and the row is drawn even when nothing of the kind
// is free; the other kind is not tried.
void FlamingArrowSpawner::FindInactiveEnemy() {
    const int kind = services().random.Range(0, 2);
    const eng::Vec3 p = GenerateSpawnPoint();
    eng::GameObject* hazard = FirstFree(kind == kBatKind ? batList : arrowList);
    if (!hazard)
        return;
    // Must precede both calls below. A reused hazard still lies where its last flight ended, often
    // past the left bound, where its next Move would deactivate it again. The indicator's hiding
    // routine would also find that old position no longer right of the view and hide the marker.
    hazard->transform().SetPosition(p);
    EnableDelegateIndicator(*hazard, p.y);
    hazard->SetActive(true);
    if (GameManager* manager = Linker::GetGameManager())
        manager->PlaySfx(kind == kArrowKind ? flamingArrowSfx : batSfx, kSfxVolume);
}

eng::Vec3 FlamingArrowSpawner::GenerateSpawnPoint() {
    const int row = services().random.Range(0, kRows);
    const CameraFollow* view = Linker::GetCameraFollow();
    // Without a camera the corner falls back to the origin, which puts the hazard at x = 5.
    const eng::Vec3 v = view ? view->ReturnViewportToWorldPoint(kBottomRightViewport) : eng::Vec3{};
    // Rows count downwards from the top: row 0 lies at 2.5 and row 3 at -0.5.
    return {v.x + kBeyondView, kTopRowY - static_cast<float>(row), v.z};
}

void FlamingArrowSpawner::EnableDelegateIndicator(eng::GameObject& targetTransform,
                                                  float targetPosY) {
    const CharacterController2D* player = Linker::GetCharacterController2D();
    // Without enemy tracing the hazard still spawns, just unannounced.
    if (!player || !player->ReturnEnemyTracing())
        return;
    if (EnemyIndicatorController* indicators = Linker::GetEnemyIndicatorController())
        indicators->ShowIndicatorFor(targetTransform, targetPosY);
}

void FlamingArrowSpawner::Reflect(eng::FieldWriter& out) const {
    out.Add("flamingArrow", flamingArrow);
    out.Add("bat", bat);
    out.Add("flamingArrowSfx", flamingArrowSfx);
    out.Add("batSfx", batSfx);
    out.Add("arrowList", arrowList);
    out.Add("batList", batList);
    out.Add("timeSpan", timeSpan);
}

void FlamingArrowSpawner::Operations(eng::OperationTable& ops) {
    ops.Add("SpawnArrow", [this](const eng::Args&) { SpawnArrow(); });
    // Called this way, a spawn attempt skips the eligibility test and leaves the countdown
    // untouched.
    ops.Add("FindInactiveEnemy", [this](const eng::Args&) { FindInactiveEnemy(); });
    ops.Add("GenerateSpawnPoint", [this](const eng::Args&) { return GenerateSpawnPoint(); });
    ops.Add("EnableDelegateIndicator",
            [this](const eng::Args& a) { EnableDelegateIndicator(a.Object(0), a.Float(1)); });
}

}  // namespace game
