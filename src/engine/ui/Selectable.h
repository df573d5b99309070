#pragma once
// Base of the elements a player presses and selects: buttons and text fields. Shows its state by
// tinting its target graphic (by default the Image on its object).
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace eng {

class UiSystem;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};  // the pointer is over it
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};      // pressed and the pointer still over it
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  // not interactable
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
const char* SelectionStateName(SelectionState state);

class Selectable : public Component {
  public:
    bool interactable = true;
    bool navigable = true;       // the pad's and the arrows' focus may come to it
    Ref<Graphic> targetGraphic;  // empty: the Image on this object
    ColorBlock colors;

    // Its own flag and enabled, and every UI group above lets it interact.
    bool IsInteractable() const;
    Graphic* target() const;
    SelectionState state() const { return state_; }
    Color StateColor() const;

    void Attached() override;
    void Detached() override;
    // The fields every control has, first in each control type's schema. A control without a
    // target graphic shows its own Image there.
    template <class T>
    static void Describe(Schema<T>& s) {
        s.Field("interactable", &Selectable::interactable);
        s.Field("navigable", &Selectable::navigable);
        s.Property(
            "targetGraphic",
            [](const Selectable& c) {
                Graphic* g = c.target();
                return g ? Ref<GameObject>(&g->gameObject()) : Ref<GameObject>();
            },
            [](Selectable& c, Ref<GameObject> o) {
                c.targetGraphic = o ? o->GetComponent<Graphic>() : nullptr;
            });
        s.Derived("state",
                  [](const Selectable& c) { return std::string(SelectionStateName(c.state_)); });
    }

  private:
    friend class UiSystem;
    SelectionState state_ = SelectionState::Normal;
    UiSystem* ui_ = nullptr;  // the scene's, which outlives every component
};

}  // namespace eng
