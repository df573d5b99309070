// The level's pooled spiders in the world part of the game scene. The camera stays at x = 0 (the
// player never passes the middle of the screen), so the 16:9 view spans x from -8.89 to 8.89 and
// y from -5 to 5: viewport x -0.5 is world x -17.78, viewport y -0.1 is world y -6.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hazards/SpiderMovement.h"
#include "game/world/WorldFixture.h"

namespace {

using game_testing::Required;
using world_testing::WorldHarness;

// Borrows the first pooled spider from the harness's tile spawner by reference, so the harness
// must outlive this wrapper. An empty pool is passed on as null, with a name for the message,
// instead of calling front() on an empty container.
class Spider {
  public:
    explicit Spider(WorldHarness& w)
        : object_(
              Required(w.spawner().spiders.empty() ? nullptr : w.spawner().spiders.front().get(),
                       "TileSpawner.spiders[0]")) {}

    // As the tile spawner does: placed, then made active.
    void Place(eng::Vec3 at) {
        object_.transform().SetPosition(at);
        object_.SetActive(true);
    }
    game::SpiderMovement& movement() {
        return Required(object_.GetComponent<game::SpiderMovement>(),
                        "the spider's SpiderMovement");
    }
    eng::GameObject& object() { return object_; }
    eng::GameObject& thread() { return Required(object_.GetChild(1), "the spider's thread"); }
    eng::GameObject& marker() { return Required(object_.GetChild(0), "the spider's marker"); }
    eng::Vec3 position() { return object_.transform().position(); }

    // Both colliders and the thread's picture, as they must all be on or all off.
    bool Hanging() {
        // The body's collider stands for the whole answer. The two comparisons are non-fatal, so a
        // mismatch is reported and the calling test still goes on with the body's value.
        const bool body = object_.GetComponent<eng::BoxCollider2D>()->enabled();
        const bool web = thread().GetComponent<eng::BoxCollider2D>()->enabled();
        const bool picture = thread().GetComponent<eng::SpriteRenderer>()->enabled();
        EXPECT_EQ(body, web);
        EXPECT_EQ(body, picture);
        return body;
    }

  private:
    eng::GameObject& object_;
};

TEST(SpiderMovement, ALiveSpiderStaysWhereItWasPutUntilHalfAViewBehindTheLeftEdge) {
    struct Case {
        float x;
        bool staysInPlay;
    };
    // The bound is x -17.78, so -17.7 lies 0.08 inside it and -17.9 lies 0.12 beyond.
    const Case cases[] = {{5, true}, {-17.7f, true}, {-17.9f, false}};
    for (const Case& c : cases) {
        WorldHarness w;
        w.Frames(1);
        Spider s(w);
        s.Place({c.x, 2, 0});
        w.Frames(10);
        EXPECT_EQ(s.object().activeSelf(), c.staysInPlay) << c.x;
        // Exact equality holds even for the spider that leaves play, because one that is alive is
        // never moved; its speed of -0.2 takes effect once it is cut.
        EXPECT_EQ(s.position(), (eng::Vec3{c.x, 2, 0})) << c.x;
        EXPECT_FLOAT_EQ(s.movement().speed, -0.2f);
        EXPECT_FALSE(s.movement().isDead) << c.x;
        EXPECT_TRUE(s.Hanging()) << c.x;
    }
}

TEST(SpiderMovement, ACutSpiderDropsAwayAndLeavesPlayRestoredForItsNextPlacement) {
    WorldHarness w;
    w.Frames(1);
    Spider s(w);
    s.Place({1, 2, 0});
    w.Frames(1);
    s.movement().SetIsDead();
    EXPECT_TRUE(s.movement().isDead);
    EXPECT_FALSE(s.Hanging());

    w.Frames(5);
    EXPECT_NEAR(s.position().y, 2 - 5 * 0.2f, 1e-4) << "0.2 a frame, straight down";
    EXPECT_EQ(s.position().x, 1);
    // Starts at 5 for the drops already made above. The cap of 100 turns a spider that never
    // leaves play into a failed count instead of an endless loop.
    int frames = 5;
    while (s.object().activeSelf() && frames < 100) {
        w.Frames(1);
        ++frames;
    }
    // From y 2 at 0.2 a frame, 40 drops reach about -6, the bound itself, and the 41st reaches
    // -6.2. The bound is tested ahead of the move, so frame 42 sees -6.2 and frees the spider.
    EXPECT_EQ(frames, 42) << "41 drops take it below viewport y -0.1; the next frame frees it";
    EXPECT_FALSE(s.movement().isDead);
    EXPECT_TRUE(s.Hanging());

    s.Place({1, 2, 0});
    w.Frames(10);
    EXPECT_EQ(s.position(), (eng::Vec3{1, 2, 0})) << "a live spider again";
}

TEST(SpiderMovement, ACutSpiderRemovedByOthersKeepsItsStateUntilItLeavesPlayItself) {
    WorldHarness w;
    w.Frames(1);
    Spider s(w);
    s.Place({1, 2, 0});
    w.Frames(1);
    s.movement().SetIsDead();
    // This removal switches the object off without restoring isDead, the colliders or the thread.
    // Restoring belongs to the spider's own exit below the view, and activation does not do it
    // either, unlike for a pooled bat.
    w.spawner().DisableAllSpider();
    EXPECT_FALSE(s.object().activeSelf());

    s.Place({1, 2, 0});
    EXPECT_TRUE(s.movement().isDead);
    EXPECT_FALSE(s.Hanging());
    w.Frames(1);
    EXPECT_LT(s.position().y, 2) << "placed again, it still drops";
}

TEST(SpiderMovement, TheTracingMarkerShowsOnlyWhenThePlayerOwnsEnemyTracing) {
    for (bool owned : {false, true}) {
        WorldHarness w;
        w.Frames(1);
        // Ownership is set before the spider is placed, so the marker's state after the first
        // frame in play reflects it.
        w.player().SetEnemyTracing(owned);
        Spider s(w);
        EXPECT_FALSE(s.marker().activeSelf());
        s.Place({1, 2, 0});
        w.Frames(1);
        EXPECT_EQ(s.marker().activeSelf(), owned);
    }
}

}  // namespace
