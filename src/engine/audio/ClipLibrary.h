#pragma once
// The run's sounds by name (a Service), so that scene data and automation can name a clip: whatever
// makes the clips adds them here.
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Services.h"

namespace eng {

class ClipLibrary final : public Service {
  public:
    static ClipLibrary& Of(Services& services);
    // Adding under a name already used replaces the earlier clip.
    void Add(const ClipRef& clip);
    // Null when no clip has that name.
    ClipRef Find(std::string_view name) const;

  private:
    std::map<std::string, ClipRef, std::less<>> clips_;
};

}  // namespace eng
