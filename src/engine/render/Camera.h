#pragma once
// The orthographic camera the world is seen through, and the one place where world, viewport
// (0..1 across the view, bottom-left origin) and screen (pixels, bottom-left origin) coordinates
// are converted. The camera looks along +z: a point's viewport z is its distance in front of it.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class Scene;

class Camera final : public Component {
    QUILL_COMPONENT(Camera)

    float orthographicSize = 5;  // half the view's height in world units
    Color backgroundColor = Color::Rgb(0x1d2433);
    float nearClipPlane = 0.3f;

    // Width over height of the view. Until set it follows the screen's proportions.
    float aspect() const;
    void SetAspect(float value);
    void ResetAspect();

    // Where the view lands on the screen: the largest rect of the camera's aspect that fits the
    // screen's safe area, centred in it; the rest is letterbox.
    Rect pixelRect() const;
    // The world rect the view covers (x, y: its bottom-left corner).
    Rect ViewWorldRect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    // The world point at viewport (x, y), z world units in front of the camera.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    // The scene's main camera: the first active and enabled camera to have joined the scene.
    static Camera* Main(Scene& scene);

    static void Describe(Schema<Camera>& s);
    void Attached() override;
    void Detached() override;

  private:
    float aspect_ = 0;  // 0: the screen's
};

}  // namespace eng
