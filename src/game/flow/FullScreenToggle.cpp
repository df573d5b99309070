#include "game/flow/FullScreenToggle.h"

#include "engine/platform/Services.h"
#include "engine/scene/Operations.h"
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
    if (image && image->sprite.texture != shown.texture)
        image->sprite = shown;
}

void FullScreenToggle::Reflect(eng::FieldWriter& out) const {
    out.Add("image", image);
    out.AddJson("windowSprite", windowSprite.name);
    out.AddJson("fullScreenSprite", fullScreenSprite.name);
    out.Add("fullScreen", fullScreen);
}

void FullScreenToggle::Operations(eng::OperationTable& ops) {
    ops.Add("Toggle", [this](const eng::Args&) { Toggle(); });
}

}  // namespace game
