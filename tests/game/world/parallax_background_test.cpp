// The leapfrogging background with its gem fields and the quiver it offers. The camera is moved
// by hand; the background's first segment starts at the 16:9 view's left edge, x = -8.89.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "game/world/ParallaxBackground.h"
#include "game/world/WorldFixture.h"

namespace {

using game::ParallaxBackground;
using world_testing::WorldHarness;

// Runs the first frame on construction, so each test starts with the gems laid and the trigger
// points set.
struct World : WorldHarness {
    explicit World(game_testing::Setup setup = {}) : WorldHarness(std::move(setup)) { Frames(1); }
    ParallaxBackground& bg() { return Find<ParallaxBackground>(); }
    eng::GameObject& quiver() { return *bg().quiver; }
    eng::Vec3 gem(int i) { return bg().gemList.at(static_cast<size_t>(i))->transform().position(); }
    bool gemActive(int i) { return bg().gemList.at(static_cast<size_t>(i))->activeSelf(); }
    void CameraAt(float x) { cameraTransform().SetPosition({x, 0, -10}); }
    // One leapfrog: the camera on the next trigger point, one frame.
    void Leapfrog() {
        // The trigger point is read anew each time, as every leapfrog moves it on by one segment,
        // 20.3.
        CameraAt(bg().mainCamOffset);
        Frames(1);
    }
    // Makes all gems available again, so the next leapfrog has enough to lay a full ten, starting
    // from the front of the list.
    void FreeAllGems() {
        for (const auto& g : bg().gemList)
            g->SetActive(false);
    }
};

using Key = std::tuple<float, float, float>;
// Gives a position an ordering, so a std::set can count distinct points.
Key KeyOf(eng::Vec3 v) {
    return {v.x, v.y, v.z};
}

// Matches whole positions against the field's points, with no tolerance added here, so the anchor
// has to be the one the gems were laid with.
bool InField(eng::Vec3 p, float anchor) {
    const auto points = ParallaxBackground::ReturnSpawnPointsByIndex(anchor);
    return std::find(points.begin(), points.end(), p) != points.end();
}

TEST(ParallaxBackground, AFieldIsFourRowsOfSixAroundItsAnchor) {
    const auto points = ParallaxBackground::ReturnSpawnPointsByIndex(100);
    ASSERT_EQ(points.size(), 24u);
    // Columns run from 9 left of the anchor to 6 right of it, here 91 to 106. Rows follow one
    // another in the list, so index 6 starts the second row and index 23 is the bottom right
    // point.
    EXPECT_EQ(points.front(), (eng::Vec3{91, 2, 0})) << "top row first, from the left";
    EXPECT_EQ(points[5], (eng::Vec3{106, 2, 0}));
    EXPECT_EQ(points[6], (eng::Vec3{91, 0, 0}));
    EXPECT_EQ(points.back(), (eng::Vec3{106, -4, 0}));
}

TEST(ParallaxBackground, TheFirstFrameLaysThirtyGemsOnThirtyPointsOfTheThreeFields) {
    // Several seeds, as the choice of points is random and one lucky draw could hide a repeat.
    for (unsigned seed : {1u, 2u, 3u}) {
        World w(game_testing::Setup().Seed(seed));
        ASSERT_EQ(w.bg().gemList.size(), 30u);
        std::set<Key> points;
        for (int i = 0; i < 30; ++i) {
            EXPECT_TRUE(w.gemActive(i)) << i;
            // Integer division groups the gems by ten: 0 to 9 belong to the field at 20.3, 10 to
            // 19 to 40.6, and 20 to 29 to 60.9.
            const float anchor = 20.3f * static_cast<float>(1 + i / 10);
            EXPECT_TRUE(InField(w.gem(i), anchor)) << "gem " << i << " in the field at " << anchor;
            points.insert(KeyOf(w.gem(i)));
        }
        EXPECT_EQ(points.size(), 30u) << "no two on one point";
        EXPECT_EQ(w.scene().Find("Gems")->childCount(), 30);
    }
}

TEST(ParallaxBackground, TheFirstLeapfrogComesWithTheCameraTwoSegmentsOnAndMovesTheFirstSegment) {
    World w;
    // A copy, because the leapfrog reorders the list itself.
    const std::vector<eng::Ref<eng::GameObject>> before = w.bg().backgrounds;
    const float first = before[0]->transform().position().x;
    EXPECT_NEAR(first, -8.8889f, 1e-3);
    // Two segments of 20.3 past the first one's start, about 31.71; length is four segments past
    // it, about 72.31, where the next segment goes.
    EXPECT_EQ(w.bg().mainCamOffset, first + 40.6f);
    EXPECT_EQ(w.bg().length, first + 81.2f);

    // The offset is positive, so stepping towards 0 gives the largest float below it, the last
    // camera position that must not trigger.
    w.CameraAt(std::nextafter(w.bg().mainCamOffset, 0.0f));
    w.Frames(3);
    EXPECT_EQ(w.bg().backgrounds[0].get(), before[0].get()) << "just short of it";

    // With every gem free, the ten that get laid must be the first ten of the list.
    w.FreeAllGems();
    w.Leapfrog();  // exactly on it
    EXPECT_EQ(before[0]->transform().position(), (eng::Vec3{first + 81.2f, 0, 0}));
    // The list rotates by one: old segments 1, 2, 3, 0 now stand at places 0 to 3, so the front is
    // again the one furthest left.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.bg().backgrounds[static_cast<size_t>(i)].get(),
                  before[static_cast<size_t>((i + 1) % 4)].get());
    EXPECT_FLOAT_EQ(w.bg().length, first + 81.2f + 20.3f);
    EXPECT_FLOAT_EQ(w.bg().mainCamOffset, first + 40.6f + 20.3f);
    // The first frame used the fields at 20.3, 40.6 and 60.9. This leapfrog used 81.2, so the next
    // field is at 101.5.
    EXPECT_FLOAT_EQ(w.bg().spawnLen, 101.5f);
    // Ten gems, the first ten free ones, on ten points of the field at 81.2.
    std::set<Key> points;
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(w.gemActive(i), i < 10) << i;
        if (i < 10) {
            EXPECT_TRUE(InField(w.gem(i), 81.2f)) << i;
            points.insert(KeyOf(w.gem(i)));
        }
    }
    EXPECT_EQ(points.size(), 10u);
}

TEST(ParallaxBackground, ALeapfrogLaysOnlyFreeGemsAndAtMostOneLeapfrogComesPerFrame) {
    World w;
    // Every gem in play, far ahead of the view so that none is culled meanwhile.
    std::vector<eng::Vec3> ahead;
    // Spreads the gems over x = 500 to 529 and remembers each place, so a gem that was laid again
    // shows up as moved.
    auto allInPlayAhead = [&] {
        ahead.clear();
        for (int i = 0; i < 30; ++i) {
            eng::GameObject& gem = *w.bg().gemList[static_cast<size_t>(i)];
            ahead.push_back({500 + static_cast<float>(i), 0, 0});
            gem.transform().SetPosition(ahead.back());
            gem.SetActive(true);
        }
    };
    allInPlayAhead();
    // No gem is free, so the background moves on while its field stays empty.
    w.Leapfrog();
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(w.gem(i), ahead[static_cast<size_t>(i)]) << "none laid: " << i;

    // Two free gems go to the next field, the others stay.
    allInPlayAhead();
    // Two free gems, far apart in the list, are fewer than a field's ten: both get laid and no gem
    // in play is taken to fill up.
    w.bg().gemList[4]->SetActive(false);
    w.bg().gemList[17]->SetActive(false);
    // Read before the leapfrog, which uses this anchor and then advances it.
    const float anchor = w.bg().spawnLen;
    w.Leapfrog();
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(w.gemActive(i)) << i;
        if (i == 4 || i == 17)
            EXPECT_TRUE(InField(w.gem(i), anchor)) << i;
        else
            EXPECT_EQ(w.gem(i), ahead[static_cast<size_t>(i)]) << i;
    }

    // A camera far ahead is caught up one segment a frame.
    const float spawnLen = w.bg().spawnLen;
    // At 20.3 a segment, 100 past the trigger point leaves five leapfrogs due, so each of the
    // three frames below has one to do and must do just one.
    w.CameraAt(w.bg().mainCamOffset + 100);
    for (int frame = 1; frame <= 3; ++frame) {
        w.Frames(1);
        EXPECT_FLOAT_EQ(w.bg().spawnLen, spawnLen + 20.3f * static_cast<float>(frame));
    }
}

TEST(ParallaxBackground, TheQuiverIsOfferedOnlyWhileTheBowIsSelectedAboutOneLeapfrogInFive) {
    struct Case {
        int selectedWeapon;
        bool offered;
    };
    // Indexes no shop could have written are no bow either.
    const Case cases[] = {{0, true}, {1, false}, {3, false}, {-1, false}, {2147483647, false}};
    for (const Case& c : cases) {
        // A new world for each weapon, so no quiver or gem carries over from the case before.
        World w;
        w.player().SetSelectedWeapon(c.selectedWeapon);
        int offers = 0;
        constexpr int kLeapfrogs = 300;
        for (int i = 0; i < kLeapfrogs; ++i) {
            // Keeps gems 0 to 9 the ones laid in the current field, which the comparison with the
            // quiver's place below depends on.
            w.FreeAllGems();
            w.Leapfrog();
            if (!w.quiver().activeSelf())
                continue;
            ++offers;
            // On a point of this field that no gem of it took.
            const eng::Vec3 at = w.quiver().transform().position();
            // By now spawnLen points to the next field, so one segment is taken off to get the
            // field just laid.
            EXPECT_TRUE(InField(at, w.bg().spawnLen - 20.3f));
            for (int g = 0; g < 10; ++g)
                EXPECT_NE(w.gem(g), at);
            // Taken out of play, since a quiver still active is not offered again and the count
            // would stop at one.
            w.quiver().SetActive(false);
        }
        if (c.offered) {
            // A fifth of 300 is 60, so counts from 36 to 84 pass. The spread of such a draw is
            // about 7, which puts the margin of 25 at more than three times that.
            EXPECT_GT(offers, kLeapfrogs / 5 - 25) << "about one in five";
            EXPECT_LT(offers, kLeapfrogs / 5 + 25);
        } else {
            EXPECT_EQ(offers, 0) << c.selectedWeapon;
        }
    }
}

TEST(ParallaxBackground, AQuiverInPlayIsNotOfferedAgain) {
    World w;
    // The next trigger point is where the camera will stand, so the quiver ends up mid-view and is
    // not culled for being behind.
    w.quiver().transform().SetPosition({w.bg().mainCamOffset, 0, 0});
    w.quiver().SetActive(true);
    // At about one offer in five, 40 leapfrogs without a single draw are very unlikely, roughly 1
    // in 7500, so a quiver placed again while in play would show.
    for (int i = 0; i < 40; ++i) {
        w.FreeAllGems();
        const eng::Vec3 before = w.quiver().transform().position();
        w.Leapfrog();
        ASSERT_TRUE(w.quiver().activeSelf());
        ASSERT_EQ(w.quiver().transform().position(), before) << "never placed while in play";
        // Ahead of the camera, so that it stays in play.
        w.quiver().transform().SetPosition({w.bg().mainCamOffset, 0, 0});
    }

}

}  // namespace
