#pragma once
// Rewarded advertisements: the wing and protection offers and the continue ask here for an ad
// after setting the player's reward kind. No advertising service is linked into this build, so
// no placement ever has an ad ready and every request ends in the warning line.
#include "engine/scene/Component.h"

namespace game {

class AdsManager final : public eng::Component {
    QUILL_COMPONENT(AdsManager)

    static constexpr const char* kNoAdWarning = "Check internet connection!";

    void ShowRewardedVideo();
    void BringAds();

    void Operations(eng::OperationTable& ops) override;
};

}  // namespace game
