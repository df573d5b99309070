#pragma once
// The picture the desktop shows for the game's window (title bar, task switcher), drawn in code.
#include "engine/render/Sprite.h"

namespace game::art {

// The grappling hook in steel on a night-sky disc under a moon, in a gold ring: the menu logo's
// emblem. Square, transparent outside the ring.
eng::Sprite WindowIcon();
// The same picture at `size` x `size` pixels: the icons of menus, launchers and installed pages.
eng::Sprite Icon(int size);

}  // namespace game::art
