#include "game/economy/AdsGemEarnManagement.h"

#include <chrono>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/platform/Services.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Linker.h"
#include "game/core/LocalClock.h"
#include "game/economy/AdsManager.h"
#include "game/flow/DisplayFormats.h"
#include "game/flow/GameManager.h"

namespace game {

namespace {
constexpr const char* kCountdownRoutine = "CountDownTenMunite";
constexpr eng::Color kLockedBubble{1, 0, 0, 1};
constexpr eng::Color kOpenBubble{0, 1, 0, 1};
}  // namespace

void AdsGemEarnManagement::Update() {
    if (!countdownText)
        return;
    // The offer opens at the end of the step that takes the timer to 0 or below.
    std::string shown;
    if (timer > 0) {
        const double steps = std::ceil(static_cast<double>(timer) / kStepSeconds);
        shown = FormatCountdown(steps * kStepSeconds - (services().time.time - stepBegan_));
    }
    if (countdownText->text != shown)
        countdownText->text = shown;
}

void AdsGemEarnManagement::ShowAdsForEarnGem() {
    if (GameManager* manager = Linker::GetGameManager())
        manager->PlaySfx(manager->clickSfx, 1);
    if (AdsManager* ads = Linker::GetAdsManager())
        ads->BringAdsForEarnGem();
}

void AdsGemEarnManagement::StartTimer(float timeTypeOfSec) {
    if (gemEarnButton)
        gemEarnButton->interactable = false;
    if (gemBubbleImage)
        gemBubbleImage->color = kLockedBubble;
    if (animator)
        animator->SetEnabled(false);
    timer = timeTypeOfSec;
    // One countdown at a time: a second would take its steps off the same timer.
    StopRoutines(kCountdownRoutine);
    StartRoutine(CountDownTenMunite(), kCountdownRoutine);
}

eng::Routine AdsGemEarnManagement::CountDownTenMunite() {
    while (timer > 0) {
        stepBegan_ = services().time.time;
        co_await eng::WaitSeconds(kStepSeconds);
        timer -= kStepSeconds;
    }
    // The offer opens on the menu only: behind the store or another panel it waits for the menu
    // to come back. The menu's elements keep their own group's flag through a run, so a run is
    // told apart by Play having been pressed; the next menu opens it from the save.
    co_await eng::WaitUntil([] {
        const GameManager* manager = Linker::GetGameManager();
        return manager && manager->ReturnPregameCanvasInteractable() && !manager->ReturnIsFirst();
    });
    if (gemEarnButton)
        gemEarnButton->interactable = true;
    if (gemBubbleImage)
        gemBubbleImage->color = kOpenBubble;
    if (animator)
        animator->SetEnabled(true);
}

void AdsGemEarnManagement::InitTimer(DateTime lastSavedTime, float _timer) {
    // Only a corrupt or foreign record holds a remaining time that is not a number or infinite;
    // it counts as no countdown rather than one that never ends.
    if (!std::isfinite(_timer))
        return;
    const DateTime now = LocalNow(services().time);
    const double elapsed = std::chrono::duration<double>(now - lastSavedTime).count();
    // A clock set back before the save makes the elapsed time negative, and the wait longer.
    if (elapsed < static_cast<double>(_timer))
        StartTimer(_timer - static_cast<float>(elapsed));
}

void AdsGemEarnManagement::Describe(eng::Schema<AdsGemEarnManagement>& s) {
    s.Field("animator", &AdsGemEarnManagement::animator);
    s.Field("gemEarnButton", &AdsGemEarnManagement::gemEarnButton);
    s.Field("gemBubbleImage", &AdsGemEarnManagement::gemBubbleImage);
    s.Field("timer", &AdsGemEarnManagement::timer);
    s.Field("countdownText", &AdsGemEarnManagement::countdownText);
    s.Operation("ShowAdsForEarnGem", &AdsGemEarnManagement::ShowAdsForEarnGem);
    s.Operation("StartTimer", &AdsGemEarnManagement::StartTimer);
    s.Operation("ReturnRemainingTime", &AdsGemEarnManagement::ReturnRemainingTime);
}

}  // namespace game
