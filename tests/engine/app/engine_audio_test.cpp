// Which sound output an engine starts with. SDL's disk audio driver is a real device that writes
// what it plays to a file, so a window engine's sound can be heard back.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace eng {
namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

// The device's output: 16-bit samples, as the mixer opens it.
std::vector<int16_t> ReadSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
}

void WaitForEffectsToEnd(const AudioSystem& audio) {
    for (int i = 0; i < 300 && audio.EffectsPlaying() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The device writes the tail of the mix a buffer later.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

bool StartWindowEngine(Engine& engine) {
    engine.services().headless = false;
    std::string error;
    const bool ok = engine.Init(&error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

TEST(EngineAudio, AWindowEnginePlaysOnTheAudioDevice) {
    TempDir dir;
    const std::filesystem::path device = dir / "device.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", device.c_str());
    constexpr float kSeconds = 0.25f;
    {
        Engine engine(std::make_unique<SdlWindowBackend>());
        ASSERT_TRUE(StartWindowEngine(engine));
        AudioSystem& audio = AudioSystem::In(engine.services());
        EXPECT_EQ(audio.backendName(), "mixer");
        EXPECT_TRUE(audio.fallbackReason().empty());
        const ClipRef tone = Synth::Tone(Wave::Sine, 440, kSeconds).Gain(0.5f).ToClip("tone");
        ASSERT_TRUE(audio.PlayEffect(tone, 1, nullptr));
        WaitForEffectsToEnd(audio);
    }  // closing the device closes its file

    // The whole tone reached the file, at its level: a sine of peak 0.5 has an RMS of about
    // 0.35 of full scale (11585), on both channels.
    const std::vector<int16_t> samples = ReadSamples(device);
    double sum = 0;
    size_t sounding = 0;
    for (int16_t s : samples) {
        if (s != 0) {
            ++sounding;
            sum += static_cast<double>(s) * s;
        }
    }
    ASSERT_GT(sounding, 0u) << "nothing but silence reached the device";
    EXPECT_GE(sounding, static_cast<size_t>(kSeconds * AudioClip::kSampleRate * 2 * 0.95f));
    EXPECT_NEAR(std::sqrt(sum / static_cast<double>(sounding)), 11585, 1200);
}

TEST(EngineAudio, AWindowEngineWithoutADeviceIsSilentAndSaysWhyOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Engine engine(std::make_unique<SdlWindowBackend>());
    testing::internal::CaptureStderr();
    const bool started = StartWindowEngine(engine);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started);

    const AudioSystem& audio = AudioSystem::In(engine.services());
    EXPECT_EQ(audio.backendName(), "silent");
    ASSERT_FALSE(audio.fallbackReason().empty());
    EXPECT_EQ(log, "quillmoor: no sound, " + audio.fallbackReason() + "\n");
}

TEST(EngineAudio, AHeadlessEngineIsSilentWithoutAWord) {
    Engine engine(std::make_unique<HeadlessBackend>());
    testing::internal::CaptureStderr();
    std::string error;
    ASSERT_TRUE(engine.Init(&error)) << error;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(AudioSystem::In(engine.services()).backendName(), "silent");
}

}  // namespace
}  // namespace eng
