/*
 * Turns fixed viewport points into world positions through CameraFollow and moves the start
 * layout, player, background and indicators there, once, in Awake. The conversion needs
 * CameraFollow's camera reference, so that must be set by then. Without a CameraFollow nothing is
 * moved.
 */
#include "game/camera/ObjectPositionInitializer.h"

#include "engine/scene/GameObject.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {
// The start layout sits on the view's left edge, 12 % of the view's height above its bottom.
constexpr eng::Vec3 kLayoutViewport{0, 0.12f, 0};
constexpr eng::Vec3 kLeftEdgeViewport{0, 0, 0};
constexpr eng::Vec3 kRightMiddleViewport{1, 0.5f, 0};
constexpr int kPlayerStartChild = 1;
}  // namespace

void ObjectPositionInitializer::Awake() {
    const CameraFollow* camera = Linker::GetCameraFollow();
    if (!camera)
        return;

    const eng::Vec3 v = camera->ReturnViewportToWorldPoint(kLayoutViewport);
    transform().SetPosition({v.x, v.y, 0});

    // Read only after this object has moved, because the marker is its child and moves along with
    // it. Taken earlier, the position would be that of the unadjusted layout.
    const eng::Vec3 p = transform().GetChild(kPlayerStartChild).position();
    if (CharacterController2D* player = Linker::GetCharacterController2D())
        player->SetPlayerPos({p.x, p.y, 0});

    if (parallaxBg) {
        eng::Transform& bg = parallaxBg->transform();
        eng::Vec3 position = bg.position();
        // Only x follows the view; the background keeps the height and depth the scene gave it.
        position.x = camera->ReturnViewportToWorldPoint(kLeftEdgeViewport).x;
        bg.SetPosition(position);
    }
    if (indicatorsParent)
        indicatorsParent->transform().SetPosition(
            camera->ReturnViewportToWorldPoint(kRightMiddleViewport));
}

void ObjectPositionInitializer::Describe(eng::Schema<ObjectPositionInitializer>& s) {
    s.Field("parallaxBg", &ObjectPositionInitializer::parallaxBg);
    s.Field("indicatorsParent", &ObjectPositionInitializer::indicatorsParent);
}

}  // namespace game
