#pragma once
// The primary pointer (touch or left mouse button), every finger on the screen and, on the
// desktop, the keyboard and any connected gamepads (merged: any pad acts). The backend writes it
// once per frame, before anything else runs.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Gamepad.h"

namespace eng {

class Input final {
  public:
    // Pointer, in screen pixels from the bottom-left corner.
    bool pointerDown = false;  // pressed this frame
    bool pointerUp = false;    // released this frame
    bool pointerHeld = false;  // held now
    Vec2 pointerPosition;
    // The mouse wheel's turn this frame (a touchpad's two-finger scroll too), in notches: x to the
    // right, y away from the player; a touchpad's come in fractions.
    Vec2 wheel;

    // One finger: down now, or lifted this frame. The first finger down also drives the pointer
    // until it lifts (`primary`), so what reads the pointer sees one touch as before.
    struct Touch {
        long long id = 0;
        Vec2 position;          // screen pixels from the bottom-left corner
        bool pressed = false;   // came down this frame
        bool moved = false;     // moved this frame
        bool released = false;  // lifted this frame; gone at the next
        bool primary = false;
    };
    // In the order they came down.
    const std::vector<Touch>& touches() const { return touches_; }
    // The finger with this id that is down now, if any.
    const Touch* HeldTouch(long long id) const {
        for (const Touch& t : touches_)
            if (t.id == id && !t.released)
                return &t;
        return nullptr;
    }

    // The window lost the player's attention (focus went elsewhere, or it was minimised) or got it
    // back, this frame.
    bool focusLost = false;
    bool focusGained = false;

    bool GetMouseButtonDown() const { return pointerDown; }
    bool KeyPressed(const std::string& name) const { return pressed_.count(name) > 0; }
    bool KeyHeld(const std::string& name) const { return held_.count(name) > 0; }
    // Every key pressed this frame, by name (a key being chosen for an action takes any).
    const std::set<std::string>& pressedKeys() const { return pressed_; }

    // Gamepads: a button pressed this frame on any pad, held on any pad now.
    bool PadPressed(PadButton b) const { return padPressed_[Index(b)]; }
    bool PadHeld(PadButton b) const { return padHolds_[Index(b)] > 0; }
    // The left stick, each axis -1..1 (y up), of the pad pushed furthest.
    Vec2 padStick;
    int padsConnected = 0;
    // The last key or pad button pressed was a pad's: captions name the pad's buttons.
    bool padUsedLast = false;

    // Backend side.
    // Text typed this frame (UTF-8), for focused input fields.
    const std::string& typedText() const { return typed_; }
    void TypeText(const std::string& utf8) { typed_ += utf8; }

    void BeginFrame() {
        pointerDown = pointerUp = false;
        wheel = {};
        focusLost = focusGained = false;
        pressed_.clear();
        typed_.clear();
        padPressed_.fill(false);
        std::erase_if(touches_, [](const Touch& t) { return t.released; });
        for (Touch& t : touches_)
            t.pressed = t.moved = false;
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
    void TurnWheel(Vec2 notches) { wheel = wheel + notches; }
    // Fingers by the platform's ids. A finger coming down while none drives the pointer takes it.
    void PressTouch(long long id, Vec2 at) {
        Touch* t = Held(id);
        if (!t) {
            // A finger lifted and down again within one frame is a new touch.
            t = &touches_.emplace_back();
            t->id = id;
            t->primary = !pointerFinger_;
            if (t->primary)
                pointerFinger_ = id;
        }
        t->position = at;
        t->pressed = true;
        if (t->primary)
            PressPointer(at);
    }
    void MoveTouch(long long id, Vec2 at) {
        Touch* t = Held(id);
        if (!t)
            return;
        t->position = at;
        t->moved = true;
        if (t->primary)
            MovePointer(at);
    }
    void ReleaseTouch(long long id, Vec2 at) {
        Touch* t = Held(id);
        if (!t)
            return;
        t->position = at;
        t->released = true;
        if (t->primary) {
            ReleasePointer(at);
            pointerFinger_.reset();
        }
    }
    void PressKey(const std::string& name) {
        pressed_.insert(name);
        held_.insert(name);
        padUsedLast = false;
    }
    void ReleaseKey(const std::string& name) { held_.erase(name); }
    // One pad's button; several pads holding the same button each release their own hold.
    void PressPad(PadButton b) {
        padPressed_[Index(b)] = true;
        ++padHolds_[Index(b)];
        padUsedLast = true;
    }
    void ReleasePad(PadButton b) {
        if (padHolds_[Index(b)] > 0)
            --padHolds_[Index(b)];
    }
    void SetPadStick(Vec2 stick) { padStick = stick; }
    // The interface took this press (it pressed the focused button): components do not see it.
    void ConsumePad(PadButton b) { padPressed_[Index(b)] = false; }
    void ConsumeKey(const std::string& name) { pressed_.erase(name); }
    void LoseFocus() {
        focusLost = true;
        // Keys and pad buttons released while another window has the focus never arrive here.
        held_.clear();
        padHolds_.fill(0);
        padStick = {};
    }
    void GainFocus() { focusGained = true; }

    // Everything the frame's input holds, once it is in: what a recording keeps and its replay
    // gives back, so that the replayed frame reads exactly what the recorded one read.
    struct State {
        bool pointerDown = false, pointerUp = false, pointerHeld = false;
        Vec2 pointerPosition, wheel;
        std::vector<Touch> touches;
        std::optional<long long> pointerFinger;
        bool focusLost = false, focusGained = false;
        std::set<std::string> pressed, held;
        std::array<bool, kPadButtonCount> padPressed{};
        std::array<int, kPadButtonCount> padHolds{};
        Vec2 padStick;
        int padsConnected = 0;
        bool padUsedLast = false;
        std::string typed;
    };
    State Save() const {
        return {pointerDown,    pointerUp, pointerHeld,   pointerPosition, wheel, touches_,
                pointerFinger_, focusLost, focusGained,   pressed_,        held_, padPressed_,
                padHolds_,      padStick,  padsConnected, padUsedLast,     typed_};
    }
    void Restore(const State& s) {
        pointerDown = s.pointerDown;
        pointerUp = s.pointerUp;
        pointerHeld = s.pointerHeld;
        pointerPosition = s.pointerPosition;
        wheel = s.wheel;
        touches_ = s.touches;
        pointerFinger_ = s.pointerFinger;
        focusLost = s.focusLost;
        focusGained = s.focusGained;
        pressed_ = s.pressed;
        held_ = s.held;
        padPressed_ = s.padPressed;
        padHolds_ = s.padHolds;
        padStick = s.padStick;
        padsConnected = s.padsConnected;
        padUsedLast = s.padUsedLast;
        typed_ = s.typed;
    }

  private:
    static size_t Index(PadButton b) { return static_cast<size_t>(b); }
    Touch* Held(long long id) {
        for (Touch& t : touches_)
            if (t.id == id && !t.released)
                return &t;
        return nullptr;
    }

    std::set<std::string> pressed_, held_;
    std::array<bool, kPadButtonCount> padPressed_{};
    std::array<int, kPadButtonCount> padHolds_{};
    std::string typed_;
    std::vector<Touch> touches_;
    std::optional<long long> pointerFinger_;  // the finger driving the pointer
};

}  // namespace eng
