/*
 * Checks how the ceiling's tile sets are laid ahead of the camera, and how traps and spiders are
 * put on them, by running a world frame by frame. Each test builds its own WorldHarness, advances
 * it with Frames, then reads the spawner's pools or its inspected fields. An object is in use
 * while it is active, so the pools' active flags are the state the helpers work from. The last two
 * tests call StandStill and then DriveCamera, which moves the camera and checks each placement in
 * the frame it happens.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/world/TileRendering.h"
#include "game/world/WorldFixture.h"

namespace {

using world_testing::WorldHarness;
using Pool = std::vector<eng::Ref<eng::GameObject>>;

// A tile set in use: `index` is its place within its own pool, `offset` how far that pool's tile
// sets lie below the view's top edge.
struct Laid {
    eng::GameObject* object;
    int index;
    float offset;
};

// The result is grouped by pool, not ordered by x or by when a tile set was laid.
std::vector<Laid> ActiveTileSets(game::TileSpawner& s) {
    std::vector<Laid> out;
    const std::pair<const Pool*, float> pools[] = {
        {&s.tilesetM, 0.9f}, {&s.tilesetS, 0.6f}, {&s.tilesetXs, 0.3f}};
    for (auto [pool, offset] : pools)
        for (int i = 0; i < static_cast<int>(pool->size()); ++i)
            if ((*pool)[i]->activeSelf())
                out.push_back({(*pool)[i].get(), i, offset});
    return out;
}

int ActiveCount(const Pool& pool) {
    int n = 0;
    for (auto& o : pool)
        n += o->activeSelf() ? 1 : 0;
    return n;
}

eng::Json Fields(WorldHarness& w) {
    return w.h().Inspect("TileSpawner")[0]["fields"];
}

TEST(TileSpawner, LaysTheFirstTileSetAtTheViewsTopLeftCornerLoweredByItsOffset) {
    // The seed can change which pool is drawn, so the expected height uses the offset of the pool
    // that was in fact used.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        WorldHarness w(game_testing::Setup().Seed(seed));
        const eng::Vec3 corner = w.follow().ReturnViewportToWorldPoint({0, 1, 0});
        w.Frames(1);
        const std::vector<Laid> laid = ActiveTileSets(w.spawner());
        ASSERT_EQ(laid.size(), 1u) << "seed " << seed;
        EXPECT_EQ(laid[0].index, 0);
        EXPECT_EQ(laid[0].object->transform().position(),
                  (eng::Vec3{corner.x, corner.y - laid[0].offset, corner.z}));
        EXPECT_EQ(ActiveCount(w.spawner().traps), 0);
        EXPECT_EQ(ActiveCount(w.spawner().spiders), 0);
    }
}

TEST(TileSpawner, FillsItsRangeOneTileSet0_95ApartPerFrame) {
    WorldHarness w;
    const float r = w.follow().ReturnViewportToWorldPoint({1, 1, 0}).x;
    const float left = w.follow().ReturnViewportToWorldPoint({0, 1, 0}).x;
    std::vector<float> xs;
    // At most one tile set is laid per frame, so the count cannot pass the frame number. 80 frames
    // leave 33 to spare for the 47 that fit.
    for (int frame = 1; frame <= 80; ++frame) {
        w.Frames(1);
        const size_t count = ActiveTileSets(w.spawner()).size();
        ASSERT_LE(count, static_cast<size_t>(frame));
    }
    float expected = left;
    // Sorts tile sets from all three pools by x, so that the spacing can be checked from left to
    // right.
    std::map<float, float> byX;  // x -> y
    for (const Laid& l : ActiveTileSets(w.spawner())) {
        const eng::Vec3 p = l.object->transform().position();
        byX[p.x] = p.y;
        EXPECT_FLOAT_EQ(p.y, 5 - l.offset);
    }
    int n = 0;
    for (auto [x, y] : byX) {
        EXPECT_NEAR(x, expected, 1e-4) << "tile set " << n;
        expected += 0.95f;
        ++n;
    }
    // From the left edge up to the last x below 4 R.
    EXPECT_EQ(n, 47);
    // 47 tile sets make 46 gaps: the last lies 46 * 0.95 = 43.7 right of the left edge, still
    // below 4 R, and one more step would reach or pass it.
    EXPECT_LT(byX.rbegin()->first, 4 * r);
    EXPECT_GE(byX.rbegin()->first + 0.95f, 4 * r);
}

TEST(TileSpawner, ADrawnPoolWithoutAFreeTileSetLaysNothingThatFrame) {
    WorldHarness w;
    w.Frames(1);
    // With every object of this pool active, a draw of it finds nothing free.
    for (auto& tile : w.spawner().tilesetM)
        tile->SetActive(true);
    int stalled = 0, laid = 0;
    float front = Fields(w)["spawnPos"][0];
    // After the first tile set 46 more fit in the range, so 40 frames cannot fill it: a front that
    // stays put means an empty pool, not a full range.
    for (int frame = 0; frame < 40; ++frame) {
        w.Frames(1);
        const eng::Json f = Fields(w);
        const float now = f["spawnPos"][0];
        // The offset tells which pool was drawn this frame, even when nothing was laid; 0.9
        // belongs to the pool used up above.
        if (f["tileOffset"] == 0.9f) {
            EXPECT_TRUE(f["tile"].is_null());
            EXPECT_EQ(now, front);
            ++stalled;
        } else {
            EXPECT_FALSE(f["tile"].is_null());
            EXPECT_EQ(now, front + 0.95f);
            ++laid;
        }
        front = now;
    }
    EXPECT_GT(stalled, 0);
    EXPECT_GT(laid, 0);
}

TEST(TileSpawner, CatchesUpWithACameraThatLeapsAheadOneRPerFrame) {
    WorldHarness w;
    w.Frames(1);
    const float r = w.spawner().spawnOffset.x;
    float range = 4 * r, distance = r;
    ASSERT_EQ(Fields(w)["spawnRange"], range);
    ASSERT_EQ(Fields(w)["spawnDistance"], distance);
    w.player().isOver = true;  // the camera stays where the test puts it
    w.cameraTransform().SetPosition({5 * r + 0.5f, 0, -10});
    for (int frame = 1; frame <= 8; ++frame) {
        w.Frames(1);
        // The camera at 5 R + 0.5 passes distances R, 2 R, 3 R, 4 R and 5 R, so both values grow
        // in frames 1 to 5. At 6 R the distance is ahead of it, and frames 6 to 8 change nothing.
        if (5 * r + 0.5f > distance) {
            range += r;
            distance += r;
        }
        EXPECT_EQ(Fields(w)["spawnRange"], range) << "frame " << frame;
        EXPECT_EQ(Fields(w)["spawnDistance"], distance) << "frame " << frame;
    }
    // Five steps from 4 R give 9 R; the tolerant comparison allows for rounding in the repeated
    // additions.
    EXPECT_FLOAT_EQ(range, 9 * r);
}

// Drives the camera right at about half a tile set per frame while the player stands still at
// `playerX`, so the ceiling keeps being laid and culled behind; checks every frame that traps and
// spiders sit on the tile sets they were laid with and are never moved while in use.
struct DriveResult {
    // Counts placements, not objects: a trap that is freed and laid elsewhere counts again.
    int trapPlacements = 0;
    int spiderPlacements = 0;
    int maxSpiders = 0;
};

// Spiders do not leave play on their own here; `freeSpidersEvery` frees them now and then so
// that they keep being chosen.
DriveResult DriveCamera(WorldHarness& w, int frames, const std::function<bool()>& stop = {},
                        int freeSpidersEvery = 0) {
    DriveResult run;
    game::TileSpawner& s = w.spawner();
    std::map<eng::GameObject*, eng::Vec3> trapsInUse, spidersInUse;
    auto track = [&](const Pool& pool, std::map<eng::GameObject*, eng::Vec3>& inUse, float drop,
                     int& placements) {
        for (auto& ref : pool) {
            eng::GameObject* o = ref.get();
            if (!o->activeSelf()) {
                // Forgetting a freed object makes its next activation a new placement, wherever it
                // lands.
                inUse.erase(o);
                continue;
            }
            const eng::Vec3 p = o->transform().position();
            auto it = inUse.find(o);
            if (it != inUse.end() && it->second == p)
                continue;
            // Moved: only after it was left behind and freed, earlier in this same frame.
            if (it != inUse.end()) {
                const float left = w.follow().ReturnWorldToViewPortPoint(it->second).x;
                EXPECT_LT(left, game::TileRendering::kThreshold)
                    << o->name << " chosen again while in use";
            }
            inUse[o] = p;
            ++placements;
            bool onAnchor = false;
            for (const Laid& l : ActiveTileSets(s)) {
                // The first child of a tile set marks where things attach: a trap sits right on
                // it, a spider `drop` below. This is checked only in the frame of placement.
                const eng::Vec3 anchor = l.object->transform().GetChild(0).position();
                onAnchor |= anchor - eng::Vec3{0, drop, 0} == p;
            }
            EXPECT_TRUE(onAnchor) << o->name << " at " << p.x << ", " << p.y;
        }
    };
    for (int frame = 0; frame < frames; ++frame) {
        eng::Vec3 camera = w.cameraTransform().position();
        // Moved before the frame runs, so the spawner sees the new position. Half a unit per frame
        // is less than the 0.95 one tile set covers, so laying can keep up.
        camera.x += 0.5f;
        w.cameraTransform().SetPosition(camera);
        w.Frames(1);
        track(s.traps, trapsInUse, 0, run.trapPlacements);
        track(s.spiders, spidersInUse, 2.9f, run.spiderPlacements);
        run.maxSpiders = std::max(run.maxSpiders, ActiveCount(s.spiders));
        // A tile set never carries both a trap and a spider.
        for (auto& [trap, at] : trapsInUse)
            for (auto& [spider, hangs] : spidersInUse)
                EXPECT_NE(at.x, hangs.x) << "trap and spider on one tile set";
        if (stop && stop())
            break;
        // With 40 this frees the spiders after frames 39, 79 and so on; the test for > 0 also
        // keeps the modulo from dividing by zero.
        if (freeSpidersEvery > 0 && frame % freeSpidersEvery == freeSpidersEvery - 1) {
            s.DisableAllSpider();
            // A spider freed here may be laid again in the next frame, before `track` ever sees it
            // inactive; a leftover entry would then look like a move while in use.
            spidersInUse.clear();
        }
    }
    return run;
}

// Call before DriveCamera: without isOver the camera would not stay where the drive puts it.
void StandStill(WorldHarness& w, float playerX, bool wing) {
    w.Frames(1);
    w.player().isOver = true;  // the camera stays where the test drives it
    w.player().isWing = wing;
    w.SetPlayerX(playerX);
}

TEST(TileSpawner, PlacesSpidersOnlyPastFiftyAndNeverDuringAFlight) {
    struct Case {
        float playerX;
        bool wing;
        bool spiders;
    };
    // Exactly 50 is not yet past the limit; at 50.5 only the wing flag decides.
    const Case cases[] = {{50, false, false}, {50.5f, true, false}, {50.5f, false, true}};
    for (const Case& c : cases) {
        WorldHarness w;
        StandStill(w, c.playerX, c.wing);
        const DriveResult run = DriveCamera(w, 3000, {}, 40);
        EXPECT_EQ(run.spiderPlacements > 0, c.spiders) << c.playerX << " wing " << c.wing;
        // Traps come from the start; culled ones go back to the pool and are laid again.
        EXPECT_GT(run.trapPlacements, game::TileSpawner::kTrapCount) << c.playerX;
        EXPECT_LE(run.maxSpiders, game::TileSpawner::kSpiderCount);
    }
}

TEST(TileSpawner, DisableAllSpiderFreesThemForTheNextTileSets) {
    WorldHarness w;
    StandStill(w, 60, false);
    auto anySpider = [&] { return ActiveCount(w.spawner().spiders) > 0; };
    // Stops in the first frame with a spider in use and leaves it active, so there is something to
    // free.
    DriveCamera(w, 3000, anySpider);
    ASSERT_TRUE(anySpider());
    w.h().Run("invoke TileSpawner.DisableAllSpider");
    EXPECT_EQ(ActiveCount(w.spawner().spiders), 0);
    // No spider is active at this point, so each placement counted here is one chosen after the
    // release.
    const DriveResult again = DriveCamera(w, 3000, anySpider);
    EXPECT_GT(again.spiderPlacements, 0);
}

}  // namespace
