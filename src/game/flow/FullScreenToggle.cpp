/*
 * Polls the platform's window mode on each update and mirrors it into a flag and the button's
 * picture. A click flips the mode and then runs the same sync, so clicking and polling share one
 * path.
 */
#include "game/flow/FullScreenToggle.h"

#include "engine/platform/Services.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"

namespace game {

void FullScreenToggle::Start() {
    Sync();
}

void FullScreenToggle::Update() {
    Sync();
}

void FullScreenToggle::Toggle() {
    services().windowMode.Toggle();
    if (GameManager* gm = Linker::GetGameManager())
        gm->PlayClickSfx();
    Sync();
}

void FullScreenToggle::Sync() {
    fullScreen = services().windowMode.fullscreen();
    const eng::Sprite& shown = fullScreen ? fullScreenSprite : windowSprite;
    // Each sprite needs a texture of its own: two cut from one texture would compare equal and the
    // picture would stay.
    if (image && image->sprite.texture != shown.texture)
        image->sprite = shown;
}

void FullScreenToggle::Describe(eng::Schema<FullScreenToggle>& s) {
    s.Field("image", &FullScreenToggle::image);
    s.Field("windowSprite", &FullScreenToggle::windowSprite);
    s.Field("fullScreenSprite", &FullScreenToggle::fullScreenSprite);
    s.Field("fullScreen", &FullScreenToggle::fullScreen);
    s.Operation("Toggle", &FullScreenToggle::Toggle);
}

}  // namespace game
