#pragma once
// The audio device through SDL_mixer. Channel 0 is reserved for music; the effect channels after
// it form one group, so a one-shot never lands on the music channel. Clips become mixer chunks on
// first play (converted to the device's format) and stay cached while the clip lives.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

class MixerAudioBackend final : public AudioBackend {
  public:
    static constexpr int kEffectChannels = 16;

    // Opens the default device; null with a one-line reason when there is none to open.
    static std::unique_ptr<MixerAudioBackend> Open(std::string* error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string_view name() const override { return "mixer"; }
    int effectChannels() const override { return kEffectChannels; }
    bool PlayEffect(const ClipRef& clip, float volume, const void* owner) override;
    void StopEffects(const void* owner) override;
    int EffectsPlaying() const override;

    void PlayMusic(const ClipRef& clip, float volume, bool loop) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    float MusicVolume() const override;
    bool MusicPlaying() const override;
    bool MusicPaused() const override;
    void Hold(bool held) override;

  private:
    MixerAudioBackend();
    Mix_Chunk* ChunkFor(const ClipRef& clip);
    void ForgetExpiredClips();

    struct Cached {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<const AudioClip*, Cached> chunks_;
    std::vector<const void*> effectOwners_;  // by effect channel index
    std::vector<int> heldChannels_;          // paused by Hold, resumed when it ends
};

}  // namespace eng
