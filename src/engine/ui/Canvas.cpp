/*
 * Fits a root canvas to the usable screen area. scaleFactor picks the pixels per canvas unit, size
 * divides the area by it, and ApplyLayout writes the area's centre and that scale to the
 * Transform, leaving a nested canvas alone. Attaching lays out first and then joins the scene's
 * UiSystem.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace eng {

float Canvas::scaleFactor() const {
    const Rect area = services().screen.UsableArea();
    // An empty area or reference would give a zero or undefined ratio, and size divides by this
    // result.
    if (area.w <= 0 || area.h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(area.w / referenceResolution.x, area.h / referenceResolution.y);
    const float logW = std::log2(area.w / referenceResolution.x);
    const float logH = std::log2(area.h / referenceResolution.y);
    // For a 1920x1080 reference and a 3840x1080 area the logs are 1 and 0; a match of 0.5 blends
    // them to 0.5, giving a scale of about 1.41.
    return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
    const Rect area = services().screen.UsableArea();
    const float s = scaleFactor();
    return {area.w / s, area.h / s};
}

bool Canvas::isRoot() const {
    const unsigned long long tree = gameObject().scene().treeVersion();
    // The parent walk is repeated only when the tree version has moved; rootTree_ starts at the
    // largest value so that the first call looks.
    if (rootTree_ != tree) {
        GameObject* parent = gameObject().parent();
        root_ = !parent || !parent->GetComponentInParent<Canvas>();
        rootTree_ = tree;
    }
    return root_;
}

void Canvas::ApplyLayout() {
    if (!isRoot())
        return;
    const Rect area = services().screen.UsableArea();
    const float s = scaleFactor();
    const Vec3 center{area.x + area.w * 0.5f, area.y + area.h * 0.5f, 0};
    // Written only when different, since each Transform setter advances the version that physics
    // compares.
    if (transform().position() != center)
        transform().SetPosition(center);
    if (transform().localScale() != Vec3{s, s, 1})
        transform().SetLocalScale({s, s, 1});
}

void Canvas::Attached() {
    ApplyLayout();
    scene().System<UiSystem>().AddCanvas(*this);
}

void Canvas::Detached() {
    if (auto* ui = scene().FindSystem<UiSystem>())
        ui->RemoveCanvas(*this);
}

void Canvas::Describe(Schema<Canvas>& s) {
    s.Field("referenceResolution", &Canvas::referenceResolution);
    s.Property(
        "screenMatchMode",
        [](const Canvas& c) {
            return std::string(c.screenMatchMode == ScreenMatchMode::Expand ? "Expand"
                                                                            : "MatchWidthOrHeight");
        },
        [](Canvas& c, const std::string& mode) {
            if (mode != "Expand" && mode != "MatchWidthOrHeight")
                throw FieldError("not Expand or MatchWidthOrHeight: " + mode);
            c.screenMatchMode =
                mode == "Expand" ? ScreenMatchMode::Expand : ScreenMatchMode::MatchWidthOrHeight;
        });
    s.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    s.Derived("scaleFactor", &Canvas::scaleFactor);
}

}  // namespace eng
