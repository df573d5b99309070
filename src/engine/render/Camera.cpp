/*
 * Turns the transform's position, orthographicSize and the aspect into the world rect in view, and
 * pixelRect into its place on the screen. Conversions between world and screen go through viewport
 * coordinates, so both directions share the same two steps. Attached and Detached enter and remove
 * the camera in the scene's RenderSystem, which is where Main gets its answer.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Services.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

float Camera::aspect() const {
    if (aspect_ > 0)
        return aspect_;
    const Screen& screen = services().screen;
    // A screen without height counts as square, which avoids a division by zero.
    return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                             : 1.0f;
}

void Camera::SetAspect(float value) {
    // Zero stands for following the screen, so a value of zero or less acts as ResetAspect.
    aspect_ = value > 0 ? value : 0;
}

void Camera::ResetAspect() {
    aspect_ = 0;
}

Rect Camera::pixelRect() const {
    // Fitted into the safe area, not the whole screen: no part of the world lies under a cut-out.
    const Rect area = services().screen.UsableArea();
    const float a = aspect();
    if (area.w <= 0 || area.h <= 0)
        return Rect{};
    // With an area of 2000 by 1000 and aspect 1.5, 2 exceeds 1.5: the view is 1500 wide with 250
    // left over on each side.
    if (area.w / area.h > a) {
        const float fitted = area.h * a;  // bars left and right
        return Rect{area.x + (area.w - fitted) * 0.5f, area.y, fitted, area.h};
    }
    const float fitted = area.w / a;  // bars above and below
    return Rect{area.x, area.y + (area.h - fitted) * 0.5f, area.w, fitted};
}

Rect Camera::ViewWorldRect() const {
    const Vec3 c = transform().position();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return Rect{c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

float Camera::PixelsPerUnit() const {
    // A view 720 pixels high at orthographicSize 5 gives 72; orthographicSize must not be zero
    // here.
    return pixelRect().h / (2 * orthographicSize);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 c = transform().position();
    const float viewH = 2 * orthographicSize, viewW = viewH * aspect();
    // At orthographicSize 5 and aspect 2 the view is 20 by 10, so a point 5 units right of the
    // camera lands at x 0.75.
    return {(world.x - c.x) / viewW + 0.5f, (world.y - c.y) / viewH + 0.5f, world.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec3 c = transform().position();
    const float viewH = 2 * orthographicSize, viewW = viewH * aspect();
    return {c.x + (viewport.x - 0.5f) * viewW, c.y + (viewport.y - 0.5f) * viewH, c.z + viewport.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.w, r.y + viewport.y * r.h, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const Rect r = pixelRect();
    // An empty view cannot be divided by; the answer is then its bottom-left corner, with z kept.
    if (r.w <= 0 || r.h <= 0)
        return {0, 0, screen.z};
    return {(screen.x - r.x) / r.w, (screen.y - r.y) / r.h, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Camera* Camera::Main(Scene& scene) {
    return scene.System<RenderSystem>().mainCamera();
}

void Camera::Describe(Schema<Camera>& s) {
    s.Field("orthographicSize", &Camera::orthographicSize);
    s.Derived("aspect", &Camera::aspect);
    s.Property(
        "position", [](const Camera& c) { return c.transform().position(); },
        [](Camera& c, Vec3 at) { c.transform().SetPosition(at); });
    s.Field("nearClipPlane", &Camera::nearClipPlane);
    s.Field("backgroundColor", &Camera::backgroundColor);
}

void Camera::Attached() {
    scene().System<RenderSystem>().AddCamera(*this);
}

void Camera::Detached() {
    // Without a render system there is no list to leave.
    if (auto* system = scene().FindSystem<RenderSystem>())
        system->RemoveCamera(*this);
}

}  // namespace eng
