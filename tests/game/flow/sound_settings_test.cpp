/*
 * Checks the music and sound switches, stored as the preferences "MusicOff" and "SoundOff", where
 * 0 is on and 1 is off. A scene applies the stored values in its first frame to the theme, the
 * effects source and the two button pictures. After that each toggle changes its channel and
 * picture and stores the new value at once, and the next app start reads it from the same folder.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Image.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::GameHarness;

TEST(SoundSettings, StoredValuesApplyAtTheFirstFrame) {
    struct Case {
        // An optional keeps "never stored" apart from a stored 0. Both leave everything on, but
        // only the first exercises the default.
        std::optional<int> musicOff, soundOff;  // absent: never stored
        bool themeOn;
        const char* musicPicture;
        bool effectsOn;
        const char* soundPicture;
    };
    const Case cases[] = {
        {{}, {}, true, "music-on", true, "sound-on"},
        {0, 0, true, "music-on", true, "sound-on"},
        {1, 1, false, "music-off", false, "sound-off"},
        // Only 0 and 1 count for the music: anything else leaves the channel and picture as
        // authored (the theme on, the music picture "on").
        {2, 0, true, "music-on", true, "sound-on"},
        {-1, 0, true, "music-on", true, "sound-on"},
        // Any sound value but 0 means off.
        {0, 5, true, "music-on", false, "sound-off"},
        {0, -3, true, "music-on", false, "sound-off"},
    };
    for (const Case& c : cases) {
        GameHarness g;
        // The preferences have to be written before the first frame, which is when they are
        // applied.
        if (c.musicOff)
            g.services().prefs.SetInt("MusicOff", *c.musicOff);
        if (c.soundOff)
            g.services().prefs.SetInt("SoundOff", *c.soundOff);
        g.Frames(1);
        // The -99 only marks a value that was never stored in the failure message; no case uses it
        // as a real one.
        const std::string what = "MusicOff " + std::to_string(c.musicOff.value_or(-99)) +
                                 ", SoundOff " + std::to_string(c.soundOff.value_or(-99));
        EXPECT_EQ(g.theme().enabled(), c.themeOn) << what;
        EXPECT_EQ(g.theme().isPlaying(), c.themeOn) << what;
        EXPECT_EQ(g.gm().musicButtonImage->sprite.name, c.musicPicture) << what;
        EXPECT_EQ(g.gm().sfxAudioSource->enabled(), c.effectsOn) << what;
        EXPECT_EQ(g.gm().soundButtonImage->sprite.name, c.soundPicture) << what;
    }
}

TEST(SoundSettings, TheMusicTogglePausesAndResumesTheThemeAndStoresTheChoice) {
    GameHarness g;
    g.Frames(1);
    g.ClearPlays();
    g.h().Run("click Canvas/Menu/Elements/Music");
    EXPECT_FALSE(g.theme().isPlaying());
    EXPECT_EQ(g.services().prefs.GetInt("MusicOff"), 1);
    EXPECT_EQ(g.gm().musicButtonImage->sprite.name, "music-off");
    // The music toggle leaves the effects source alone, so its click is heard both ways, one for
    // each press.
    EXPECT_EQ(g.EffectPlays("click"), 1);

    g.h().Run("click Canvas/Menu/Elements/Music");
    EXPECT_TRUE(g.theme().isPlaying());
    EXPECT_EQ(g.services().prefs.GetInt("MusicOff"), 0);
    EXPECT_EQ(g.gm().musicButtonImage->sprite.name, "music-on");
    EXPECT_EQ(g.EffectPlays("click"), 2);
}

TEST(SoundSettings, TheMusicToggleSwitchesOnAThemeSilencedByTheRun) {
    GameHarness g;
    g.StartRun();
    ASSERT_FALSE(g.theme().enabled());
    // The run switched the theme off although the player never chose that. The toggle has to go by
    // the theme's present state: going by the preference, where music still counts as on, it would
    // store 1 and leave the silence.
    g.gm().ChangeMusicState();
    EXPECT_TRUE(g.theme().enabled());
    EXPECT_TRUE(g.theme().isPlaying());
    EXPECT_EQ(g.services().prefs.GetInt("MusicOff"), 0);
}

// The result is that of a click played after the switch: going off, the source is already disabled
// and the click is lost; going on, it is enabled in time.
TEST(SoundSettings, SwitchingSoundOffPlaysNoClickAndSwitchingItOnPlaysOne) {
    GameHarness g;
    g.Frames(1);
    g.ClearPlays();
    g.h().Run("click Canvas/Menu/Elements/Sound");
    EXPECT_FALSE(g.gm().sfxAudioSource->enabled());
    EXPECT_EQ(g.services().prefs.GetInt("SoundOff"), 1);
    EXPECT_EQ(g.gm().soundButtonImage->sprite.name, "sound-off");
    EXPECT_EQ(g.EffectPlays(), 0);

    g.h().Run("click Canvas/Menu/Elements/Sound");
    EXPECT_TRUE(g.gm().sfxAudioSource->enabled());
    EXPECT_EQ(g.services().prefs.GetInt("SoundOff"), 0);
    EXPECT_EQ(g.gm().soundButtonImage->sprite.name, "sound-on");
    EXPECT_EQ(g.EffectPlays("click"), 1);
    // Without a name EffectPlays counts all effects, so this shows that nothing but the click was
    // played.
    EXPECT_EQ(g.EffectPlays(), 1);
}

TEST(SoundSettings, WithSoundOffNothingIsHeardAnywhereInTheGame) {
    GameHarness g;
    g.Frames(1);
    g.gm().ChangeSoundState();
    // The count is cleared after sound goes off, so only what follows can add to it.
    g.ClearPlays();
    // Clicks, the music toggle, gems, a jump, the hook, a death and its screen.
    g.h().Run("click Canvas/Menu/Elements/Music");
    g.h().Run("click Canvas/Menu/Elements/Music");
    g.gm().PrintGemCount(3);
    g.gm().PlayClickSfx();
    g.StartRun();
    g.h().Run("key Space");
    g.h().Run("key J");
    g.Frames(5);
    g.gm().ShowDefaultGameOver();
    // Seventy frames give the game-over screen time to run through whatever it would play.
    g.Frames(70);
    EXPECT_EQ(g.EffectPlays(), 0);
}

TEST(SoundSettings, TheChoicesAreStillThereAtTheNextAppStart) {
    auto dir = std::make_shared<testing_support::TempDir>();
    {
        // The inner block ends the first app before the second starts; the folder they share is
        // all that passes between them.
        GameHarness g(game_testing::Setup().Dir(dir));
        g.Frames(1);
        // A fresh folder starts with both channels on, so one call to each toggle turns it off.
        g.gm().ChangeMusicState();
        g.gm().ChangeSoundState();
    }
    GameHarness next(game_testing::Setup().Dir(dir));
    next.Frames(1);
    EXPECT_FALSE(next.theme().enabled());
    EXPECT_FALSE(next.gm().sfxAudioSource->enabled());
    EXPECT_EQ(next.gm().musicButtonImage->sprite.name, "music-off");
    EXPECT_EQ(next.gm().soundButtonImage->sprite.name, "sound-off");
}

}  // namespace
