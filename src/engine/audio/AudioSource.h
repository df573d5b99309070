#pragma once
// A sound emitter on a scene object. PlayOneShot puts a clip on the effect channels, where any
// number overlap; Play puts the source's own clip on the music channel (looping if `loop`).
// A source that is disabled, or whose object is inactive, plays nothing, and disabling it
// silences what it was playing. With `playOnAwake` it starts playing whenever it becomes enabled.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioSystem;

class AudioSource final : public Component {
    QUILL_COMPONENT(AudioSource)

    ClipRef clip;
    float volume = 1;  // 0..1, scales every play of this source
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;  // keeps playing, silently: unmuting is heard where the music has got to

    void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1);
    // From the start, or resumed where Pause left it.
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // A mute or volume change must be heard while the game is paused too.
    bool UpdatesWhilePaused() const override { return true; }
    void Detached() override;
    static void Describe(Schema<AudioSource>& s);

  private:
    AudioSystem& audio() const;
    float AudibleVolume() const;
    float appliedVolume_ = 1;
};

}  // namespace eng
