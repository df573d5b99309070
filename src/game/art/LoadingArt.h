#pragma once
// The loading scene's pictures, drawn in code.
#include "engine/render/Sprite.h"

namespace game::art {

// Night sky with moon and hills, exactly one view (16:9, 10 world units high).
eng::Sprite LoadingBackground();
// The bobbing emblem: the title under a stone ceiling, an archer swinging on the hook's rope.
eng::Sprite LoadingPicture();

}  // namespace game::art
