/*
 * Maps the colour and visibility channels onto a drawing component's colour and enabled flag.
 * Reading and writing share one lookup, so they take the same channels and refuse the rest.
 */
#include "engine/scene/AnimTarget.h"

#include "engine/scene/Component.h"

namespace eng {

namespace {
// Null marks a channel that is not a colour, which both callers turn into false.
float* ColorPart(AnimChannel channel, Color& color) {
    switch (channel) {
        case AnimChannel::Red:
            return &color.r;
        case AnimChannel::Green:
            return &color.g;
        case AnimChannel::Blue:
            return &color.b;
        case AnimChannel::Alpha:
            return &color.a;
        default:
            return nullptr;
    }
}
}  // namespace

bool ReadDrawnChannel(AnimChannel channel, const Color& color, const Component& drawn,
                      float& value) {
    if (channel == AnimChannel::Visible) {
        value = drawn.enabled() ? 1.0f : 0.0f;
        return true;
    }
    Color copy = color;
    if (const float* part = ColorPart(channel, copy)) {
        value = *part;
        return true;
    }
    return false;
}

bool WriteDrawnChannel(AnimChannel channel, float value, Color& color, Component& drawn) {
    if (channel == AnimChannel::Visible) {
        // Writing 0.7 and then 0.9 notifies the scene at most once, since SetEnabled returns early
        // on an unchanged flag.
        drawn.SetEnabled(value >= 0.5f);
        return true;
    }
    if (float* part = ColorPart(channel, color)) {
        *part = value;
        return true;
    }
    return false;
}

}  // namespace eng
