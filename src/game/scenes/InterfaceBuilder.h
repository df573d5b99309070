#pragma once
// What the files that build the game scene's interface share: the scene, the interface's
// pictures and the GameManager whose scene-set fields they fill.
#include "engine/scene/Scene.h"
#include "game/art/InterfaceArt.h"

namespace game {

class GameManager;

struct InterfaceBuilder {
    eng::Scene& scene;
    const art::InterfaceSprites& art;
    GameManager& gm;
};

// The game-over screen under the canvas, authored hidden (InterfaceGameOver.cpp).
void BuildGameOver(InterfaceBuilder& b, eng::GameObject& canvas);

}  // namespace game
