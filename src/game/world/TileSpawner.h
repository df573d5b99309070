#pragma once
// Lays the ceiling: a row of tile sets hanging from the top of the view, 0.95 apart, from pools
// filled once on the first frame, some carrying a trap or a hanging spider.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace eng {
class GameObject;
}

namespace game {

class TileSpawner final : public eng::Component {
    QUILL_COMPONENT(TileSpawner)

    static constexpr int kPoolSize = 28;
    static constexpr int kTemplatesUsed = 6;
    static constexpr int kTrapCount = 10;
    static constexpr int kSpiderCount = 5;
    static constexpr float kTileSpacing = 0.95f;
    static constexpr float kSpiderDrop = 2.9f;  // below the tile set's anchor

    // Set in the scene.
    std::vector<eng::Template> tilesetMedium;
    std::vector<eng::Template> tilesetSmall;
    std::vector<eng::Template> tilesetExtraSmall;
    eng::Template trapTemplate;
    eng::Template spiderTemplate;

    // Run-time state.
    eng::Ref<eng::GameObject> trap;    // the pooled trap chosen for the next tile (empty: none)
    eng::Ref<eng::GameObject> spider;  // the pooled spider chosen for the next tile (empty: none)
    float tileOffset = 0;
    eng::Vec3 spawnOffset;  // the view's top-right corner on the first frame; x is the unit R
    std::vector<eng::Ref<eng::GameObject>> tilesetM;
    std::vector<eng::Ref<eng::GameObject>> tilesetS;
    std::vector<eng::Ref<eng::GameObject>> tilesetXs;
    std::vector<eng::Ref<eng::GameObject>> traps;
    std::vector<eng::Ref<eng::GameObject>> spiders;
    eng::Ref<eng::GameObject> tile;

    void Start() override;
    void DisableAllSpider();
    // Announces a spider about to appear with an edge indicator, while enemy tracing is owned.
    void ActivateReadySpider(eng::GameObject& targetTransform);

    static void Describe(eng::Schema<TileSpawner>& s);

  private:
    // The laying routine's own values, kept here so that inspection shows them.
    struct Front {
        eng::Vec3 spawnPos;       // where the next tile set is laid
        float spawnRange = 0;     // tile sets are laid up to this x
        float spawnDistance = 0;  // the camera x beyond which the range grows by R
    };

    void SpawnObjectToList();
    eng::Routine SpawnTiles();
    void LayNextTile();
    void ReturnSelectedTile();
    eng::GameObject* FindSleepingTile(std::vector<eng::Ref<eng::GameObject>>& tileset);
    // The pool of a size class of data/tilesets.json.
    std::vector<eng::Ref<eng::GameObject>>& PoolOf(const std::string& size);

    Front front_;
};

}  // namespace game
