#pragma once
// Small helpers that build the game scene's UI elements in a consistent style: anchored rects,
// images, labels with an outline, buttons that brighten under the pointer, UI groups.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace eng {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace eng

namespace game::ui {

// Points of the parent's rect, 0..1 from its bottom-left corner.
namespace anchor {
inline constexpr eng::Vec2 kCenter{0.5f, 0.5f};
inline constexpr eng::Vec2 kTop{0.5f, 1};
inline constexpr eng::Vec2 kBottom{0.5f, 0};
inline constexpr eng::Vec2 kTopLeft{0, 1};
inline constexpr eng::Vec2 kTopRight{1, 1};
inline constexpr eng::Vec2 kBottomLeft{0, 0};
inline constexpr eng::Vec2 kBottomRight{1, 0};
}  // namespace anchor

// An element of `size` canvas units whose centre sits `offset` away from a point of the parent.
eng::GameObject& Element(eng::Scene& scene, eng::GameObject& parent, std::string name, eng::Vec2 at,
                         eng::Vec2 offset, eng::Vec2 size);
// An element covering its parent.
eng::GameObject& Stretched(eng::Scene& scene, eng::GameObject& parent, std::string name);

eng::Image& AddImage(eng::GameObject& object, const eng::Sprite& sprite, bool catchesTouches);
// A label in white (or `color`) with a dark outline and shadow, readable on any background.
eng::Text& AddLabel(eng::GameObject& object, std::string text, float fontSize,
                    eng::Color color = eng::Color::White(),
                    eng::TextAlign align = eng::TextAlign::Center);
// A button on the object's image: a little dimmed at rest, full colour under the pointer, darker
// while pressed.
eng::Button& AddButton(eng::GameObject& object);
// A UI group, fully shown or fully hidden.
eng::CanvasGroup& AddGroup(eng::GameObject& object, bool shown);
// The label names the action's key or pad button, whichever was used last, in `format` ("{0}").
void CaptionBinding(eng::Text& label, const char* setting, std::string format = "{0}");
// Every button and field at or below `root` stays out of the pad's and the arrows' focus.
void KeepOutOfNavigation(eng::GameObject& root);

// A panel's close button ("Close"), in its top-right corner; its owner adds the listener.
eng::Button& CornerCloseButton(eng::Scene& scene, eng::GameObject& panel, eng::Vec2 panelSize,
                               const eng::Sprite& sprite);

// A plate button with a centred caption (the child "Label") and, when given, a hover glow drawn
// between the plate and the caption (the child "Hover", hidden until the pointer comes over it).
// Its owner adds the listener.
struct PlateParts {
    eng::Button& button;
    eng::Image* hover;
    eng::Text& label;
};
PlateParts PlateButton(eng::Scene& scene, eng::GameObject& parent, const char* name, eng::Vec2 at,
                       eng::Vec2 offset, eng::Vec2 size, const eng::Sprite& plate,
                       const char* caption, float fontSize, const eng::Sprite* hoverGlow = nullptr);

}  // namespace game::ui
