// The automation's `sounds`: what started since it was last asked, with the frame of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Inspection.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/art/Sounds.h"
#include "game/flow/VolumeSettings.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;

eng::Json Sounds(GameHarness& g) {
    g.h().TakeOutput();
    g.h().Run("sounds");
    return eng::Json::parse(g.h().TakeOutput());
}

TEST(SoundsCommand, ListsThePlaysSinceItWasLastAskedWithTheirFrame) {
    GameHarness g({}, Boot::Run);
    Sounds(g);
    g.h().Run("key Space");
    const long long frame = g.services().time.frameCount;
    const eng::Json jump = Sounds(g);
    ASSERT_EQ(jump.size(), 1u) << jump;
    EXPECT_EQ(jump[0]["clip"], "jump");
    EXPECT_EQ(jump[0]["channel"], "effect");
    EXPECT_EQ(jump[0]["volume"], 0.8);
    EXPECT_EQ(jump[0]["frame"], frame);
    EXPECT_EQ(Sounds(g), eng::Json::array()) << "nothing new since";

    g.h().Run("invoke GameManager.PlayClickSfx");
    g.ClearPlays();
    g.h().Run("invoke GameManager.PlayClickSfx");
    const eng::Json afterClear = Sounds(g);
    ASSERT_EQ(afterClear.size(), 1u)
        << "a cleared record keeps what was not yet listed only if kept" << afterClear;
    EXPECT_EQ(afterClear[0]["clip"], "click");
}

std::vector<std::string> Clips(const eng::Json& plays) {
    std::vector<std::string> clips;
    for (const eng::Json& play : plays)
        clips.push_back(play["clip"].get<std::string>());
    return clips;
}

// Each of these is heard: the sword's thrust (once while the sword is out), opening the pause
// screen, a volume slider's move (one click for a drag's many moves), the hook's throw.
TEST(SoundsCommand, TheThrustThePauseAndTheVolumeSlidersHaveTheirSounds) {
    struct Case {
        const char* name;
        std::function<void(GameHarness&)> act;
        std::vector<std::string> clips;
    };
    auto slider = [](GameHarness& g) {
        return g.FindWired<game::VolumeSettings>().effectsSlider->gameObject().Path();
    };
    const Case cases[] = {
        {"the sword's thrust",
         [](GameHarness& g) {
             g.h().Run("invoke SwordAttack.SetEquippedWeapon 3");
             g.h().Run("invoke SwordAttack.ApplyAttack");
             g.Frames(5);
             g.h().Run("invoke SwordAttack.ApplyAttack");
         },
         {"swordThrust"}},
        {"the pause key", [](GameHarness& g) { g.h().Run("key Escape"); }, {"click"}},
        {"the pad's Start",
         [](GameHarness& g) {
             g.h().Run("pad connect");
             g.h().Run("pad start");
         },
         {"click"}},
        {"a volume slider's drag",
         [&](GameHarness& g) {
             g.h().Run("invoke " + slider(g) + " Slider.SetValue 40");
             g.h().Run("invoke " + slider(g) + " Slider.SetValue 38");
             g.Frames(1);
             g.h().Run("invoke " + slider(g) + " Slider.SetValue 35");
         },
         {"click"}},
        {"the slider moved again later",
         [&](GameHarness& g) {
             g.h().Run("invoke " + slider(g) + " Slider.SetValue 40");
             g.Frames(30);
             g.h().Run("invoke " + slider(g) + " Slider.SetValue 60");
         },
         {"click", "click"}},
        {"the hook",
         [](GameHarness& g) {
             g.h().Run("key Space");
             g.Step(12);
             g.h().Run("key J");
         },
         {"jump", "arrow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness g({}, Boot::Run);
        Sounds(g);
        c.act(g);
        EXPECT_EQ(Clips(Sounds(g)), c.clips);
    }
}

// The loudness of a clip's loud part, in dB of full scale: the mean power of its 10 ms stretches
// within 20 dB of the loudest one.
double LoudPartDb(const eng::ClipRef& clip) {
    const std::vector<int16_t>& pcm = clip->samples();
    constexpr size_t kWindow = eng::AudioClip::kSampleRate / 100;
    std::vector<double> powers;
    for (size_t at = 0; at + kWindow <= pcm.size(); at += kWindow) {
        double sum = 0;
        for (size_t i = at; i < at + kWindow; ++i)
            sum += (pcm[i] / 32768.0) * (pcm[i] / 32768.0);
        powers.push_back(sum / kWindow);
    }
    const double loudest = *std::max_element(powers.begin(), powers.end());
    double sum = 0;
    int n = 0;
    for (double p : powers)
        if (p >= loudest / 100) {
            sum += p;
            ++n;
        }
    return 10 * std::log10(sum / n);
}

// The hook's throw and catch carry in a run: at the volume the hook plays them, they are no more
// than 12 dB under the jump.
TEST(SoundsCommand, TheHookIsHeardWithinTwelveDecibelsOfTheJump) {
    GameHarness g({}, Boot::Run);
    const game::art::GameSounds& sounds = game::art::Sounds(g.services());
    Sounds(g);
    g.h().Run("key Space");
    g.Step(12);
    g.h().Run("key J");
    const eng::Json plays = Sounds(g);
    ASSERT_EQ(Clips(plays), (std::vector<std::string>{"jump", "arrow"}));
    const double jump = LoudPartDb(sounds.jump) + 20 * std::log10(plays[0]["volume"].get<double>());
    const double hook =
        LoudPartDb(sounds.arrow) + 20 * std::log10(plays[1]["volume"].get<double>());
    EXPECT_GE(hook, jump - 12) << "jump " << jump << " dBFS, hook " << hook << " dBFS";
    EXPECT_EQ(plays[1]["volume"], 0.1) << "the hook's volume factor stays";
}

}  // namespace
