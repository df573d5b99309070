/*
 * Keeps clips in a map under their own names; adding a null clip does nothing, so stored entries
 * are never null.
 */
#include "engine/audio/ClipLibrary.h"

namespace eng {

ClipLibrary& ClipLibrary::Of(Services& services) {
    return services.GetOrProvide<ClipLibrary>();
}

void ClipLibrary::Add(const ClipRef& clip) {
    if (clip)
        clips_[clip->name()] = clip;
}

ClipRef ClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

}  // namespace eng
