/*
 * Lays a row of pooled tile sets ahead of the camera. Start fills the pools with inactive copies,
 * then a routine runs once per frame: it lays a tile while the front is short of the range, and
 * extends the range as the camera advances. An object's active state is the pool's only
 * bookkeeping, so whatever deactivates a copy frees it for reuse. The search for a free tile may
 * also leave a trap or spider in `trap` and `spider`, which the next tile laid picks up and
 * clears.
 */
#include "game/world/TileSpawner.h"

#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"
#include "game/data/TileSets.h"
#include "game/data/Tuning.h"
#include "game/hazards/EnemyIndicatorController.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {
constexpr eng::Vec3 kTopRightViewport{1, 1, 0};
constexpr eng::Vec3 kTopLeftViewport{0, 1, 0};
constexpr int kAnchorChild = 0;
// The range starts four units of R ahead: the row always reaches 3 R to 4 R past the camera.
constexpr float kInitialRangeInR = 4;
}  // namespace

void TileSpawner::Start() {
    SpawnObjectToList();
    // Tiles are laid relative to the camera's view; without one there is nothing to lay them in.
    const CameraFollow* view = Linker::GetCameraFollow();
    if (!view)
        return;
    spawnOffset = view->ReturnViewportToWorldPoint(kTopRightViewport);
    StartRoutine(SpawnTiles(), "SpawnTiles");
}

// Traps and spiders are copied inside the tile loop, so their counts must not exceed `kPoolSize`,
// or the surplus would never be made. The modulo deals the templates out in turn: with two in use,
// copies alternate 0, 1, 0, 1.
void TileSpawner::SpawnObjectToList() {
    eng::Scene& s = scene();
    eng::GameObject& parent = s.CreateObject("TileParent");
    auto copy = [&](const eng::Template& tpl, std::vector<eng::Ref<eng::GameObject>>& pool) {
        eng::GameObject& object = s.Instantiate(tpl, &parent);
        object.SetActive(false);
        pool.emplace_back(&object);
    };
    tilesetM.reserve(kPoolSize);
    tilesetS.reserve(kPoolSize);
    tilesetXs.reserve(kPoolSize);
    traps.reserve(kTrapCount);
    spiders.reserve(kSpiderCount);
    for (int i = 0; i < kPoolSize; ++i) {
        copy(tilesetMedium[i % kTemplatesUsed], tilesetM);
        copy(tilesetSmall[i % kTemplatesUsed], tilesetS);
        copy(tilesetExtraSmall[i % kTemplatesUsed], tilesetXs);
        if (i < kTrapCount)
            copy(trapTemplate, traps);
        if (i < kSpiderCount)
            copy(spiderTemplate, spiders);
    }
    // Nothing may be pending before the first search, or the first tile would place it.
    trap = nullptr;
    spider = nullptr;
}

eng::Routine TileSpawner::SpawnTiles() {
    const CameraFollow* start = Linker::GetCameraFollow();
    if (!start)
        co_return;
    // The world x of the view's right edge at the start serves as the step R. With R = 10 the
    // range starts at 40 and the first threshold at 10; once the camera passes 10 they become 50
    // and 20.
    const float r = spawnOffset.x;
    front_.spawnPos = start->ReturnViewportToWorldPoint(kTopLeftViewport);
    front_.spawnRange = kInitialRangeInR * r;
    front_.spawnDistance = r;
    for (;;) {
        if (front_.spawnPos.x < front_.spawnRange)
            LayNextTile();
        // At most one step per frame: a camera that leaps ahead is caught up frame by frame.
        const CameraFollow* view = Linker::GetCameraFollow();
        if (!view)
            co_return;
        if (view->ReturnMainCamPos().x > front_.spawnDistance) {
            front_.spawnRange += r;
            front_.spawnDistance += r;
        }
        co_await eng::NextFrame();
    }
}

// Lays at most one tile. When the drawn size has no free copy, the front stays put, so the next
// frame tries the same spot with a fresh draw and no gap is left.
void TileSpawner::LayNextTile() {
    ReturnSelectedTile();
    eng::GameObject* chosen = tile.get();
    if (!chosen)
        return;
    const eng::Vec3 at = front_.spawnPos;
    // The offset hangs the tile below the row's line: a line at y = 5 and an offset of 2 put it at
    // y = 3. The front itself keeps its height.
    chosen->transform().SetPosition({at.x, at.y - tileOffset, at.z});
    chosen->SetActive(true);
    front_.spawnPos.x += kTileSpacing;

    // Read after the tile has been moved, since this is a world position. Each tile-set template
    // therefore needs its anchor as child 0.
    const eng::Vec3 anchor = chosen->transform().GetChild(kAnchorChild).position();
    if (eng::GameObject* t = trap.get()) {
        t->transform().SetPosition(anchor);
        t->SetActive(true);
        trap = nullptr;
    }
    if (eng::GameObject* s = spider.get()) {
        s->transform().SetPosition(anchor - eng::Vec3{0, kSpiderDrop, 0});
        // Comes after the spider is positioned, because the indicator is given its y.
        ActivateReadySpider(*s);
        s->SetActive(true);
        spider = nullptr;
    }
}

// Every entry in the size list is equally likely. `tile` stays null when that size's pool is used
// up, although `tileOffset` is still updated.
void TileSpawner::ReturnSelectedTile() {
    tile = nullptr;
    const std::vector<TileSets::Size>& sizes = TileSets::Game().sizes;
    const TileSets::Size& size =
        sizes[static_cast<size_t>(services().random.Range(0, static_cast<int>(sizes.size())))];
    tile = FindSleepingTile(PoolOf(size.size));
    tileOffset = size.hang;
}

std::vector<eng::Ref<eng::GameObject>>& TileSpawner::PoolOf(const std::string& size) {
    if (size == "Medium")
        return tilesetM;
    if (size == "Small")
        return tilesetS;
    // Any other size name ends up in the extra-small pool.
    return tilesetXs;
}

// Returns the first inactive copy, or null. Both chances are drawn once per search, not per index,
// and only the in-use copies passed on the way can offer anything. If 0 and 1 are in use and 2 is
// free, traps 0 and 1 are looked at, and the later sleeping one wins; if 0 is free, the search
// offers nothing new.
eng::GameObject* TileSpawner::FindSleepingTile(std::vector<eng::Ref<eng::GameObject>>& tileset) {
    eng::Random& random = services().random;
    const Tuning::TileSpawner& tuning = Tuning::Game().tileSpawner;
    const float r1 = random.Range(0.0f, 1.0f);
    const float r2 = random.Range(0.0f, 1.0f);
    const CharacterController2D* player = Linker::GetCharacterController2D();
    for (int i = 0; i < kPoolSize; ++i) {
        eng::GameObject* candidate = tileset[i].get();
        if (!candidate->activeSelf())
            return candidate;
        // In use: on the way, an earlier index may hand its trap or spider to the next tile set.
        if (r1 < tuning.trapChance && i < kTrapCount) {
            if (!traps[i]->activeSelf())
                trap = traps[i];
        } else if (r2 < tuning.spiderChance && i < kSpiderCount && player &&
                   !player->IsWingActive() && player->CanSpawnEnemy() &&
                   !spiders[i]->activeSelf()) {
            spider = spiders[i];
        }
    }
    return nullptr;
}

void TileSpawner::ActivateReadySpider(eng::GameObject& targetTransform) {
    const CharacterController2D* player = Linker::GetCharacterController2D();
    if (!player || !player->ReturnEnemyTracing())
        return;
    if (EnemyIndicatorController* indicators = Linker::GetEnemyIndicatorController())
        indicators->ShowIndicatorFor(targetTransform, targetTransform.transform().position().y);
}

void TileSpawner::DisableAllSpider() {
    // Deactivating is all it takes to return them to the pool.
    for (auto& s : spiders)
        if (s && s->activeSelf())
            s->SetActive(false);
}

void TileSpawner::Describe(eng::Schema<TileSpawner>& s) {
    s.Field("tilesetMedium", &TileSpawner::tilesetMedium);
    s.Field("tilesetSmall", &TileSpawner::tilesetSmall);
    s.Field("tilesetExtraSmall", &TileSpawner::tilesetExtraSmall);
    s.Field("trap", &TileSpawner::trap);
    s.Field("spider", &TileSpawner::spider);
    s.Field("tileOffset", &TileSpawner::tileOffset);
    s.Field("spawnOffset", &TileSpawner::spawnOffset);
    s.Field("tilesetM", &TileSpawner::tilesetM);
    s.Field("tilesetS", &TileSpawner::tilesetS);
    s.Field("tilesetXs", &TileSpawner::tilesetXs);
    s.Field("traps", &TileSpawner::traps);
    s.Field("spiders", &TileSpawner::spiders);
    s.Field("tile", &TileSpawner::tile);
    // The front of the tiles laid so far, kept together.
    s.Property(
        "spawnPos", [](const TileSpawner& t) { return t.front_.spawnPos; },
        [](TileSpawner& t, decltype(Front::spawnPos) v) { t.front_.spawnPos = v; });
    s.Property(
        "spawnRange", [](const TileSpawner& t) { return t.front_.spawnRange; },
        [](TileSpawner& t, decltype(Front::spawnRange) v) { t.front_.spawnRange = v; });
    s.Property(
        "spawnDistance", [](const TileSpawner& t) { return t.front_.spawnDistance; },
        [](TileSpawner& t, decltype(Front::spawnDistance) v) { t.front_.spawnDistance = v; });
    s.Operation("DisableAllSpider", &TileSpawner::DisableAllSpider);
}

}  // namespace game
