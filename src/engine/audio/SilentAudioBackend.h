#pragma once
// Plays nothing, yet keeps time like a device would: an effect occupies its channel for the
// clip's length and the music channel plays, pauses and ends on the given clock (game time), so
// headless runs and tests see the same channel states as a window run.
#include <functional>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

class SilentAudioBackend final : public AudioBackend {
  public:
    static constexpr int kEffectChannels = 16;

    explicit SilentAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {
        effects_.reserve(kEffectChannels);  // as many as ever play at once
    }

    std::string_view name() const override { return "silent"; }
    int effectChannels() const override { return kEffectChannels; }
    bool PlayEffect(const ClipRef& clip, float volume, const void* owner) override;
    void StopEffects(const void* owner) override;
    int EffectsPlaying() const override;

    void PlayMusic(const ClipRef& clip, float volume, bool loop) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override { music_.volume = volume; }
    float MusicVolume() const override { return music_.volume; }
    bool MusicPlaying() const override;
    bool MusicPaused() const override { return music_.clip && music_.paused; }
    // Its clock is game time, which stands still while the game is held.
    void Hold(bool) override {}

  private:
    struct Effect {
        double endsAt = 0;
        const void* owner = nullptr;
    };
    struct Music {
        ClipRef clip;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        double heard = 0;      // seconds played before the last resume
        double resumedAt = 0;  // clock reading at the last start or resume
    };
    void DropFinishedEffects();

    std::function<double()> clock_;
    std::vector<Effect> effects_;
    Music music_;
};

}  // namespace eng
