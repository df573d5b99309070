#pragma once
// The drawable screen in pixels and its safe area (the part not covered by notches or bars).
#include "engine/core/Math.h"

namespace eng {

struct Screen {
    int width = 1280;
    int height = 720;
    Rect safeArea{0, 0, 1280, 720};  // pixels, bottom-left origin
    bool safeAreaOverridden = false;

    void Resize(int w, int h) {
        width = w;
        height = h;
        if (!safeAreaOverridden)
            safeArea = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
};

}  // namespace eng
