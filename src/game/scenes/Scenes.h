#pragma once
// The game's two scenes, built as data: index 0 the loading scene, index 1 the game scene.
#include "engine/app/CommandLine.h"
#include "game/core/SceneIndices.h"

namespace eng {
class Scene;
class SceneManager;
class Settings;
}  // namespace eng

namespace game {

void BuildLoadingScene(eng::Scene& scene);
void BuildGameScene(eng::Scene& scene);
void AddScenes(eng::SceneManager& scenes);
// Every setting the game reads, with its default.
void DeclareSettings(eng::Settings& settings);

// Everything the engine needs to run the game.
eng::GameDefinition Definition();

}  // namespace game
