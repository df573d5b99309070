#include "game/economy/AdsManager.h"

#include "game/core/Linker.h"
#include "game/flow/GameManager.h"

namespace game {

void AdsManager::ShowRewardedVideo() {
    BringAds();
}

void AdsManager::BringAds() {
    // Without an ad ready the request stops here; the reward kind keeps its value.
    if (GameManager* manager = Linker::GetGameManager())
        manager->ShowWarningText(kNoAdWarning);
}

void AdsManager::Operations(eng::OperationTable& ops) {
    ops.Add("ShowRewardedVideo", [this](const eng::Args&) { ShowRewardedVideo(); });
    ops.Add("BringAds", [this](const eng::Args&) { BringAds(); });
}

}  // namespace game
