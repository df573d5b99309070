#pragma once
// The primary pointer (touch or left mouse button) and, on the desktop, the keyboard.
// The backend writes it once per frame, before anything else runs.
#include <set>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class Input final {
  public:
    // Pointer, in screen pixels from the bottom-left corner.
    bool pointerDown = false;  // pressed this frame
    bool pointerUp = false;    // released this frame
    bool pointerHeld = false;  // held now
    Vec2 pointerPosition;

    // The window lost the player's attention (focus went elsewhere, or it was minimised) or got it
    // back, this frame.
    bool focusLost = false;
    bool focusGained = false;

    bool GetMouseButtonDown() const { return pointerDown; }
    bool KeyPressed(const std::string& name) const { return pressed_.count(name) > 0; }
    bool KeyHeld(const std::string& name) const { return held_.count(name) > 0; }

    // Backend side.
    // Text typed this frame (UTF-8), for focused input fields.
    const std::string& typedText() const { return typed_; }
    void TypeText(const std::string& utf8) { typed_ += utf8; }

    void BeginFrame() {
        pointerDown = pointerUp = false;
        focusLost = focusGained = false;
        pressed_.clear();
        typed_.clear();
    }
    void PressPointer(Vec2 at) {
        pointerDown = pointerHeld = true;
        pointerPosition = at;
    }
    void ReleasePointer(Vec2 at) {
        pointerUp = true;
        pointerHeld = false;
        pointerPosition = at;
    }
    void MovePointer(Vec2 at) { pointerPosition = at; }
    void PressKey(const std::string& name) {
        pressed_.insert(name);
        held_.insert(name);
    }
    void ReleaseKey(const std::string& name) { held_.erase(name); }
    void LoseFocus() {
        focusLost = true;
        // Keys released while another window has the focus never arrive here.
        held_.clear();
    }
    void GainFocus() { focusGained = true; }

  private:
    std::set<std::string> pressed_, held_;
    std::string typed_;
};

}  // namespace eng
