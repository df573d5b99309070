#pragma once
// The menu's gem offer: a button with a gem bubble, usable once every ten minutes. Pressing it
// shows an ad for 500 gems and starts the countdown, which the progress record carries across
// loads and while the app is closed; while it runs, the offer shows the time left as m:ss.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/persistence/DateTime.h"

namespace eng {
class Animator;
class Button;
class Image;
class Text;
}  // namespace eng

namespace game {

class AdsGemEarnManagement final : public eng::Component {
    QUILL_COMPONENT(AdsGemEarnManagement)

    static constexpr float kStepSeconds = 10;

    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Button> gemEarnButton;
    eng::Ref<eng::Image> gemBubbleImage;
    float timer = 0;
    eng::Ref<eng::Text> countdownText;  // the time left, under the caption

    void Update() override;
    void ShowAdsForEarnGem();
    void StartTimer(float timeTypeOfSec);
    float ReturnRemainingTime() const { return timer; }
    void InitTimer(DateTime lastSavedTime, float _timer);

    static void Describe(eng::Schema<AdsGemEarnManagement>& s);

  private:
    eng::Routine CountDownTenMunite();

    double stepBegan_ = 0;  // game time at which the countdown's current step began
};

}  // namespace game
