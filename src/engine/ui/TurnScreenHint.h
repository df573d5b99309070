#pragma once
// A screen taller than it is wide (a phone held upright, a narrow window) cannot show the game's
// landscape view: the game's own picture asks the player to turn it, over the paused, silent game,
// for as long as the screen stays upright. Turned back, play goes on where it stood.
#include "engine/render/RenderLayer.h"
#include "engine/render/Sprite.h"

namespace eng {

class Scene;
class Services;

class TurnScreenHint final : public RenderLayer {
  public:
    static constexpr int kLayerOrder = 2'000'000;  // over every canvas and an advertisement

    explicit TurnScreenHint(Services& services) : services_(services) {}
    ~TurnScreenHint() override;
    TurnScreenHint(const TurnScreenHint&) = delete;
    TurnScreenHint& operator=(const TurnScreenHint&) = delete;

    // Drawn centred, as large as fits, over the game's backdrop colour.
    void SetPicture(Sprite picture, Color backdrop);
    // Once a frame, before the scene: shows or hides the hint for the screen as it is now.
    void Update();
    // Before the current scene goes: the hint moves to the next one.
    void LeaveScene();
    bool showing() const { return showing_; }

    int LayerOrder() const override { return kLayerOrder; }
    void Draw(Painter& painter) override;

  private:
    Services& services_;
    Sprite picture_;
    Color backdrop_ = Color::Black();
    bool showing_ = false;
    Scene* drawnIn_ = nullptr;
};

}  // namespace eng
