#pragma once
// A sound: mono 16-bit PCM at 44100 Hz, named for inspection and play records. Clips are shared
// and immutable, so one clip may sound on several channels at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/scene/FieldValue.h"

namespace eng {

class AudioClip final {
  public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<int16_t> samples);
    // A clip still being made elsewhere (synthesised on a worker thread): its name is known now;
    // the first read of its samples or length waits for `made`, which returns the finished clip.
    AudioClip(std::string name, std::function<std::shared_ptr<const AudioClip>()> made);
    // Float samples in -1..1; values outside are clipped.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name,
                                                      const std::vector<float>& samples);

    const std::string& name() const { return name_; }
    const std::vector<int16_t>& samples() const;
    int sampleRate() const { return kSampleRate; }
    float length() const { return static_cast<float>(samples().size()) / kSampleRate; }

    // The clip as a RIFF/WAVE file in memory, the form audio devices and editors read.
    std::vector<uint8_t> EncodeWav() const;

  private:
    std::string name_;
    std::vector<int16_t> samples_;
    // Read on the thread that plays the clip only.
    mutable std::function<std::shared_ptr<const AudioClip>()> made_;
    mutable std::shared_ptr<const AudioClip> finished_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

// A clip field reads as the clip's name in an inspection and in data (null when unset); a name is
// written back as the clip of that name in the run's ClipLibrary.
Json ToJson(const ClipRef& clip);
template <>
struct FieldValue<ClipRef> {
    static constexpr RefKind kKind = RefKind::Clip;
    static Json Show(const ClipRef& c) { return ToJson(c); }
    static Json Save(const ClipRef& c) { return ToJson(c); }
    static void Load(ClipRef& c, const Json& j, const Component& owner);
    static void References(const std::string& name, const ClipRef& c,
                           std::vector<FieldReference>& out) {
        out.push_back({name, kKind, c != nullptr, nullptr});
    }
};

}  // namespace eng
