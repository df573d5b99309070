// The best run's ghost: the see-through archer that runs the best run's path, and the banner at
// its distance, both hidden until a best run is kept.
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/art/GhostArt.h"
#include "game/player/Ghost.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/SceneBuild.h"

namespace game {

namespace {
// Behind the archer (30) and its platforms (10), over the hazards; the banner behind the ceiling,
// over the hills (-90).
constexpr int kSortGhost = 9;
constexpr int kSortMarker = -50;
// See-through: the player must always tell itself from its ghost.
constexpr float kGhostAlpha = 0.55f;
constexpr float kMarkerAlpha = 0.7f;
}  // namespace

void BuildGhost(GameSceneRefs& refs) {
    eng::Scene& scene = refs.scene;
    eng::Assets& assets = eng::Assets::Of(scene.services());
    eng::GameObject& object = scene.CreateObject("Ghost");
    auto& ghost = object.AddComponent<Ghost>();
    eng::SpriteRenderer& picture =
        AddSprite(object, assets.SpriteOnce("ghost", art::GhostSprite), kSortGhost);
    picture.color.a = kGhostAlpha;
    picture.SetEnabled(false);
    ghost.ghostSprite = &picture;

    eng::GameObject& marker = scene.CreateObject("GhostMarker");
    AddSprite(marker, assets.SpriteOnce("ghost-marker", art::GhostMarkerSprite), kSortMarker)
        .color.a = kMarkerAlpha;
    marker.SetActive(false);
    ghost.marker = &marker;
    if (refs.cameraObject && refs.camera)
        ghost.markerBottom =
            refs.cameraObject->transform().position().y - refs.camera->orthographicSize;
}

}  // namespace game
