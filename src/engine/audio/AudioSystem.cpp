/*
 * Sends play requests to one backend, either the device or the silent one, and records those that
 * went ahead. Controls on the music channel go through OwnsMusic first, so a source that has lost
 * the channel to another can no longer affect it. Install and In each put the system into Services
 * and then point frames_ at the run's time, which Record needs to stamp frame numbers.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace eng {

namespace {
// Reads the time afresh on each call through a pointer into `services`, so the returned clock must
// not outlive it.
std::function<double()> GameClock(Services& services) {
    const Time* time = &services.time;
    return [time] { return time->time; };
}
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, std::function<double()> clock)
    : backend_(std::move(backend)), clock_(std::move(clock)) {}

AudioSystem& AudioSystem::Install(Services& services) {
    std::unique_ptr<AudioBackend> backend;
    std::string reason;
    if (!services.headless)
        backend = MixerAudioBackend::Open(&reason);
    // Reached both by headless runs and by a failed open; only the latter has a reason to report.
    if (!backend)
        backend = std::make_unique<SilentAudioBackend>(GameClock(services));
    AudioSystem& audio =
        services.Provide(std::make_unique<AudioSystem>(std::move(backend), GameClock(services)));
    audio.fallbackReason_ = std::move(reason);
    audio.frames_ = &services.time;
    return audio;
}

AudioSystem& AudioSystem::In(Services& services) {
    if (AudioSystem* audio = services.Get<AudioSystem>())
        return *audio;
    AudioSystem& audio = services.Provide(std::make_unique<AudioSystem>(
        std::make_unique<SilentAudioBackend>(GameClock(services)), GameClock(services)));
    audio.frames_ = &services.time;
    return audio;
}

void AudioSystem::Record(const ClipRef& clip, float volume, ChannelKind kind) {
    plays_.push_back({clip->name(), volume, kind, clock_(), frames_ ? frames_->frameCount : 0});
    ++playsRecorded_;
}

bool AudioSystem::PlayEffect(const ClipRef& clip, float volume, const void* owner) {
    // A play the backend refuses is not recorded, so the log holds only effects that started.
    if (!clip || !backend_->PlayEffect(clip, volume, owner))
        return false;
    Record(clip, volume, ChannelKind::Effect);
    return true;
}

void AudioSystem::StopEffects(const void* owner) {
    backend_->StopEffects(owner);
}

// A null owner never passes OwnsMusic, so music started with one can be replaced but not
// controlled.
void AudioSystem::PlayMusic(const ClipRef& clip, float volume, bool loop, const void* owner) {
    if (!clip)
        return;
    backend_->PlayMusic(clip, volume, loop);
    musicOwner_ = owner;
    musicClip_ = clip;
    Record(clip, volume, ChannelKind::Music);
}

void AudioSystem::HoldOutput(bool held) {
    // The backend hears only of changes, so repeated calls with the same state do not hold twice.
    if (held == held_)
        return;
    held_ = held;
    backend_->Hold(held);
}

void AudioSystem::PauseMusic(const void* owner) {
    if (OwnsMusic(owner))
        backend_->PauseMusic();
}

void AudioSystem::ResumeMusic(const void* owner) {
    if (OwnsMusic(owner))
        backend_->ResumeMusic();
}

void AudioSystem::StopMusic(const void* owner) {
    if (!OwnsMusic(owner))
        return;
    backend_->StopMusic();
    musicOwner_ = nullptr;
    musicClip_ = nullptr;
}

void AudioSystem::SetMusicVolume(float volume, const void* owner) {
    if (OwnsMusic(owner))
        backend_->SetMusicVolume(volume);
}

bool AudioSystem::MusicPlaying(const void* owner) const {
    return OwnsMusic(owner) && backend_->MusicPlaying();
}

bool AudioSystem::MusicPaused(const void* owner) const {
    return OwnsMusic(owner) && backend_->MusicPaused();
}

}  // namespace eng
