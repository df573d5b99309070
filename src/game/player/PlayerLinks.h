#pragma once
// The registry entries the player controller calls into. Each reads unset outside a full game
// scene (tests build only parts of it), and callers skip what is missing.
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/hook/GrapplingHook.h"

namespace game::player_links {

inline GameManager* Manager() {
    Linker* registry = Linker::Instance.get();
    return registry ? registry->gameManager.get() : nullptr;
}

inline GrapplingHook* Hook() {
    Linker* registry = Linker::Instance.get();
    return registry ? registry->grapplingHook.get() : nullptr;
}

inline CameraFollow* Follow() {
    Linker* registry = Linker::Instance.get();
    return registry ? registry->cameraFollow.get() : nullptr;
}

}  // namespace game::player_links
