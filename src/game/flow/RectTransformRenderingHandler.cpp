/*
 * Places the card in the camera's viewport and passes its canvas group, with the verdict of
 * IsVisibleAt, to the manager. Awake finds both components, and Update does nothing while either
 * of them, the manager or the camera is missing.
 */
#include "game/flow/RectTransformRenderingHandler.h"

#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"

namespace game {

void RectTransformRenderingHandler::Awake() {
    rect = gameObject().GetComponent<eng::RectTransform>();
    canvasGroup = gameObject().GetComponent<eng::CanvasGroup>();
}

void RectTransformRenderingHandler::Update() {
    if (services().time.frameCount % kFrameStride != 0)
        return;
    GameManager* manager = Linker::GetGameManager();
    CameraFollow* camera = Linker::GetCameraFollow();
    if (!manager || !camera || !manager->ReturnRectChanged() || !rect || !canvasGroup)
        return;
    // A UI element's world position is in screen pixels.
    const eng::Vec3 viewport = camera->ReturnScreenToViewPortPos(rect->transform().position());
    // Only x counts: a card at 0.5 is shown, one at 0.1 or 0.9 is not, whatever its height.
    manager->SetCanvas(*canvasGroup, IsVisibleAt(viewport.x));
}

void RectTransformRenderingHandler::Describe(eng::Schema<RectTransformRenderingHandler>& s) {
    s.Field("rect", &RectTransformRenderingHandler::rect);
    s.Field("canvasGroup", &RectTransformRenderingHandler::canvasGroup);
}

}  // namespace game
