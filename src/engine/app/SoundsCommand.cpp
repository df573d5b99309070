// `sounds`: the clips started since the last `sounds` (or the start), as one JSON line, so that a
// script checks what the player hears without recording the sound.
#include <memory>

#include "engine/app/Automation.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Numbers.h"

namespace eng {

void AddSoundsCommand(Automation& automation) {
    auto seen = std::make_shared<unsigned long long>(0);  // plays already printed
    automation.AddCommand(
        "sounds",
        {"sounds", 0, [seen](Automation& a, const std::vector<std::string>&) {
             const AudioSystem& audio = AudioSystem::In(a.engine().services());
             const auto& plays = audio.plays();
             const unsigned long long first = audio.playsRecorded() - plays.size();
             Json out = Json::array();
             for (size_t i = 0; i < plays.size(); ++i) {
                 if (first + i < *seen)
                     continue;
                 const PlayRecord& p = plays[i];
                 out.push_back({{"clip", p.clip},
                                {"volume", ShortestDecimal(p.volume)},
                                {"channel", p.kind == ChannelKind::Music ? "music" : "effect"},
                                {"frame", p.frame}});
             }
             *seen = audio.playsRecorded();
             a.out() << out.dump() << "\n";
         }});
}

}  // namespace eng
