/*
 * Edits and draws a single line of UTF-8 text. Typing and Backspace both go through SetText, which
 * applies the limit, stores the text and then tells the listeners. Focus is not stored here: it is
 * worked out from the UI system's selection whenever it is asked for. Paint uses it to decide on
 * the caret.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// A blink period as text editors use: half a second on, half off.
constexpr double kCaretBlink = 1.06;

}  // namespace

void InputField::SetText(std::string value) {
    if (characterLimit > 0 && Utf8Length(value) > static_cast<size_t>(characterLimit))
        value.resize(Utf8PrefixBytes(value, static_cast<size_t>(characterLimit)));
    // Compared after the cut: with a limit of 5, setting "abcdef" over "abcde" notifies nobody.
    if (value == text_)
        return;
    text_ = std::move(value);
    // A copy, because a nested SetText would replace the string the remaining listeners are
    // reading.
    const std::string current = text_;  // listeners may change the field
    onValueChanged.Invoke(current);
}

bool InputField::AppendText(std::string_view utf8) {
    bool changed = false;
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = Utf8CharBytes(utf8, i);
        const std::string_view ch = utf8.substr(i, n);
        i += n;
        // Control characters take one byte in UTF-8; the cast stops a signed char from making high
        // bytes look negative.
        if (n == 1 && (static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7f))
            continue;
        // Measured again for each character, since a listener may have shortened the text and made
        // room for a later one.
        if (characterLimit > 0 && Utf8Length(text_) >= static_cast<size_t>(characterLimit))
            continue;
        SetText(text_ + std::string(ch));
        changed = true;
    }
    return changed;
}

bool InputField::Backspace() {
    if (text_.empty())
        return false;
    // Cuts at the start of the last character, so a multi-byte one goes whole.
    SetText(text_.substr(0, Utf8LastCharStart(text_)));
    return true;
}

bool InputField::isFocused() const {
    const UiSystem* ui = scene().FindSystem<UiSystem>();
    return ui && ui->currentSelectedGameObject() == &gameObject() && IsInteractable() &&
           gameObject().activeInHierarchy();
}

void InputField::Paint(Painter& painter, const UiPaint& paint) const {
    // Text that outgrows the field stays inside it.
    const std::optional<Rect> area = paint.clip ? Intersect(paint.rect, *paint.clip) : paint.rect;
    // Leaves before the painter's clip is touched, so there is nothing to restore.
    if (!area)
        return;
    ClipPainter(painter, area);
    const float inset = padding * paint.pixelsPerUnit;
    // At 1.5 pixels per unit, padding 16 takes 24 pixels from each side: a 300 pixel rect leaves
    // 252 for text.
    const Rect box{paint.rect.x + inset, paint.rect.y, std::max(0.0f, paint.rect.w - inset * 2),
                   paint.rect.h};
    TextStyle style;
    style.size = fontSize * paint.pixelsPerUnit;
    style.align = alignment;
    const bool empty = text_.empty();
    Color c = empty ? placeholderColor : textColor;
    c.a *= paint.alpha;
    style.color = c;
    const std::string& shown = empty ? placeholder : text_;
    if (!shown.empty() && c.a > 0)
        painter.DrawText(shown, box, style);

    if (isFocused() && std::fmod(paint.time, kCaretBlink) < kCaretBlink / 2) {
        const float textWidth = empty ? 0 : painter.MeasureText(text_, style).x;
        float x = box.x + textWidth;
        // Centred text ends half its width past the middle: 80 wide in a box of 200, the caret
        // stands at 140.
        if (alignment == TextAlign::Center)
            x = box.x + (box.w + textWidth) * 0.5f;
        else if (alignment == TextAlign::Right)
            x = box.x + box.w;
        Color caret = caretColor;
        caret.a *= paint.alpha;
        const float caretW = std::max(1.0f, 2 * paint.pixelsPerUnit);
        painter.FillRect({x, box.y + (box.h - style.size) * 0.5f, caretW, style.size}, caret);
    }
    // Puts back the clip the caller had set, for whatever is drawn next.
    ClipPainter(painter, paint.clip);
}

void InputField::Describe(Schema<InputField>& s) {
    Selectable::Describe(s);
    s.Field("text", &InputField::text_);
    s.Field("placeholder", &InputField::placeholder);
    s.Field("characterLimit", &InputField::characterLimit);
    s.Derived("isFocused", &InputField::isFocused);
    s.Derived("onValueChanged",
              [](const InputField& f) { return f.onValueChanged.listenerCount(); });
    s.Derived("onSubmit", [](const InputField& f) { return f.onSubmit.listenerCount(); });
}

}  // namespace eng
