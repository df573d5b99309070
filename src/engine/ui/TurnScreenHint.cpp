/*
 * Pauses the game and covers it with a picture while the screen is taller than wide. Update
 * follows two things separately: the pause, which depends on the screen's shape alone, and the
 * layer, which also needs a current scene to be drawn in.
 */
#include "engine/ui/TurnScreenHint.h"

#include <algorithm>

#include "engine/platform/Services.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace eng {

TurnScreenHint::~TurnScreenHint() {
    LeaveScene();
    if (showing_)
        services_.time.ReleasePause(this);
}

void TurnScreenHint::SetPicture(Sprite picture, Color backdrop) {
    picture_ = std::move(picture);
    backdrop_ = backdrop;
}

void TurnScreenHint::Update() {
    const bool upright = services_.screen.height > services_.screen.width;
    // Acts only on a change, so each hold of the pause is matched by one release.
    if (upright != showing_) {
        showing_ = upright;
        if (showing_)
            services_.time.HoldPause(this);
        else
            services_.time.ReleasePause(this);
    }
    Scene* current = services_.sceneManager ? services_.sceneManager->Current() : nullptr;
    const bool drawn = showing_ && current;
    // Leaves the old scene first, so the layer is never registered with two; that scene must still
    // exist here.
    if (drawnIn_ && (!drawn || drawnIn_ != current))
        LeaveScene();
    if (drawn && !drawnIn_) {
        current->System<RenderSystem>().AddLayer(*this);
        drawnIn_ = current;
    }
}

void TurnScreenHint::LeaveScene() {
    if (drawnIn_)
        drawnIn_->System<RenderSystem>().RemoveLayer(*this);
    drawnIn_ = nullptr;
}

void TurnScreenHint::Draw(Painter& painter) {
    if (!showing_)
        return;
    const float w = static_cast<float>(painter.width());
    const float h = static_cast<float>(painter.height());
    painter.FillRect({0, 0, w, h}, backdrop_);
    if (!picture_.texture)
        return;
    const Vec2 native{picture_.region.w, picture_.region.h};
    // On a 1000 x 2000 screen a 500 x 500 picture gets min(1.8, 3.2) = 1.8 and is drawn 900 x 900.
    const float fit = std::min(w * 0.9f / native.x, h * 0.8f / native.y);
    painter.DrawSprite(picture_, {w * 0.5f, h * 0.5f}, {native.x * fit, native.y * fit}, 0,
                       Color::White());
}

}  // namespace eng
