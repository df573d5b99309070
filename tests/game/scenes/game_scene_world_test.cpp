/*
 * Checks what the built world contains, using the harness that holds the world part and a
 * hand-placed player. Every test makes its own harness and runs one frame before it looks at the
 * spawner, as the pools are filled by then. From there the tests read pooled objects, their
 * components and their child objects, and compare them with what the hook and the contacts rely
 * on. Nothing here steps the game further, so the objects are seen as the first frame left them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/TileRendering.h"
#include "game/world/TrapRendering.h"
#include "game/world/WorldFixture.h"

namespace {

using world_testing::WorldHarness;

TEST(GameSceneWorld, TheCameraLooksAtTheStartThroughA10UnitView) {
    WorldHarness w;
    const eng::Camera& camera = w.camera();
    // This is half the view's height, so 5 gives the 10 units of the test's name.
    EXPECT_EQ(camera.orthographicSize, 5);
    EXPECT_EQ(camera.nearClipPlane, 0.3f);
    EXPECT_EQ(w.cameraTransform().position(), (eng::Vec3{0, 0, -10}));
    // The view's right edge lies right of the origin: the spawner's unit R is positive.
    w.Frames(1);
    EXPECT_GT(w.spawner().spawnOffset.x, 0);
}

TEST(GameSceneWorld, PoolsCycleTheSixTemplatesOfEachSizeClass) {
    WorldHarness w;
    w.Frames(1);
    game::TileSpawner& s = w.spawner();
    const std::pair<const std::vector<eng::Ref<eng::GameObject>>*, std::string> pools[] = {
        {&s.tilesetM, "TileSetMedium"},
        {&s.tilesetS, "TileSetSmall"},
        {&s.tilesetXs, "TileSetExtraSmall"}};
    for (auto& [pool, prefix] : pools) {
        // Stops the test on a wrong size, since the loop below indexes up to 27.
        ASSERT_EQ(pool->size(), 28u);
        for (int i = 0; i < 28; ++i) {
            const eng::GameObject& tile = *(*pool)[i];
            // Names repeat in pool order: tile 5 ends in 5, tile 6 in 0 again, and tile 27 in 3.
            // With 28 tiles, templates 0 to 3 appear five times and 4 and 5 four times.
            EXPECT_EQ(tile.name, prefix + std::to_string(i % 6));
            EXPECT_EQ(tile.parent()->name, "TileParent");
        }
    }
    EXPECT_EQ(s.traps.size(), 10u);
    EXPECT_EQ(s.spiders.size(), 5u);
}

TEST(GameSceneWorld, TileSetsAreSolidTerrainWithAnAnchorOnTheirUnderside) {
    WorldHarness w;
    w.Frames(1);
    for (auto* pool : {&w.spawner().tilesetM, &w.spawner().tilesetS, &w.spawner().tilesetXs}) {
        // One tile stands for its pool here; front() needs the pool filled by the frame above.
        const eng::GameObject& tile = *pool->front();
        EXPECT_EQ(tile.layer, game::kTerrainLayer);
        const auto* collider = tile.GetComponent<eng::BoxCollider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger);
        ASSERT_NE(tile.GetComponent<game::TileRendering>(), nullptr);
        ASSERT_NE(tile.GetComponent<eng::SpriteRenderer>(), nullptr);
        EXPECT_TRUE(tile.GetComponent<eng::SpriteRenderer>()->sprite.valid());
        // The anchor is the collider's lowest edge: traps hang from the surface the hook hits.
        const eng::GameObject* anchor = tile.GetChild(0);
        ASSERT_NE(anchor, nullptr);
        // Half the height below the collider's centre, in the tile's own space, which is also the
        // space of the anchor's local position. A collider of height 2 with offset 0 would put it
        // at -1.
        const float underside = collider->offset.y - collider->size.y / 2;
        EXPECT_NEAR(anchor->transform().localPosition().y, underside, 1e-5);
        EXPECT_EQ(anchor->transform().localPosition().x, 0);
    }
}

TEST(GameSceneWorld, TrapsAndSpidersCarryTheTagsTheirContactsCompare) {
    WorldHarness w;
    w.Frames(1);
    const eng::GameObject& trap = *w.spawner().traps.front();
    EXPECT_EQ(trap.tag, "Trap");
    EXPECT_NE(trap.layer, game::kTerrainLayer);  // the hook does not catch on traps
    ASSERT_NE(trap.GetComponent<eng::BoxCollider2D>(), nullptr);
    // A trigger reports the contact without blocking the player, unlike the solid tiles.
    EXPECT_TRUE(trap.GetComponent<eng::BoxCollider2D>()->isTrigger);
    EXPECT_NE(trap.GetComponent<eng::SpriteRenderer>(), nullptr);
    EXPECT_NE(trap.GetComponent<game::TrapRendering>(), nullptr);

    const eng::GameObject& spider = *w.spawner().spiders.front();
    EXPECT_EQ(spider.tag, "Spider");
    ASSERT_NE(spider.GetComponent<eng::BoxCollider2D>(), nullptr);
    EXPECT_TRUE(spider.GetComponent<eng::BoxCollider2D>()->isTrigger);
    // Children are found by index, so adding one ahead of the thread, or reordering them, breaks
    // this lookup.
    const eng::GameObject* thread = spider.GetChild(1);  // after the tracing marker
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->tag, "SpiderWeb");
    ASSERT_NE(thread->GetComponent<eng::BoxCollider2D>(), nullptr);
    EXPECT_TRUE(thread->GetComponent<eng::BoxCollider2D>()->isTrigger);
    EXPECT_NE(thread->GetComponent<eng::SpriteRenderer>(), nullptr);
    // The thread reaches up to the anchor the spider hangs 2.9 below.
    const auto* web = thread->GetComponent<eng::BoxCollider2D>();
    // Goes from the spider's origin to the thread's, on to the collider's centre and then up half
    // its height. The sum takes no scale into account, so a scaled thread would need its factor
    // here.
    const float top = thread->transform().localPosition().y + web->offset.y + web->size.y / 2;
    EXPECT_NEAR(top, 2.9f, 1e-5);
}

}  // namespace
