#pragma once
// A one-line text field. A press selects it and so focuses it; while focused it takes the
// keyboard (typed text, Backspace, and Enter, which submits it). Every character that lands is its
// own change: one `onValueChanged` call each, with the whole text. An Image on the same object is
// its background and catches the touches.
#include <string>
#include <string_view>

#include "engine/render/Painter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class InputField final : public Selectable {
    QUILL_COMPONENT(InputField)
  public:
    std::string placeholder;  // shown, dimmed, while the text is empty
    int characterLimit = 0;   // characters (not bytes); 0 = no limit
    float fontSize = 40;      // canvas units
    TextAlign alignment = TextAlign::Left;
    Color textColor = Color::Black();
    Color placeholderColor{0.2f, 0.2f, 0.2f, 0.5f};
    Color caretColor = Color::Black();
    float padding = 16;  // canvas units between the rect's sides and the text

    UiEvent<const std::string&> onValueChanged;
    // Enter (or the keypad's) while focused, with the text as it stands.
    UiEvent<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    // Cut to the limit; notifies when the text changes. A listener may set the text again (a
    // filter removing what it does not allow): that is a change of its own.
    void SetText(std::string value);
    // Adds characters one by one, each a change; those beyond the limit and control characters
    // are dropped. True when something changed.
    bool AppendText(std::string_view utf8);
    // Removes the last character; true when there was one.
    bool Backspace();
    bool isFocused() const;

    void Paint(Painter& painter, const UiPaint& paint) const;
    static void Describe(Schema<InputField>& s);

  private:
    std::string text_;
};

}  // namespace eng
