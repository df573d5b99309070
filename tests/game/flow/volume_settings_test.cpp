// The music and effects volumes: from the settings file until the player moves a slider of the
// settings screen, then from prefs; applied on top of the on/off toggles.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/flow/VolumeSettings.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;

// Expected loudness is this level times the music volume over 100: at 40 the theme plays at 0.2.
constexpr float kThemeLevel = 0.5f;  // the theme's authored volume
constexpr const char* kMusicSlider = "Canvas/Settings/Panel/MusicVolume";
constexpr const char* kEffectsSlider = "Canvas/Settings/Panel/EffectsVolume";

game::VolumeSettings& Volumes(GameHarness& g) {
    return g.FindWired<game::VolumeSettings>();
}

// The directory is shared so that a test can start two games on it, one after the other, and the
// second finds what the first saved.
std::shared_ptr<testing_support::TempDir> DirWithSettings(const std::string& json) {
    auto dir = std::make_shared<testing_support::TempDir>();
    // The unnamed stream closes at the end of this statement, so the whole file is written before
    // a game reads it.
    std::ofstream(*dir / "settings.json") << json;
    return dir;
}

// Taps the slider at `share` of its track, as a player would.
void TapSlider(GameHarness& g, const char* path, float share) {
    // The place comes from the slider's rect on screen, so the settings screen should be open when
    // this is called. On a slider from 0 to 100, a share of 0.25 gives 25.
    const eng::Rect r = g.Find<eng::RectTransform>(path).screenRect();
    g.h().Run("tap " + std::to_string(r.x + r.w * share) + " " + std::to_string(r.y + r.h / 2));
}

TEST(Volumes, TheSettingsGiveTheVolumesAndABadOneStopsTheStart) {
    struct Case {
        const char* settings;
        const char* error;  // empty: the game starts with these volumes
        // Left at 0 in the cases with an error, which never read them.
        int music = 0, effects = 0;
    };
    // A setting left out means 100, both ends of the range are accepted, and a fraction is rounded
    // to a whole number: 12.6 becomes 13, so a click plays at 0.13.
    const Case cases[] = {
        {R"({})", "", 100, 100},
        {R"({"musicVolume": 40, "effectsVolume": 0})", "", 40, 0},
        {R"({"musicVolume": 100, "effectsVolume": 12.6})", "", 100, 13},
        {R"({"musicVolume": 101})", "setting \"musicVolume\" must be from 0 to 100: 101"},
        {R"({"effectsVolume": -1})", "setting \"effectsVolume\" must be from 0 to 100: -1"},
        {R"({"effectsVolume": "loud"})", "setting \"effectsVolume\" must be a number"},
        {R"({"musicVolume": true})", "setting \"musicVolume\" must be a number"},
    };
    for (const Case& c : cases) {
        // A rejected setting stops the start, so there is no running game whose volumes could be
        // read.
        if (*c.error) {
            game_testing::ExpectStartStoppedBySettings(c.settings, c.error);
            continue;
        }
        auto dir = DirWithSettings(c.settings);
        GameHarness g(game_testing::Setup{}.Dir(dir), Boot::Run);
        EXPECT_EQ(Volumes(g).musicVolume, c.music) << c.settings;
        EXPECT_EQ(Volumes(g).effectsVolume, c.effects) << c.settings;
        EXPECT_FLOAT_EQ(g.theme().volume, kThemeLevel * static_cast<float>(c.music) / 100);
        g.ClearPlays();
        g.gm().PlayClickSfx();
        // At effects volume 0 the click is still recorded, once and with volume 0. That differs
        // from sound switched off, where no play is recorded at all.
        EXPECT_EQ(g.EffectVolumes("click"), std::vector<float>{static_cast<float>(c.effects) / 100})
            << c.settings;
    }
}

TEST(Volumes, TheSlidersSetTheVolumesAndThePlayersChoiceOutlastsTheSettings) {
    auto dir =
        DirWithSettings(R"({"leaderboardUrl": "http://127.0.0.1:0/lb/", "musicVolume": 80})");
    {
        // The first game is destroyed at the end of this block, before the second one opens the
        // same directory.
        GameHarness g(game_testing::Setup{}.Dir(dir), Boot::Run);
        g.h().Run("key Escape");
        g.h().Run("click Canvas/Pause/Panel/Main/Settings");
        TapSlider(g, kMusicSlider, 0.25f);
        // The settings file names no effects volume, so this choice replaces the default of 100,
        // while the music choice replaces a written 80.
        TapSlider(g, kEffectsSlider, 0.5f);
        EXPECT_EQ(Volumes(g).musicVolume, 25);
        EXPECT_EQ(Volumes(g).effectsVolume, 50);
        EXPECT_EQ(g.Find<eng::Slider>(kMusicSlider).value(), 25);
        EXPECT_FLOAT_EQ(g.theme().volume, kThemeLevel * 0.25f);
        // Drops whatever the earlier presses and taps played, leaving only the Close button's
        // click to measure.
        g.ClearPlays();
        g.h().Run("click Canvas/Settings/Panel/Close");
        EXPECT_EQ(g.EffectVolumes("click"), std::vector<float>{0.5f});
    }
    GameHarness again(game_testing::Setup{}.Dir(dir), Boot::Menu);
    again.Frames(1);
    EXPECT_EQ(Volumes(again).musicVolume, 25) << "prefs keep the choice over the settings' 80";
    EXPECT_EQ(Volumes(again).effectsVolume, 50);
    EXPECT_FLOAT_EQ(again.theme().volume, kThemeLevel * 0.25f);
    // The slider must show the restored value too, or the screen would disagree with what is
    // heard.
    EXPECT_EQ(again.Find<eng::Slider>(kEffectsSlider).value(), 50);
}

// The volume scales what the toggles let through: sound off stays silent at any volume, and the
// playing theme takes a new volume at once.
TEST(Volumes, AVolumeChangeReachesThePlayingThemeAndTheToggleStillSilences) {
    GameHarness g;
    g.Frames(2);
    ASSERT_TRUE(g.theme().isPlaying());
    eng::AudioSystem& audio = eng::AudioSystem::In(g.services());
    // Reads the level the audio system uses, not the theme's own field, so it shows that the
    // change reaches what is playing.
    EXPECT_FLOAT_EQ(audio.musicVolume(), kThemeLevel);
    Volumes(g).SetMusicVolume(30);
    g.Frames(1);
    EXPECT_FLOAT_EQ(audio.musicVolume(), kThemeLevel * 0.3f);
    g.gm().ChangeSoundState();  // off
    // Full volume is set after switching the sound off, so a volume change that turned it back on
    // would be caught.
    Volumes(g).SetEffectsVolume(100);
    g.ClearPlays();
    g.gm().PlayClickSfx();
    EXPECT_EQ(g.EffectPlays("click"), 0);
}

}  // namespace
