#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameSettings.h"
#include "game/scenes/Scenes.h"

namespace game {

// A scene's index is its place in this list: the order of kLoadingSceneIndex and kGameSceneIndex.
void AddScenes(eng::SceneManager& scenes) {
    scenes.Add("Loading", BuildLoadingScene);
    scenes.Add("Game", BuildGameScene);
}

void DeclareSettings(eng::Settings& settings) {
    settings::Declare(settings);
}

eng::GameDefinition Definition() {
    eng::GameDefinition d;
    d.declareSettings = DeclareSettings;
    d.addScenes = AddScenes;
    return d;
}

}  // namespace game
