#include <gtest/gtest.h>

#include "engine/ui/LocalAds.h"

namespace {

using Kind = eng::LocalAds::Readiness::Kind;

TEST(LocalAds, ReadinessSettingForms) {
    struct Case {
        const char* text;
        bool valid;
        Kind kind;
        double after;
    };
    // In the rows marked invalid the kind and seconds are fillers that are not compared. Words are
    // case-sensitive, and the number must be finite, not negative and free of trailing text.
    const Case cases[] = {
        {"ready", true, Kind::Ready, 0},      {"never", true, Kind::Never, 0},
        {"after:0", true, Kind::After, 0},    {"after:12.5", true, Kind::After, 12.5},
        {"after:", false, Kind::Ready, 0},    {"after:-1", false, Kind::Ready, 0},
        {"after:5s", false, Kind::Ready, 0},  {"after:inf", false, Kind::Ready, 0},
        {"after:nan", false, Kind::Ready, 0}, {"Ready", false, Kind::Ready, 0},
        {"", false, Kind::Ready, 0},
    };
    for (const Case& c : cases) {
        const auto parsed = eng::LocalAds::ParseReadiness(c.text);
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->kind, c.kind) << c.text;
        EXPECT_EQ(parsed->afterSeconds, c.after) << c.text;
    }
}

// The close control skips before the countdown ends and collects after it; either way the
// callback hears the result at the next update, and the game's pause is held until then.
TEST(LocalAds, TheCloseControlSkipsEarlyAndFinishesAfterTheCountdown) {
    // One watch time on each side of the countdown's end, each with fresh services so that no
    // pause or setting carries over.
    for (float watched : {1.0f, 5.5f}) {
        eng::Services services;
        services.screen.Resize(1280, 720);
        services.settings.Declare(eng::LocalAds::kReadinessSetting, "ready");
        eng::LocalAds ads(services);
        EXPECT_FALSE(ads.IsReady(eng::LocalAds::kPlacement)) << "before Initialize";
        ads.Initialize("1000001", false);
        ASSERT_TRUE(ads.IsReady(eng::LocalAds::kPlacement));
        EXPECT_FALSE(ads.IsReady("banner"));
        std::vector<eng::AdResult> heard;
        ads.Show(*ads.PlacementContent(eng::LocalAds::kPlacement),
                 [&heard](eng::AdResult r) { heard.push_back(r); });
        EXPECT_TRUE(services.time.paused());
        EXPECT_FALSE(ads.IsReady(eng::LocalAds::kPlacement)) << "one ad at a time";

        eng::Input input;
        // The input holds no press yet, so these steps only run the countdown.
        for (float t = 0; t < watched; t += 0.1f)
            ads.Update(0.1f, input);
        const eng::Rect close = ads.CloseRect();
        input.PressPointer({close.x + close.w * 0.5f, close.y + close.h * 0.5f});
        ads.Update(0.1f, input);
        EXPECT_TRUE(heard.empty());
        // A fresh Input, so the press is not seen a second time. This update delivers the result
        // and lets go of the pause.
        ads.Update(0.1f, eng::Input{});
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], watched < eng::LocalAds::kAdSeconds ? eng::AdResult::Skipped
                                                                : eng::AdResult::Finished);
        EXPECT_FALSE(ads.OnScreen());
        EXPECT_FALSE(services.time.paused());
    }
}

}  // namespace
