#pragma once
// The run's sound output, a platform service: effect channels for overlapping one-shots and one
// music channel, on the device or on the silent backend, plus a record of every play so that
// tests and automation can see what would have been heard.
//
// The music channel belongs to the source that last started it; only that source may pause,
// resume or stop it, and only that source reads as playing.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/RingLog.h"
#include "engine/platform/Services.h"

namespace eng {

enum class ChannelKind { Effect, Music };

struct PlayRecord {
    std::string clip;
    float volume = 0;
    ChannelKind kind = ChannelKind::Effect;
    double time = 0;      // game time of the play
    long long frame = 0;  // the frame it was started in
};

class AudioSystem final : public Service {
  public:
    static constexpr size_t kRecordLimit = 1024;  // the newest plays are kept

    AudioSystem(std::unique_ptr<AudioBackend> backend, std::function<double()> clock);

    // Provides the run's audio: headless runs are silent; a window run opens the device and
    // falls back to silence when it cannot (see fallbackReason()).
    static AudioSystem& Install(Services& services);
    // The provided audio, or a silent one provided now (scenes built without a frame loop).
    static AudioSystem& In(Services& services);

    std::string_view backendName() const { return backend_->name(); }
    // Why a window run is silent; empty when it is not.
    const std::string& fallbackReason() const { return fallbackReason_; }

    // Effects: overlapping one-shots, each tagged with the source that played it.
    bool PlayEffect(const ClipRef& clip, float volume, const void* owner);
    void StopEffects(const void* owner);
    int effectChannels() const { return backend_->effectChannels(); }
    int EffectsPlaying() const { return backend_->EffectsPlaying(); }

    // Music: one channel.
    void PlayMusic(const ClipRef& clip, float volume, bool loop, const void* owner);
    void PauseMusic(const void* owner);
    void ResumeMusic(const void* owner);
    void StopMusic(const void* owner);
    void SetMusicVolume(float volume, const void* owner);
    bool MusicPlaying(const void* owner) const;
    bool MusicPaused(const void* owner) const;
    // The channel as a whole, whoever started it.
    bool MusicPlaying() const { return backend_->MusicPlaying(); }
    const ClipRef& musicClip() const { return musicClip_; }
    float musicVolume() const { return backend_->MusicVolume(); }

    // The game is paused: every sound holds where it is until the hold ends.
    void HoldOutput(bool held);
    bool outputHeld() const { return held_; }

    const RingLog<PlayRecord>& plays() const { return plays_; }
    // Plays recorded since the start, ClearPlays or not: plays()[i] is play number
    // playsRecorded() - plays().size() + i.
    unsigned long long playsRecorded() const { return playsRecorded_; }
    void ClearPlays() { plays_.clear(); }

  private:
    void Record(const ClipRef& clip, float volume, ChannelKind kind);
    bool OwnsMusic(const void* owner) const { return musicOwner_ && musicOwner_ == owner; }

    std::unique_ptr<AudioBackend> backend_;
    std::function<double()> clock_;
    std::string fallbackReason_;
    const void* musicOwner_ = nullptr;
    bool held_ = false;
    ClipRef musicClip_;
    RingLog<PlayRecord> plays_{kRecordLimit};
    unsigned long long playsRecorded_ = 0;
    const Time* frames_ = nullptr;  // where the frame of a play is read; none in bare tests
};

}  // namespace eng
