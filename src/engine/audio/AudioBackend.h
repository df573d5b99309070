#pragma once
// Where sound goes: the audio device (SDL_mixer) or nowhere (headless runs and tests). Both offer
// the same two kinds of channel: a pool of effect channels on which one-shot clips overlap, and
// one music channel that plays (usually loops) a single clip and can pause.
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace eng {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;

    virtual int effectChannels() const = 0;
    // Starts the clip on a free effect channel, tagged with its owner; false when all are busy
    // (the new sound is dropped rather than cutting one off).
    virtual bool PlayEffect(const ClipRef& clip, float volume, const void* owner) = 0;
    virtual void StopEffects(const void* owner) = 0;
    virtual int EffectsPlaying() const = 0;

    // Starts the clip from its beginning, replacing whatever the channel played.
    virtual void PlayMusic(const ClipRef& clip, float volume, bool loop) = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float MusicVolume() const = 0;
    // Started, not paused, not stopped and (unless looping) not yet at its end.
    virtual bool MusicPlaying() const = 0;
    virtual bool MusicPaused() const = 0;

    // Holds every sound where it is (the game is paused) and lets it go on again; a channel its
    // owner had paused stays paused.
    virtual void Hold(bool held) = 0;
};

}  // namespace eng
