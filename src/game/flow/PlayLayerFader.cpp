/*
 * Mirrors the menu's state onto the groups after each frame's updates: a menu alpha of 0.25 gives
 * them 0.75, while input waits for the menu's blocksRaycasts to turn false.
 */
#include "game/flow/PlayLayerFader.h"

#include "engine/ui/CanvasGroup.h"

namespace game {

void PlayLayerFader::LateUpdate() {
    if (!menu)
        return;
    const bool menuGone = !menu->blocksRaycasts;
    for (auto& group : groups) {
        if (!group)
            continue;
        group->SetAlpha(1 - menu->alpha());
        group->interactable = menuGone;
        group->blocksRaycasts = menuGone;
    }
}

void PlayLayerFader::Reflect(eng::FieldWriter& out) const {
    out.Add("menu", menu);
    out.Add("groups", groups);
}

}  // namespace game
