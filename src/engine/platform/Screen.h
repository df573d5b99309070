#pragma once
// The drawable screen in pixels and its safe area (the part not covered by notches or bars).
#include "engine/core/Math.h"

namespace eng {

struct Screen {
    int width = 1280;
    int height = 720;
    Rect safeArea{0, 0, 1280, 720};  // pixels, bottom-left origin
    bool safeAreaOverridden = false;

    // Where the game draws its view and lays out its interface: the safe area, cut to the screen
    // (the whole screen when nothing of it is left).
    Rect UsableArea() const {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        const float left = Clamp(safeArea.x, 0, w), right = Clamp(safeArea.x + safeArea.w, 0, w);
        const float bottom = Clamp(safeArea.y, 0, h), top = Clamp(safeArea.y + safeArea.h, 0, h);
        if (right <= left || top <= bottom)
            return Rect{0, 0, w, h};
        return Rect{left, bottom, right - left, top - bottom};
    }

    void Resize(int w, int h) {
        width = w;
        height = h;
        if (!safeAreaOverridden)
            safeArea = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
};

}  // namespace eng
