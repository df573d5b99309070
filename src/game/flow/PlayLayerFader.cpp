/*
 * Mirrors the menu's fade onto the run's groups each frame, without state of its own: a menu at
 * alpha 0.3 gives them 0.7.
 */
#include "game/flow/PlayLayerFader.h"

#include "engine/ui/CanvasGroup.h"

namespace game {

void PlayLayerFader::LateUpdate() {
    if (!menu)
        return;
    // Input follows the menu's raycast flag, not its alpha, so the groups can take touches before
    // the fade ends.
    const bool menuGone = !menu->blocksRaycasts;
    for (auto& group : groups) {
        if (!group)
            continue;
        group->SetAlpha(1 - menu->alpha());
        group->interactable = menuGone;
        group->blocksRaycasts = menuGone;
    }
}

void PlayLayerFader::Describe(eng::Schema<PlayLayerFader>& s) {
    s.Field("menu", &PlayLayerFader::menu);
    s.Field("groups", &PlayLayerFader::groups);
}

}  // namespace game
