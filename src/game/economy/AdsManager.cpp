/*
 * Asks the advertising service for a rewarded ad and grants the reward once the ad has been
 * watched to the end. The kind of reward is not kept here: it is read from the player when the ad
 * finishes, so it has to be set before the request and left alone until then. BringAds relies on a
 * kind already set, while BringAdsForEarnGem sets its own.
 */
#include "game/economy/AdsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "engine/platform/Services.h"
#include "engine/scene/Schema.h"
#include "game/core/GameSettings.h"
#include "game/core/Linker.h"
#include "game/economy/AdsGemEarnManagement.h"
#include "game/flow/GameManager.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {
// The callers test the result for null before using it.
eng::Ads* Service(const eng::Services& services) {
    return services.Get<eng::Ads>();
}
}  // namespace

std::string AdsManager::GameId(const eng::Settings& settings) {
    const std::string id = settings.GetString(game::settings::kAdsGameId);
    // The lambda takes unsigned char because isdigit is undefined for negative values, which a
    // plain char can hold. "1234567" passes; "123456" and "12345a7" lead to the default.
    const bool digits = id.size() == 7 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
                            return std::isdigit(c) != 0;
                        });
    if (digits)
        return id;
    eng::LogLine("setting adsGameId is not seven digits (\"" + id + "\"), so " +
                 game::settings::kDefaultAdsGameId + " is used");
    return game::settings::kDefaultAdsGameId;
}

void AdsManager::Start() {
    if (eng::Ads* ads = Service(services()))
        ads->Initialize(GameId(services().settings), false);
}

void AdsManager::ShowRewardedVideo() {
    BringAds();
}

void AdsManager::ShowRewardedForGem() {
    BringAdsForEarnGem();
}

// False means that no ad was handed over, so no result will follow. The player is warned only when
// the service is absent or not ready; content that is not a showable ad is passed over silently.
bool AdsManager::ShowAd() {
    eng::Ads* ads = Service(services());
    if (!ads || !ads->IsReady(kPlacement)) {
        if (GameManager* manager = Linker::GetGameManager())
            manager->ShowWarningText(kNoAdWarning);
        return false;
    }
    const auto content = ads->PlacementContent(kPlacement);
    if (!eng::Ads::IsShowableAd(content))
        return false;
    // The ad may end after this component is gone, so the callback holds a Ref and tests it
    // instead of relying on a bare pointer.
    ads->Show(*content, [self = eng::Ref<AdsManager>(this)](eng::AdResult result) {
        if (self)
            self->AdFinished(result);
    });
    return true;
}

void AdsManager::BringAds() {
    ShowAd();
}

void AdsManager::BringAdsForEarnGem() {
    // The gem offer names its own reward: a wing, protection or continue ad that was not
    // watched to the end leaves its kind behind, which would turn this ad into that reward.
    if (CharacterController2D* player = Linker::GetCharacterController2D())
        player->SetRewardedNum(kGemReward);
    // The countdown starts when the ad is handed over, whatever its result turns out to be. If
    // none was shown, the offer stays open.
    if (!ShowAd())
        return;
    if (AdsGemEarnManagement* offer = Linker::GetAdsGemEarnManagement())
        offer->StartTimer(kGemCountdownSeconds);
}

void AdsManager::AdFinished(eng::AdResult result) {
    if (result != eng::AdResult::Finished)
        return;
    CharacterController2D* player = Linker::GetCharacterController2D();
    if (!player)
        return;
    switch (player->ReturnRewardedNum()) {
        case kGemReward:
            player->GrabSomeGem();
            break;
        case kWingReward:
            player->GrabWings();
            break;
        case kForceFieldReward:
            player->GrabForceField();
            break;
        case kContinueReward:
            // The continue is granted by the game manager, the other three rewards by the player.
            // A kind outside the four grants nothing.
            if (GameManager* manager = Linker::GetGameManager())
                manager->GrabContinueGame();
            break;
        default:
            break;
    }
}

bool AdsManager::adOnScreen() const {
    const eng::Ads* ads = Service(services());
    return ads && ads->OnScreen();
}

void AdsManager::Describe(eng::Schema<AdsManager>& s) {
    s.Derived("adOnScreen", &AdsManager::adOnScreen);
    s.Operation("ShowRewardedVideo", &AdsManager::ShowRewardedVideo);
    s.Operation("BringAds", &AdsManager::BringAds);
    s.Operation("ShowRewardedForGem", &AdsManager::ShowRewardedForGem);
    s.Operation("BringAdsForEarnGem", &AdsManager::BringAdsForEarnGem);
}

}  // namespace game
