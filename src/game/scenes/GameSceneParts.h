#pragma once
// The game scene is built in parts, each in its own file: first every part creates its objects
// (Build...), then every part sets the references that cross into other parts (Wire...). The parts
// meet through this struct; nothing is searched for at run time.
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace eng {
class Button;
class CanvasGroup;
class Camera;
class GameObject;
}  // namespace eng

namespace game {

class AdsGemEarnManagement;
class AdsManager;
class CameraFollow;
class CharacterController2D;
class DragonMovement;
class EnemyIndicatorController;
class GameManager;
class GemVfxController;
class GrapplingHook;
class Linker;
class SwingingHookController;
class SwordAttack;
class TileSpawner;
class UpgradeManager;
class WeaponPurchaseManager;

// Physics layers. The hook catches only on the terrain layer: the ceiling's tile sets (not traps).
inline constexpr int kTerrainLayer = 8;
inline constexpr int kPlayerLayer = 9;

struct GameSceneRefs {
    eng::Scene& scene;

    // Registry and camera.
    Linker* linker = nullptr;
    eng::GameObject* cameraObject = nullptr;
    eng::Camera* camera = nullptr;
    CameraFollow* cameraFollow = nullptr;

    // World: ceiling, background, start layout.
    TileSpawner* tileSpawner = nullptr;
    eng::GameObject* startLayout = nullptr;  // ObjectPositionInitializer's object
    // The start layout's children, placed with it relative to the view: child 0 is where the
    // starting platform stands (parent it there), child 1 the player's start.
    eng::GameObject* platformSpot = nullptr;
    eng::GameObject* playerStart = nullptr;
    eng::GameObject* parallaxBg = nullptr;
    eng::GameObject* indicatorsParent = nullptr;  // travels with the camera
    EnemyIndicatorController* enemyIndicatorController = nullptr;

    // Player and hook.
    eng::GameObject* player = nullptr;
    CharacterController2D* characterController2D = nullptr;
    GrapplingHook* grapplingHook = nullptr;
    SwingingHookController* hookController = nullptr;
    eng::GameObject* airPlatform = nullptr;  // hidden; a continue places it under the player
    DragonMovement* dragon = nullptr;        // the player's hidden child of the dragon flight
    SwordAttack* swordAttack = nullptr;      // on the sword holder, a child of the player

    // Interface.
    eng::GameObject* canvas = nullptr;
    GameManager* gameManager = nullptr;
    GemVfxController* gemVfxController = nullptr;  // the spent-gems effect by the gem count
    AdsManager* adsManager = nullptr;
    UpgradeManager* upgradeManager = nullptr;                // on the store's upgrades page
    WeaponPurchaseManager* weaponPurchaseManager = nullptr;  // on the store's weapons page
    AdsGemEarnManagement* adsGemEarnManagement = nullptr;
    // The run's skill buttons, each with an EventTrigger for the player's pointer-down entries;
    // authored locked (not interactable, image not catching touches).
    eng::Button* wingButton = nullptr;
    eng::Button* shieldButton = nullptr;
    eng::Button* forceFieldButton = nullptr;
    // The touch controls (an EventTrigger each): jump bottom-left, hook bottom-right.
    eng::GameObject* jumpControl = nullptr;
    eng::GameObject* hookControl = nullptr;
    // The bow's attack button (GameManager's attack button group is on its object).
    eng::Button* bowAttackButton = nullptr;
    // The sword's attack button and its UI group, hidden until a sword is equipped.
    eng::Button* swordAttackButton = nullptr;
    eng::CanvasGroup* swordAttackButtonCanvas = nullptr;
};

// Camera, start layout, ceiling and background, and with them (BuildHazards) the gems, the
// quiver, the flying hazards and the edge indicators.
void BuildWorld(GameSceneRefs& refs);
void WireWorld(GameSceneRefs& refs);
void BuildHazards(GameSceneRefs& refs);
// A hazard's tracing marker, hidden, as its first child: shown while enemy tracing is owned.
eng::GameObject& AddTracingMarker(eng::GameObject& hazard, const eng::Sprite& marker, int order);
// The player, its hook, platforms and effects.
void BuildPlayer(GameSceneRefs& refs);
void WirePlayer(GameSceneRefs& refs);
// The best run's ghost and the banner at its distance.
void BuildGhost(GameSceneRefs& refs);
// The canvas: menu, HUD, controls, panels; the GameManager and its audio channels.
void BuildInterface(GameSceneRefs& refs);
void WireInterface(GameSceneRefs& refs);

}  // namespace game
