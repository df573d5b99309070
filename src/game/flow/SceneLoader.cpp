/*
 * Start launches a coroutine that suspends for the delay and then requests the game scene, so the
 * wait itself holds up no frame.
 */
#include "game/flow/SceneLoader.h"

#include "engine/platform/Services.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneIndices.h"

namespace game {

void SceneLoader::Start() {
    StartRoutine(LoadSceneWithDelay(), "LoadSceneWithDelay");
}

eng::Routine SceneLoader::LoadSceneWithDelay() {
    co_await eng::WaitSeconds(kDelaySeconds);
    services().sceneManager->LoadScene(kGameSceneIndex);
}

}  // namespace game
