/*
 * Builds UI elements in layers: a rect is created under its parent first, then components go on
 * that object, and the builders return what they made so that calls can nest. Colours and text
 * styling are set in the label and button builders, so a change there reaches the compound buttons
 * as well. Those are put together from the small builders and leave their listeners to the caller.
 */
#include "game/scenes/UiBuild.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/InterfaceArt.h"
#include "game/art/Palette.h"
#include "game/flow/BindingCaption.h"

namespace game::ui {

// Both anchors share one point, which makes the size delta the full size rather than a difference
// from the parent's. With `at` {0.5, 1}, offset {0, -50} and size {200, 100}, the element's top
// edge lies on the parent's.
eng::GameObject& Element(eng::Scene& scene, eng::GameObject& parent, std::string name, eng::Vec2 at,
                         eng::Vec2 offset, eng::Vec2 size) {
    eng::GameObject& object = scene.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<eng::RectTransform>();
    rect.SetAnchorMin(at);
    rect.SetAnchorMax(at);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return object;
}

// Anchors on opposite corners make the rect follow the parent's size; a size delta set afterwards
// is added to that size.
eng::GameObject& Stretched(eng::Scene& scene, eng::GameObject& parent, std::string name) {
    eng::GameObject& object = scene.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<eng::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return object;
}

eng::Image& AddImage(eng::GameObject& object, const eng::Sprite& sprite, bool catchesTouches) {
    auto& image = object.AddComponent<eng::Image>();
    image.sprite = sprite;
    image.raycastTarget = catchesTouches;
    return image;
}

eng::Text& AddLabel(eng::GameObject& object, std::string text, float fontSize, eng::Color color,
                    eng::TextAlign align) {
    auto& label = object.AddComponent<eng::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = align;
    label.bold = true;
    label.outlineColor = palette::kInk;
    label.shadowColor = eng::Color{0, 0, 0, 0.45f};
    // Scales with the text: at font size 50 the shadow drops 3 units.
    label.shadowOffset = {0, -fontSize * 0.06f};
    return label;
}

eng::Button& AddButton(eng::GameObject& object) {
    auto& button = object.AddComponent<eng::Button>();
    button.colors.normalColor = {0.9f, 0.9f, 0.9f, 1};
    button.colors.highlightedColor = {1, 1, 1, 1};
    button.colors.pressedColor = {0.7f, 0.7f, 0.7f, 1};
    button.colors.disabledColor = {0.55f, 0.55f, 0.6f, 0.6f};
    return button;
}

eng::CanvasGroup& AddGroup(eng::GameObject& object, bool shown) {
    auto& group = object.AddComponent<eng::CanvasGroup>();
    // The three settings change together, so a hidden group neither reacts nor blocks touches
    // meant for what lies beneath it.
    group.SetAlpha(shown ? 1 : 0);
    group.interactable = shown;
    group.blocksRaycasts = shown;
    return group;
}

void CaptionBinding(eng::Text& label, const char* setting, std::string format) {
    auto& caption = label.gameObject().AddComponent<BindingCaption>();
    caption.text = &label;
    caption.setting = setting;
    caption.format = std::move(format);
}

// Walks the tree depth first and covers just what exists at the time, so call it once the subtree
// is built.
void KeepOutOfNavigation(eng::GameObject& root) {
    for (auto& component : root.components())
        if (auto* selectable = dynamic_cast<eng::Selectable*>(component.get()))
            selectable->navigable = false;
    for (auto& child : root.children())
        KeepOutOfNavigation(*child);
}

eng::Button& CornerCloseButton(eng::Scene& scene, eng::GameObject& panel, eng::Vec2 panelSize,
                               const eng::Sprite& sprite) {
    constexpr float kInset = 50;  // from each edge to the button's centre
    // Measured from the panel's centre: a panel of 800 by 600 gives {350, 250}.
    const eng::Vec2 corner{panelSize.x * 0.5f - kInset, panelSize.y * 0.5f - kInset};
    eng::GameObject& close =
        Element(scene, panel, "Close", anchor::kCenter, corner, art::kCloseButtonSize);
    AddImage(close, sprite, true);
    return AddButton(close);
}

PlateParts PlateButton(eng::Scene& scene, eng::GameObject& parent, const char* name, eng::Vec2 at,
                       eng::Vec2 offset, eng::Vec2 size, const eng::Sprite& plate,
                       const char* caption, float fontSize, const eng::Sprite* hoverGlow) {
    eng::GameObject& object = Element(scene, parent, name, at, offset, size);
    AddImage(object, plate, true);
    eng::Button& button = AddButton(object);
    eng::Image* hover = nullptr;
    if (hoverGlow) {
        eng::GameObject& glow = Stretched(scene, object, "Hover");
        // Twice the margin, since the growth is shared by opposite sides: the glow sticks out by
        // one margin all round.
        glow.GetComponent<eng::RectTransform>()->SetSizeDelta(
            {2 * art::kHoverMargin, 2 * art::kHoverMargin});
        hover = &AddImage(glow, *hoverGlow, false);
        hover->SetEnabled(false);
    }
    // Created after the glow, so that the caption is drawn over it.
    eng::Text& label = AddLabel(Stretched(scene, object, "Label"), caption, fontSize);
    return {button, hover, label};
}

}  // namespace game::ui
