/*
 * Checks which backend AudioSystem picks for a run, how it records plays, and how the SDL mixer
 * backend behaves. The first tests go through Install, or through In, which supplies a silent
 * system where none was installed. The mixer tests open MixerAudioBackend directly on SDL's dummy
 * driver, where sound runs in real time, so they use clips long enough to outlast a test or poll
 * until a short one ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/Synth.h"
#include "support/ScopedEnv.h"

namespace eng {
namespace {

using testing_support::ScopedEnv;

TEST(AudioSystem, HeadlessRunsAreSilent) {
    Services services;
    services.headless = true;
    AudioSystem& audio = AudioSystem::Install(services);
    EXPECT_EQ(audio.backendName(), "silent");
    EXPECT_TRUE(audio.fallbackReason().empty());
    EXPECT_EQ(&AudioSystem::In(services), &audio);
}

TEST(AudioSystem, AWindowRunWithoutADeviceFallsBackToSilence) {
    // A driver name SDL does not know makes opening fail even on a machine with sound. It has to
    // be set before Install, which tries the device.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Services services;
    services.headless = false;
    AudioSystem& audio = AudioSystem::Install(services);
    EXPECT_EQ(audio.backendName(), "silent");
    EXPECT_FALSE(audio.fallbackReason().empty());

    // And it still plays and records.
    const ClipRef clip = Synth::Tone(Wave::Sine, 440, 0.5f).ToClip("beep");
    EXPECT_TRUE(audio.PlayEffect(clip, 1, nullptr));
    EXPECT_EQ(audio.plays().size(), 1u);
}

TEST(AudioSystem, ComponentsWithoutAFrameLoopGetSilentAudio) {
    Services services;
    // Establishes that nothing was installed, so the system found afterwards was made and stored
    // by In.
    ASSERT_EQ(services.Get<AudioSystem>(), nullptr);
    AudioSystem& audio = AudioSystem::In(services);
    EXPECT_EQ(services.Get<AudioSystem>(), &audio);
    EXPECT_EQ(audio.backendName(), "silent");
}

TEST(AudioSystem, KeepsOnlyTheNewestPlays) {
    Services services;
    AudioSystem& audio = AudioSystem::In(services);
    // Clips of no length leave their effect channel at once. The clock never moves here, so longer
    // ones would fill the channels, and dropped plays are not recorded.
    const ClipRef a = Synth::Silence(0.0f).ToClip("a");
    const ClipRef b = Synth::Silence(0.0f).ToClip("b");
    for (size_t i = 0; i < AudioSystem::kRecordLimit; ++i)
        audio.PlayEffect(a, 1, nullptr);
    // One play past the limit: the size stays the same and the newest entry is last, so an older
    // one made room.
    audio.PlayEffect(b, 1, nullptr);
    EXPECT_EQ(audio.plays().size(), AudioSystem::kRecordLimit);
    EXPECT_EQ(audio.plays().back().clip, "b");
}

// The real mixer on SDL's dummy driver, which consumes sound in real time.
class MixerTest : public ::testing::Test {
  protected:
    // Opening happens here and not in a constructor because ASSERT macros need a function
    // returning void.
    void SetUp() override {
        std::string error;
        mixer = MixerAudioBackend::Open(&error);
        ASSERT_NE(mixer, nullptr) << error;
    }
    // Declared before the mixer, so the variable is set before Open and restored only after the
    // mixer is gone.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<MixerAudioBackend> mixer;
    // Five seconds keeps both clips sounding while the checks run.
    ClipRef longClip = Synth::Tone(Wave::Sine, 330, 5.0f).ToClip("long");
    ClipRef otherClip = Synth::Tone(Wave::Saw, 110, 5.0f).ToClip("other");
};

TEST_F(MixerTest, OneShotsOverlapOnSeparateChannels) {
    // Only the address serves, as the tag that ties effects to whoever started them; the value is
    // never used.
    int owner = 0;
    EXPECT_TRUE(mixer->PlayEffect(longClip, 1, &owner));
    EXPECT_TRUE(mixer->PlayEffect(longClip, 0.5f, &owner));
    EXPECT_EQ(mixer->EffectsPlaying(), 2);
    EXPECT_FALSE(mixer->MusicPlaying());

    int other = 0;
    EXPECT_TRUE(mixer->PlayEffect(otherClip, 1, &other));
    // Stops the two effects tagged with this owner and leaves the third, which carries another
    // address.
    mixer->StopEffects(&owner);
    EXPECT_EQ(mixer->EffectsPlaying(), 1);
}

TEST_F(MixerTest, EffectsNeverTakeTheMusicChannel) {
    mixer->PlayMusic(otherClip, 1, true);
    // Two more than fit, so the surplus would have to take the music channel if it were open to
    // effects.
    for (int i = 0; i < mixer->effectChannels() + 2; ++i)
        mixer->PlayEffect(longClip, 1, nullptr);
    EXPECT_EQ(mixer->EffectsPlaying(), mixer->effectChannels());
    EXPECT_TRUE(mixer->MusicPlaying());
}

TEST_F(MixerTest, MusicPlaysPausesResumesAndStops) {
    mixer->PlayMusic(longClip, 0.5f, true);
    EXPECT_TRUE(mixer->MusicPlaying());
    // The tolerance leaves room for a mixer that keeps volume in whole steps.
    EXPECT_NEAR(mixer->MusicVolume(), 0.5f, 0.01f);
    mixer->PauseMusic();
    // Paused music counts as not playing; MusicPaused tells it apart from stopped music, where
    // both are false.
    EXPECT_FALSE(mixer->MusicPlaying());
    EXPECT_TRUE(mixer->MusicPaused());
    mixer->ResumeMusic();
    EXPECT_TRUE(mixer->MusicPlaying());
    mixer->StopMusic();
    EXPECT_FALSE(mixer->MusicPlaying());
    EXPECT_FALSE(mixer->MusicPaused());
}

TEST_F(MixerTest, ShortClipsFinish) {
    const ClipRef blip = Synth::Tone(Wave::Square, 880, 0.05f).ToClip("blip");
    ASSERT_TRUE(mixer->PlayEffect(blip, 1, nullptr));
    // Waits at most 200 times 10 ms, about 2 s, for a 0.05 s clip, and leaves early when it ends.
    // The bound makes a stuck channel fail the test instead of hanging it.
    for (int i = 0; i < 200 && mixer->EffectsPlaying() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(mixer->EffectsPlaying(), 0);
}

}  // namespace
}  // namespace eng
