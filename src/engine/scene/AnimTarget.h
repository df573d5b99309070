#pragma once
// The numbers an Animator can drive on an object, and the components that take some of them
// themselves. For each channel the Animator asks the object's components in order; the first that
// takes it reads and writes it. Position, rotation and scale fall back to the Transform; colour
// and visibility have no fallback (they read as 1 and are not written).
//   SpriteRenderer and the UI's graphics (images, labels): the colour channels of their `color`,
//     and Visible as their enabled flag.
//   RectTransform: the position channels, through its anchored position, since a UI element's
//     layout rewrites its Transform's local position.
// The render layer cannot know the UI, so the UI joins in through this interface.
#include "engine/core/Math.h"

namespace eng {

class Component;

enum class AnimChannel {
    PositionX,  // local position
    PositionY,
    Rotation,  // local angle about z, degrees
    ScaleX,    // local scale
    ScaleY,
    Red,  // colour of what the object draws
    Green,
    Blue,
    Alpha,
    Visible,  // what the object draws is enabled while the value is 0.5 or more
};

class AnimTarget {
  public:
    virtual ~AnimTarget() = default;
    // False when this component does not take `channel`; `value` is then left alone.
    virtual bool ReadChannel(AnimChannel channel, float& value) const = 0;
    virtual bool WriteChannel(AnimChannel channel, float value) = 0;
};

// The colour and visibility channels of a component that draws in `color`, for the drawing
// components to share.
bool ReadDrawnChannel(AnimChannel channel, const Color& color, const Component& drawn,
                      float& value);
bool WriteDrawnChannel(AnimChannel channel, float value, Color& color, Component& drawn);

}  // namespace eng
