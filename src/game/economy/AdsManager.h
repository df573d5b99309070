#pragma once
// Rewarded advertisements through the platform's advertising service. A request sets the
// player's reward kind (`rewardedNum`) and shows an ad; an ad watched to the end grants what the
// kind names: 0 gems, 1 a wing charge, 2 a protection charge, 3 the continue.
#include <string>

#include "engine/platform/Ads.h"
#include "engine/scene/Component.h"

namespace game {

class AdsManager final : public eng::Component {
    QUILL_COMPONENT(AdsManager)

    static constexpr const char* kNoAdWarning = "Check internet connection!";
    static constexpr const char* kPlacement = "rewardedVideo";
    static constexpr float kGemCountdownSeconds = 600;

    enum RewardKind { kGemReward = 0, kWingReward = 1, kForceFieldReward = 2, kContinueReward = 3 };

    void Start() override;

    void ShowRewardedVideo();
    void BringAds();
    void ShowRewardedForGem();
    void BringAdsForEarnGem();
    void AdFinished(eng::AdResult result);

    // True while an ad is up over the game.
    bool adOnScreen() const;
    // The setting's identifier when it is seven decimal digits, else the default.
    static std::string GameId(const eng::Settings& settings);

    static void Describe(eng::Schema<AdsManager>& s);

  private:
    // The three steps of a request; true when the ad was handed to the service to show.
    bool ShowAd();
};

}  // namespace game
