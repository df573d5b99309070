/*
 * Checks how audio sources drive the two kinds of channel: overlapping one-shots go to the effect
 * channels, while Play, Pause and Stop work on a single music channel that one source owns at a
 * time. The fixture builds a scene with two sources and moves the clock by hand, so what is still
 * sounding follows from game time and clip length, without waiting. The tests read the result from
 * the audio system, whose list of plays records each sound started, and from the sources' own
 * isPlaying.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// A built scene with an effects source and a looping theme source, on silent audio that keeps
// game time.
class AudioSourceTest : public ::testing::Test {
  protected:
    // Members are initialised before this body runs, so themeClip is ready here although it is
    // declared last. The theme's fields are set before Build, as a source may start playing during
    // it.
    AudioSourceTest() {
        GameObject& sfxObject = scene.CreateObject("Sfx");
        sfx = &sfxObject.AddComponent<AudioSource>();
        GameObject& themeObject = scene.CreateObject("Theme");
        theme = &themeObject.AddComponent<AudioSource>();
        theme->clip = themeClip;
        theme->loop = true;
        theme->volume = 0.8f;
        scene.Build();
    }
    AudioSystem& audio() { return AudioSystem::In(services); }
    // Moves the clock without running a frame, so no component's Update is called; tests that need
    // one call it themselves.
    void Advance(double seconds) { services.time.time += seconds; }

    // Must be declared before scene, which is constructed from it.
    Services services;
    Scene scene{services, 0, "test"};
    AudioSource* sfx = nullptr;
    AudioSource* theme = nullptr;
    // The time steps in the tests rest on these lengths: click lasts 0.1 seconds, blood 0.4 and
    // the theme 2.
    ClipRef click = Synth::Tone(Wave::Square, 880, 0.1f).ToClip("click");
    ClipRef blood = Synth::Noise(0.4f, 1).ToClip("blood");
    ClipRef themeClip = Synth::Tone(Wave::Triangle, 220, 2.0f).ToClip("theme");
};

TEST_F(AudioSourceTest, OneShotsOverlapOnTheEffectChannels) {
    Advance(1.5);
    sfx->PlayOneShot(click, 1);
    sfx->PlayOneShot(blood, 0.3f);

    ASSERT_EQ(audio().plays().size(), 2u);
    EXPECT_EQ(audio().plays()[0].clip, "click");
    EXPECT_EQ(audio().plays()[1].clip, "blood");
    EXPECT_FLOAT_EQ(audio().plays()[1].volume, 0.3f);
    EXPECT_EQ(audio().plays()[1].kind, ChannelKind::Effect);
    EXPECT_DOUBLE_EQ(audio().plays()[1].time, 1.5);
    EXPECT_EQ(audio().EffectsPlaying(), 2);

    // Each sounds for its own length; the theme channel is untouched.
    Advance(0.2);
    // Both started at 1.5. At 1.7 click has ended (1.6) and blood still sounds (until 1.9); at 2.0
    // both are over.
    EXPECT_EQ(audio().EffectsPlaying(), 1);
    Advance(0.3);
    EXPECT_EQ(audio().EffectsPlaying(), 0);
    EXPECT_FALSE(audio().MusicPlaying());
    EXPECT_FALSE(sfx->isPlaying());
}

TEST_F(AudioSourceTest, OneShotVolumeScalesTheSourceVolume) {
    sfx->volume = 0.5f;
    sfx->PlayOneShot(click, 0.5f);
    ASSERT_EQ(audio().plays().size(), 1u);
    EXPECT_FLOAT_EQ(audio().plays()[0].volume, 0.25f);
}

TEST_F(AudioSourceTest, EffectsBeyondTheChannelCountAreDroppedNotCut) {
    // The clock stands still, so no effect ends and frees a channel during the loop. The three
    // extra requests must find every channel taken.
    for (int i = 0; i < audio().effectChannels() + 3; ++i)
        sfx->PlayOneShot(blood, 1);
    EXPECT_EQ(audio().EffectsPlaying(), audio().effectChannels());
    // A dropped effect leaves no entry in the list of plays either.
    EXPECT_EQ(static_cast<int>(audio().plays().size()), audio().effectChannels());
}

TEST_F(AudioSourceTest, ASilencedSourcePlaysNothing) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*silence)(AudioSource&);
    };
    const Case cases[] = {
        {"component disabled", [](AudioSource& s) { s.SetEnabled(false); }},
        {"object inactive", [](AudioSource& s) { s.gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio().ClearPlays();
        c.silence(*sfx);
        c.silence(*theme);
        sfx->PlayOneShot(click, 1);
        theme->Play();
        EXPECT_TRUE(audio().plays().empty());
        EXPECT_EQ(audio().EffectsPlaying(), 0);
        EXPECT_FALSE(theme->isPlaying());
        // Undoes both ways of silencing, whichever the case used, so the next case starts from
        // working sources. Neither source has playOnAwake set, so enabling them starts no sound.
        sfx->SetEnabled(true);
        sfx->gameObject().SetActive(true);
        theme->SetEnabled(true);
        theme->gameObject().SetActive(true);
    }
}

TEST_F(AudioSourceTest, DisablingASourceSilencesWhatItPlays) {
    sfx->PlayOneShot(blood, 1);
    theme->Play();
    ASSERT_EQ(audio().EffectsPlaying(), 1);
    ASSERT_TRUE(theme->isPlaying());

    // The clock has not moved since the sounds began, so they can end here only because their
    // sources were disabled.
    sfx->SetEnabled(false);
    theme->SetEnabled(false);
    EXPECT_EQ(audio().EffectsPlaying(), 0);
    EXPECT_FALSE(theme->isPlaying());
    EXPECT_FALSE(audio().MusicPlaying());
}

TEST_F(AudioSourceTest, ThemePlaysPausesAndResumes) {
    EXPECT_FALSE(theme->isPlaying());
    theme->Play();
    EXPECT_TRUE(theme->isPlaying());
    ASSERT_EQ(audio().plays().size(), 1u);
    EXPECT_EQ(audio().plays()[0].kind, ChannelKind::Music);
    EXPECT_FLOAT_EQ(audio().plays()[0].volume, 0.8f);
    EXPECT_EQ(audio().musicClip(), themeClip);

    // It loops: still playing long after the clip's length.
    Advance(10);
    // Ten seconds is five times the length of the clip.
    EXPECT_TRUE(theme->isPlaying());

    theme->Pause();
    EXPECT_FALSE(theme->isPlaying());
    Advance(5);
    EXPECT_FALSE(theme->isPlaying());

    // Play after Pause resumes rather than starting over.
    theme->Play();
    EXPECT_TRUE(theme->isPlaying());
    // The count of plays tells resuming from restarting: Play after Pause adds no entry, while
    // Play after Stop below adds a second.
    EXPECT_EQ(audio().plays().size(), 1u);

    theme->Stop();
    EXPECT_FALSE(theme->isPlaying());
    theme->Play();
    EXPECT_EQ(audio().plays().size(), 2u);
}

TEST_F(AudioSourceTest, NonLoopingClipEndsAfterItsLengthCountingPauses) {
    theme->loop = false;
    theme->Play();
    // The 30 paused seconds do not use up the clip: 1.5 played before the pause and 0.4 after make
    // 1.9 of 2 seconds, so it still sounds. Another 0.2 makes 2.1 and it has ended.
    Advance(1.5);
    theme->Pause();
    Advance(30);
    theme->Play();
    Advance(0.4);
    EXPECT_TRUE(theme->isPlaying());
    Advance(0.2);
    EXPECT_FALSE(theme->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    // Set after the scene was built, so nothing has started yet. The next switch from disabled to
    // enabled starts the clip, and so does making the object active again.
    theme->playOnAwake = true;
    theme->SetEnabled(false);
    EXPECT_FALSE(theme->isPlaying());
    theme->SetEnabled(true);
    EXPECT_TRUE(theme->isPlaying());

    theme->gameObject().SetActive(false);
    EXPECT_FALSE(theme->isPlaying());
    theme->gameObject().SetActive(true);
    EXPECT_TRUE(theme->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAtSceneBuild) {
    // A scene with services of its own, so the fixture's sources play no part. The source is
    // silent until Build, which starts it.
    Services s;
    Scene other(s, 0, "other");
    auto& source = other.CreateObject("Theme").AddComponent<AudioSource>();
    source.clip = themeClip;
    source.loop = true;
    source.playOnAwake = true;
    EXPECT_FALSE(source.isPlaying());
    other.Build();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, TheMusicChannelBelongsToTheLastSourceToPlay) {
    theme->Play();
    sfx->clip = click;
    sfx->loop = true;
    sfx->Play();
    // Nobody stopped the theme: it lost the channel when the other source began to play.
    EXPECT_FALSE(theme->isPlaying());
    EXPECT_TRUE(sfx->isPlaying());

    // The former owner can no longer touch the channel.
    theme->Pause();
    theme->Stop();
    EXPECT_TRUE(sfx->isPlaying());
    EXPECT_EQ(audio().musicClip(), click);
}

TEST_F(AudioSourceTest, DestroyingASourceStopsItsSound) {
    sfx->PlayOneShot(blood, 1);
    theme->Play();
    scene.Destroy(sfx->gameObject());
    scene.Destroy(theme->gameObject());
    // Destroy may leave the removal pending, so the checks wait for the flush. They ask the audio
    // system and no longer touch the source pointers.
    scene.FlushDestroys();
    EXPECT_EQ(audio().EffectsPlaying(), 0);
    EXPECT_FALSE(audio().MusicPlaying());
}

TEST_F(AudioSourceTest, VolumeChangedWhilePlayingIsHeardAtOnce) {
    theme->Play();
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.8f);
    theme->volume = 0.25f;
    // Update carries the source's volume over to the music channel. It is called by hand because
    // no frames run here.
    theme->Update();
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.25f);
    theme->volume = 3;  // out of range: full volume
    theme->Update();
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1.0f);
}

TEST_F(AudioSourceTest, AMutedSourceKeepsPlayingSilentlyAndPlaysNoEffects) {
    theme->Play();
    theme->mute = true;
    theme->Update();
    // Muting takes the channel to zero but leaves theme->volume alone, which is why unmuting below
    // brings back 0.8.
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.0f);
    EXPECT_TRUE(theme->isPlaying());
    sfx->mute = true;
    sfx->PlayOneShot(click, 1);
    EXPECT_EQ(audio().EffectsPlaying(), 0);

    theme->mute = false;
    theme->Update();
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.8f);
    sfx->mute = false;
    sfx->PlayOneShot(click, 1);
    // One, not two: the effect asked for while muted was dropped rather than kept for later.
    EXPECT_EQ(audio().EffectsPlaying(), 1);
}

TEST_F(AudioSourceTest, ReflectsItsFieldsAndOperations) {
    theme->Play();
    // Show gives the clip as its name, or as null for a source without one.
    const Json f = theme->schema().Show(*theme);
    EXPECT_EQ(f["clip"], "theme");
    EXPECT_FLOAT_EQ(f["volume"].get<float>(), 0.8f);
    EXPECT_EQ(f["loop"], true);
    EXPECT_EQ(f["playOnAwake"], false);
    EXPECT_EQ(f["isPlaying"], true);

    EXPECT_TRUE(sfx->schema().Show(*sfx)["clip"].is_null());

    const TypeSchema& ops = theme->schema();
    ops.Invoke(*theme, "Pause", Args({}));
    EXPECT_FALSE(theme->isPlaying());
    ops.Invoke(*theme, "Play", Args({}));
    EXPECT_TRUE(theme->isPlaying());
    ops.Invoke(*theme, "Stop", Args({}));
    // Stop lets go of the clip as well as ending playback.
    EXPECT_TRUE(audio().musicClip() == nullptr);
}

}  // namespace
}  // namespace eng
