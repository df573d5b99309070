/*
 * Builds both pools once in Start, checks them against the tuning's kinds, then counts timeSpan
 * down on eligible frames until an attempt is due. An attempt draws a kind and a row, takes the
 * first inactive object of that kind's pool, places it, announces it, activates it and plays its
 * sound. Objects come back by deactivating themselves, so the active state is the sole record of
 * what is free. Start must come before the first attempt, since PoolOf searches the pools_ it
 * fills.
 */
#include "game/hazards/FlamingArrowSpawner.h"

#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/hazards/EnemyIndicatorController.h"
#include "game/hazards/HazardKinds.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {
// Only the x and z of the converted corner are used; y comes from the drawn row.
constexpr eng::Vec3 kBottomRightViewport{1, 0, 0};

const Tuning::FlamingArrowSpawner& Tuned() {
    return Tuning::Game().flamingArrowSpawner;
}

// Null entries are skipped, and nullptr means that no member is free.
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
        // Inactive means free, so a new object must start inactive or FirstFree would pass it
        // over.
        arrowList[i]->SetActive(false);
        batList[i]->SetActive(false);
    }
    // Holds addresses of this component's own fields, so a sound or list changed later is seen
    // through them.
    pools_ = {{&arrowList, &flamingArrowSfx}, {&batList, &batSfx}};
    // A kind to draw without a pool, or a pool no kind draws, would silently never come.
    for (const std::string& kind : Tuned().kinds)
        if (!PoolOf(kind))
            throw eng::SceneError("FlamingArrowSpawner: no pool holds the kind \"" + kind +
                                  "\" that data/tuning.json lists");
    for (const Pool& pool : pools_)
        if (!DrawnKindOf(pool))
            throw eng::SceneError(
                "FlamingArrowSpawner: no kind that data/tuning.json lists draws "
                "the pool of " +
                (pool.list->empty() ? std::string("no objects")
                                    : "\"" + pool.list->front()->tag + "\""));
}

bool FlamingArrowSpawner::DrawnKindOf(const Pool& pool) const {
    // Pointers are compared, which works because PoolOf returns addresses inside pools_ and Start
    // passes elements of it.
    for (const std::string& kind : Tuned().kinds)
        if (PoolOf(kind) == &pool)
            return true;
    return false;
}

const FlamingArrowSpawner::Pool* FlamingArrowSpawner::PoolOf(const std::string& kind) const {
    // Throws a SceneError when the hazard table lacks the kind.
    const std::string& tag = HazardTag(kind);
    // The first object's tag stands for the whole pool; an empty pool matches nothing.
    for (const Pool& pool : pools_)
        if (!pool.list->empty() && pool.list->front()->CompareTag(tag))
            return &pool;
    return nullptr;
}

bool FlamingArrowSpawner::IsEligibleFrame() const {
    const CharacterController2D* player = Linker::GetCharacterController2D();
    return player && !player->ReturnIsOver() && !player->IsWingActive() && player->IsFirst() &&
           player->ReturnPlayerPosX() > Tuned().minPlayerX;
}

// In single precision the countdown from 4 stays above 0 for 200 steps of 0.02 and falls below it
// at the 201st: an attempt every 201 eligible frames.
void FlamingArrowSpawner::SpawnArrow() {
    // The countdown keeps its value on a frame that fails the test, so it resumes instead of
    // restarting.
    if (!IsEligibleFrame())
        return;
    timeSpan -= Tuned().countdownStep;
    if (timeSpan <= 0) {
        FindInactiveEnemy();
        // Restarted whether or not anything was free, so an attempt on a full pool costs a whole
        // countdown.
        timeSpan = Tuned().countdown;
    }
}

// The draws come in the order kind, then row, and the row is drawn even when nothing of the kind
// is free; the other kinds are not tried.
void FlamingArrowSpawner::FindInactiveEnemy() {
    const std::vector<std::string>& kinds = Tuned().kinds;
    const int kind = services().random.Range(0, static_cast<int>(kinds.size()));
    const eng::Vec3 p = GenerateSpawnPoint();
    const Pool* pool = PoolOf(kinds[static_cast<size_t>(kind)]);
    eng::GameObject* hazard = pool ? FirstFree(*pool->list) : nullptr;
    if (!hazard)
        return;
    // Placed first: the indicator's routine reads this position, and the spot where the last
    // flight ended would count as already in view and hide the marker.
    hazard->transform().SetPosition(p);
    EnableDelegateIndicator(*hazard, p.y);
    hazard->SetActive(true);
    if (GameManager* manager = Linker::GetGameManager())
        manager->PlaySfx(*pool->sfx, Tuned().sfxVolume);
}

eng::Vec3 FlamingArrowSpawner::GenerateSpawnPoint() {
    const int row = services().random.Range(0, Tuned().rows);
    const CameraFollow* view = Linker::GetCameraFollow();
    const eng::Vec3 v = view ? view->ReturnViewportToWorldPoint(kBottomRightViewport) : eng::Vec3{};
    // With three rows the heights are topRowY, one below it and two below it; without a camera x
    // is measured from 0.
    return {v.x + Tuned().beyondView, Tuned().topRowY - static_cast<float>(row), v.z};
}

void FlamingArrowSpawner::EnableDelegateIndicator(eng::GameObject& targetTransform,
                                                  float targetPosY) {
    const CharacterController2D* player = Linker::GetCharacterController2D();
    if (!player || !player->ReturnEnemyTracing())
        return;
    if (EnemyIndicatorController* indicators = Linker::GetEnemyIndicatorController())
        indicators->ShowIndicatorFor(targetTransform, targetPosY);
}

void FlamingArrowSpawner::Describe(eng::Schema<FlamingArrowSpawner>& s) {
    s.Field("flamingArrow", &FlamingArrowSpawner::flamingArrow);
    s.Field("bat", &FlamingArrowSpawner::bat);
    s.Field("flamingArrowSfx", &FlamingArrowSpawner::flamingArrowSfx);
    s.Field("batSfx", &FlamingArrowSpawner::batSfx);
    s.Field("arrowList", &FlamingArrowSpawner::arrowList);
    s.Field("batList", &FlamingArrowSpawner::batList);
    s.Field("timeSpan", &FlamingArrowSpawner::timeSpan);
    s.Operation("SpawnArrow", &FlamingArrowSpawner::SpawnArrow);
    s.Operation("FindInactiveEnemy", &FlamingArrowSpawner::FindInactiveEnemy);
    s.Operation("GenerateSpawnPoint", &FlamingArrowSpawner::GenerateSpawnPoint);
    s.Operation("EnableDelegateIndicator", &FlamingArrowSpawner::EnableDelegateIndicator);
}

}  // namespace game
