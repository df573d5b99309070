#pragma once
// The sixteen swords, drawn in code: each its own blade, guard, grip and pommel, coloured by its
// weapon look. A sword points along +x with the pivot on its grip, so the hand that holds it is
// the sprite's position; the weapons page shows the same picture on its cards.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/art/InterfaceArt.h"

namespace eng {
class Assets;
}

namespace game::art {

inline constexpr int kSwordCount = 16;

// The picture's size in pixels, which is also the size to show it at on a card.
inline constexpr PictureSize kSwordPictureSize{260, 76};
inline constexpr float kSwordPixelsPerUnit = 170;  // as the archer's, so the sword suits the hand
// Where the blade lies, in world units from the grip (the pivot): the collider covers it.
inline constexpr float kSwordBladeStart = 32 / kSwordPixelsPerUnit;
inline constexpr float kSwordBladeEnd = 216 / kSwordPixelsPerUnit;
inline constexpr float kSwordBladeHeight = 48 / kSwordPixelsPerUnit;

// Sword index 0..15 is weapon index 1..16; an index outside that range draws the first sword.
eng::Sprite SwordPicture(eng::Assets& assets, int swordIndex);

}  // namespace game::art
