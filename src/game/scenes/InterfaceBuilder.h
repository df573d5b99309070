#pragma once
// What the files that build the game scene's interface share: the scene, the interface's
// pictures and the GameManager whose scene-set fields they fill.
#include "engine/scene/Scene.h"
#include "game/art/InterfaceArt.h"

namespace eng {
class Button;
}

namespace game {

class GameManager;
class PauseMenu;
class SettingsMenu;
struct GameSceneRefs;

struct InterfaceBuilder {
    eng::Scene& scene;
    const art::InterfaceSprites& art;
    GameManager& gm;
};

// The menu's leaderboard panel, authored hidden, and the leaderboard client that the menu's
// Leaders button asks (InterfaceLeaderboard.cpp).
void BuildLeaderboardPanel(InterfaceBuilder& b, eng::GameObject& menu, eng::Button& leaders);

// The menu's store with its three pages and the upgrade manager of its upgrades page, authored
// hidden, opened by the menu's store button (InterfaceStore.cpp).
void BuildStorePanel(InterfaceBuilder& b, GameSceneRefs& refs, eng::GameObject& menu,
                     eng::Button& storeButton);

// The menu's hook-master panel, authored hidden, opened by its menu button
// (InterfaceHookMaster.cpp).
void BuildHookMasterPanel(InterfaceBuilder& b, eng::GameObject& menu, eng::Button& menuButton);

// The game-over screen under the canvas, authored hidden (InterfaceGameOver.cpp).
void BuildGameOver(InterfaceBuilder& b, eng::GameObject& canvas);

// The first-run hint over the player, under the canvas, authored hidden (InterfaceHint.cpp).
void BuildFirstRunHint(InterfaceBuilder& b, eng::GameObject& canvas);

// The pause screen under the canvas, authored hidden (InterfacePause.cpp), and its settings
// button, which the settings screen built after it (so drawn over it) opens.
struct PauseScreen {
    PauseMenu& menu;
    eng::Button& settingsButton;
};
PauseScreen BuildPauseScreen(InterfaceBuilder& b, eng::GameObject& canvas);

// The settings screen under the canvas, authored hidden, opened by the menu's settings button and
// the pause screen's (InterfaceSettings.cpp).
SettingsMenu& BuildSettingsScreen(InterfaceBuilder& b, eng::GameObject& canvas,
                                  eng::Button& menuButton, PauseScreen pause);

}  // namespace game
