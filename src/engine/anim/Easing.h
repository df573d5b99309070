#pragma once
// Easing curves for tweens: each maps progress 0..1 through a segment to a blend 0..1.
namespace eng {

enum class Ease {
    Linear,
    InQuad,     // starts slow
    OutQuad,    // ends slow
    InOutQuad,  // slow at both ends
    InCubic,
    OutCubic,
    InOutSine,
    OutBack,  // overshoots a little, then settles: pops and bounces
    Hold,     // keeps the previous value until the key's time, then jumps
};

float Eased(Ease ease, float progress);

}  // namespace eng
