/*
 * Models the channels with timestamps from the given clock and no sound. An effect is just an end
 * time and an owner; music is a clip plus the seconds heard so far. States are worked out when
 * asked for, so nothing needs a regular update.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace eng {

void SilentAudioBackend::DropFinishedEffects() {
    const double now = clock_();
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                  [now](const Effect& e) { return e.endsAt <= now; }),
                   effects_.end());
}

bool SilentAudioBackend::PlayEffect(const ClipRef& clip, float, const void* owner) {
    DropFinishedEffects();
    if (!clip || static_cast<int>(effects_.size()) >= kEffectChannels)
        return false;
    // A 2 s clip started at 10 ends at 12, and at exactly 12 its channel is free again. length()
    // waits here for a clip still being made.
    effects_.push_back({clock_() + clip->length(), owner});
    return true;
}

void SilentAudioBackend::StopEffects(const void* owner) {
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                  [owner](const Effect& e) { return e.owner == owner; }),
                   effects_.end());
}

int SilentAudioBackend::EffectsPlaying() const {
    const double now = clock_();
    return static_cast<int>(std::count_if(effects_.begin(), effects_.end(),
                                          [now](const Effect& e) { return e.endsAt > now; }));
}

void SilentAudioBackend::PlayMusic(const ClipRef& clip, float volume, bool loop) {
    music_ = Music{clip, volume, loop, false, 0, clock_()};
}

void SilentAudioBackend::PauseMusic() {
    if (!music_.clip || music_.paused)
        return;
    // Banks the stretch since the last start or resume. Started at 10 and paused at 13, heard is
    // 3; resumed at 20, the position at 22 is 3 + 2 = 5.
    music_.heard += clock_() - music_.resumedAt;
    music_.paused = true;
}

void SilentAudioBackend::ResumeMusic() {
    if (!music_.clip || !music_.paused)
        return;
    music_.paused = false;
    music_.resumedAt = clock_();
}

void SilentAudioBackend::StopMusic() {
    // Resets everything, so MusicVolume reads 1 again.
    music_ = Music{};
}

bool SilentAudioBackend::MusicPlaying() const {
    if (!music_.clip || music_.paused)
        return false;
    // Looping music has no end of its own and plays until paused, stopped or replaced.
    return music_.loop || music_.heard + (clock_() - music_.resumedAt) < music_.clip->length();
}

}  // namespace eng
