/*
 * Turns a source's fields and enable state into calls on the run's AudioSystem, passing itself as
 * the owner so that stops and volume changes name their source. Play uses the music channel and
 * PlayOneShot the effects; appliedVolume_ holds the last music volume sent, which Update compares
 * with the wanted one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace eng {

AudioSystem& AudioSource::audio() const {
    return AudioSystem::In(services());
}

float AudioSource::AudibleVolume() const {
    return mute ? 0.0f : Clamp01(volume);
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
    // A muted one-shot is dropped, so unmuting later does not reveal it.
    if (!oneShot || !isActiveAndEnabled() || mute)
        return;
    // Each factor is clamped before multiplying: volume 2 at scale 0.5 gives 0.5, not 1.
    audio().PlayEffect(oneShot, Clamp01(volume) * Clamp01(volumeScale), this);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled())
        return;
    AudioSystem& a = audio();
    appliedVolume_ = AudibleVolume();
    // Resumes only this source's own paused music with the same clip; after a change of clip it
    // starts afresh. The volume goes first, so a change made during the pause applies on resuming.
    if (a.MusicPaused(this) && a.musicClip() == clip) {
        a.SetMusicVolume(appliedVolume_, this);
        a.ResumeMusic(this);
        return;
    }
    a.PlayMusic(clip, appliedVolume_, loop, this);
}

void AudioSource::Pause() {
    audio().PauseMusic(this);
}

void AudioSource::Stop() {
    audio().StopMusic(this);
}

bool AudioSource::isPlaying() const {
    return audio().MusicPlaying(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    AudioSystem& a = audio();
    a.StopMusic(this);
    a.StopEffects(this);
}

void AudioSource::Update() {
    // A volume changed while playing is heard at once.
    const float wanted = AudibleVolume();
    // While paused nothing is sent and appliedVolume_ stays old; Play sends the current volume.
    if (wanted != appliedVolume_ && isPlaying()) {
        audio().SetMusicVolume(wanted, this);
        appliedVolume_ = wanted;
    }
}

void AudioSource::Detached() {
    // Going with its object: nothing it started may outlive it.
    if (AudioSystem* a = services().Get<AudioSystem>()) {
        a->StopMusic(this);
        a->StopEffects(this);
    }
}

void AudioSource::Describe(Schema<AudioSource>& s) {
    s.Field("clip", &AudioSource::clip);
    s.Field("volume", &AudioSource::volume);
    s.Field("loop", &AudioSource::loop);
    s.Field("playOnAwake", &AudioSource::playOnAwake);
    s.Field("mute", &AudioSource::mute);
    s.Derived("isPlaying", &AudioSource::isPlaying);
    s.Operation("Play", &AudioSource::Play);
    s.Operation("Pause", &AudioSource::Pause);
    s.Operation("Stop", &AudioSource::Stop);
}

}  // namespace eng
