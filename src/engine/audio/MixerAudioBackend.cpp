/*
 * Drives SDL_mixer with a fixed layout: channel 0 for music and channels 1 to 16 for effects. A
 * play request finds its channel, gets a chunk from the cache or encodes the clip as WAV to make
 * one, sets the volume and starts. effectOwners_ remembers who started each effect, and
 * heldChannels_ which channels Hold paused. An instance comes from Open alone, which sets up the
 * channels before constructing it.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/Math.h"

namespace eng {

namespace {
constexpr int kMusicChannel = 0;
constexpr int kFirstEffect = 1;
constexpr int kEffectGroup = 1;

// Maps 0..1 to the mixer's whole steps of 0 to 128: 0.5 gives 64, and values outside the range are
// clamped first.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
    auto fail = [&](const char* what) {
        if (error)
            *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail("audio init failed");
    // Without a device the subsystem stays up until the process ends: closing it joins ALSA's
    // device watch, which sleeps in 0.1 s steps, and that wait would hold back the first frame.
    if (Mix_OpenAudio(AudioClip::kSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
        return fail("audio device failed to open");
    // Allocates 17 channels. The group spans 1 to 16, and its last index is inclusive, hence the
    // -1.
    Mix_AllocateChannels(kFirstEffect + kEffectChannels);
    Mix_ReserveChannels(kFirstEffect);
    Mix_GroupChannels(kFirstEffect, kFirstEffect + kEffectChannels - 1, kEffectGroup);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::MixerAudioBackend() : effectOwners_(kEffectChannels, nullptr) {}

// Order matters: channels stop before the chunks they read are freed, and chunks are freed while
// the mixer is still open.
MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : chunks_)
        Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache is keyed by raw address, which a later clip may reuse. Removing expired entries before
// each lookup keeps a new clip from getting a dead one's chunk.
void MixerAudioBackend::ForgetExpiredClips() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second.clip.expired()) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const ClipRef& clip) {
    ForgetExpiredClips();
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end())
        return it->second.chunk;
    const std::vector<uint8_t> wav = clip->EncodeWav();
    // The final 1 makes the mixer close the stream. The chunk has its own converted buffer, so
    // `wav` may go when this returns. A failed load isn't cached and is tried again at the next
    // play.
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (chunk)
        chunks_[clip.get()] = Cached{clip, chunk};
    return chunk;
}

bool MixerAudioBackend::PlayEffect(const ClipRef& clip, float volume, const void* owner) {
    if (!clip)
        return false;
    // Gives -1 when every effect channel is busy; the clip is then not even converted.
    const int channel = Mix_GroupAvailable(kEffectGroup);
    Mix_Chunk* chunk = channel >= 0 ? ChunkFor(clip) : nullptr;
    if (!chunk)
        return false;
    // The volume is set before the start, so no part of the clip is mixed at the old one.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, 0) < 0)
        return false;
    effectOwners_[static_cast<size_t>(channel - kFirstEffect)] = owner;
    return true;
}

void MixerAudioBackend::StopEffects(const void* owner) {
    // An owner entry outlives its effect until the slot is used again, so Mix_Playing decides
    // whether there is still something to halt.
    for (int i = 0; i < kEffectChannels; ++i)
        if (effectOwners_[static_cast<size_t>(i)] == owner && Mix_Playing(kFirstEffect + i))
            Mix_HaltChannel(kFirstEffect + i);
}

// Paused channels count as playing in the mixer, so effects stopped short by Hold are included.
int MixerAudioBackend::EffectsPlaying() const {
    int playing = 0;
    for (int i = 0; i < kEffectChannels; ++i)
        playing += Mix_Playing(kFirstEffect + i) ? 1 : 0;
    return playing;
}

void MixerAudioBackend::PlayMusic(const ClipRef& clip, float volume, bool loop) {
    // Halting comes first, so the old music ends even when the new clip is null or can't be
    // loaded.
    Mix_HaltChannel(kMusicChannel);
    Mix_Chunk* chunk = clip ? ChunkFor(clip) : nullptr;
    if (!chunk)
        return;
    Mix_Volume(kMusicChannel, MixerVolume(volume));
    // The count is of extra repeats: -1 loops without end, 0 plays once.
    Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
}

void MixerAudioBackend::PauseMusic() {
    Mix_Pause(kMusicChannel);
}

void MixerAudioBackend::ResumeMusic() {
    Mix_Resume(kMusicChannel);
}

void MixerAudioBackend::StopMusic() {
    Mix_HaltChannel(kMusicChannel);
}

void MixerAudioBackend::SetMusicVolume(float volume) {
    Mix_Volume(kMusicChannel, MixerVolume(volume));
}

float MixerAudioBackend::MusicVolume() const {
    // A volume of -1 only queries the channel and changes nothing.
    return static_cast<float>(Mix_Volume(kMusicChannel, -1)) / MIX_MAX_VOLUME;
}

bool MixerAudioBackend::MusicPlaying() const {
    // The mixer counts a paused channel as playing.
    return Mix_Playing(kMusicChannel) && !Mix_Paused(kMusicChannel);
}

// Pauses only channels that are sounding and lists them. Music its owner had already paused isn't
// listed, so ending the hold leaves it paused. A second hold returns early while the list has
// entries, which keeps the first list intact.
void MixerAudioBackend::Hold(bool held) {
    if (held) {
        if (!heldChannels_.empty())
            return;
        for (int channel = 0; channel <= kEffectChannels; ++channel) {
            if (Mix_Playing(channel) && !Mix_Paused(channel)) {
                Mix_Pause(channel);
                heldChannels_.push_back(channel);
            }
        }
        return;
    }
    for (int channel : heldChannels_)
        Mix_Resume(channel);
    heldChannels_.clear();
}

bool MixerAudioBackend::MusicPaused() const {
    return Mix_Playing(kMusicChannel) && Mix_Paused(kMusicChannel);
}

}  // namespace eng
