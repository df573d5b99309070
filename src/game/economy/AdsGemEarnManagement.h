#pragma once
// The menu's gem offer: a button with a gem bubble, usable once every ten minutes. Pressing it
// shows an ad for 500 gems and starts the countdown, which the progress record carries across
// loads and while the app is closed.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/persistence/DateTime.h"

namespace eng {
class Animator;
class Button;
class Image;
}  // namespace eng

namespace game {

class AdsGemEarnManagement final : public eng::Component {
    QUILL_COMPONENT(AdsGemEarnManagement)

    static constexpr float kStepSeconds = 10;

    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Button> gemEarnButton;
    eng::Ref<eng::Image> gemBubbleImage;
    float timer = 0;

    void ShowAdsForEarnGem();
    void StartTimer(float timeTypeOfSec);
    float ReturnRemainingTime() const { return timer; }
    void InitTimer(DateTime lastSavedTime, float _timer);

    void Reflect(eng::FieldWriter& out) const override;
    void Operations(eng::OperationTable& ops) override;

  private:
    eng::Routine CountDownTenMunite();
};

}  // namespace game
