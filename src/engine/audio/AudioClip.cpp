/*
 * Keeps a clip's 16-bit samples, builds them from floats, writes them as a WAV file and maps clip
 * fields to JSON names and back. A clip either has its samples from construction or holds a
 * callback that delivers a finished clip; samples() settles that on the first read, and EncodeWav
 * reads through it, so it too may wait.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/scene/Component.h"

#include <cmath>

namespace eng {

namespace {
// Low byte first, as WAV requires: 0x1234 goes out as 34 12.
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    // Byte by byte: g++ 12 at -O2 misreads a ranged insert here as an overflow.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, std::function<std::shared_ptr<const AudioClip>()> made)
    : name_(std::move(name)), made_(std::move(made)) {}

const std::vector<int16_t>& AudioClip::samples() const {
    if (made_) {
        finished_ = made_();
        // Cleared only after the call returns, so the callback delivers once; if it throws, the
        // next read calls it again.
        made_ = nullptr;
    }
    // A null result falls back to samples_, which is empty for a clip built from a callback.
    return finished_ ? finished_->samples() : samples_;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name,
                                                      const std::vector<float>& samples) {
    std::vector<int16_t> pcm;
    pcm.reserve(samples.size());
    for (float s : samples) {
        // Clipped before scaling, since 1.5 would give 49151, beyond int16_t; -1 becomes -32767.
        const float clipped = s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
        pcm.push_back(static_cast<int16_t>(std::lround(clipped * 32767.0f)));
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(pcm));
}

std::vector<uint8_t> AudioClip::EncodeWav() const {
    constexpr uint16_t kChannels = 1;
    constexpr uint16_t kBits = 16;
    constexpr uint16_t kBlockAlign = kChannels * kBits / 8;
    const std::vector<int16_t>& pcm = samples();
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * kBlockAlign);

    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The size leaves out the tag and itself: one second has 88200 data bytes, so 88236 here in a
    // file of 88244.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // integer PCM
    PutU16(out, kChannels);
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * kBlockAlign);
    PutU16(out, kBlockAlign);
    PutU16(out, kBits);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (int16_t s : pcm)
        PutU16(out, static_cast<uint16_t>(s));
    return out;
}

Json ToJson(const ClipRef& clip) {
    return clip ? Json(clip->name()) : Json(nullptr);
}

void FieldValue<ClipRef>::Load(ClipRef& c, const Json& j, const Component& owner) {
    if (j.is_null()) {
        c = nullptr;
        return;
    }
    if (!j.is_string())
        throw FieldError("not a sound's name: " + j.dump());
    // Looked up into a local first, so an unknown name throws with the field unchanged.
    ClipRef found = ClipLibrary::Of(owner.services()).Find(j.get<std::string>());
    if (!found)
        throw FieldError("no sound named " + j.get<std::string>());
    c = std::move(found);
}

}  // namespace eng
