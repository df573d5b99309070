#pragma once
// The platform's rewarded-video advertising service, as the game sees it. A phone build puts an
// ad network behind it; the desktop has the local provider (LocalAds). Results reach the
// completion callback on the main thread, during a frame.
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/Services.h"

namespace eng {

enum class AdResult { Failed, Skipped, Finished };

const char* AdResultName(AdResult result);

// What a placement holds when it is asked for: the ad it would show.
struct AdContent {
    std::string placement;
    bool rewardedAd = false;  // a showable rewarded advertisement
};

class Ads : public Service {
  public:
    using Completion = std::function<void(AdResult)>;

    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual std::optional<AdContent> PlacementContent(const std::string& placement) const = 0;
    static bool IsShowableAd(const std::optional<AdContent>& content) {
        return content && content->rewardedAd;
    }
    // Shows the content over the game; `done` is called once, when it closes.
    virtual void Show(const AdContent& content, Completion done) = 0;
    virtual bool OnScreen() const = 0;
};

}  // namespace eng
