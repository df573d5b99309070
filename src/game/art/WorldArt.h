#pragma once
// The world's pictures, drawn in code: the ceiling's tile sets, the spiked trap, the spider on its
// thread, the night sky and the hills behind the play area. The shapes below are shared with the
// scene, which fits the colliders and anchors to what is drawn.
#include <array>

#include "engine/render/Sprite.h"
#include "game/data/TileSets.h"

namespace game::art {

// In the order of TileSets::kSizeNames, whose depths (data/tilesets.json) the pictures are drawn
// to.
enum class TileSize { Medium, Small, ExtraSmall };

// Six looks per size class, stone or wood as data/tilesets.json says.
inline constexpr int kTileVariants = TileSets::kVariants;
// A tile set's body, in world units around its position: kTileWidth wide, reaching kTileTop
// above it (out of the view) and TileDepth below it, where its underside and anchor are.
inline constexpr float kTileWidth = 0.95f;
inline constexpr float kTileTop = 1.1f;
float TileDepth(TileSize size);

eng::Sprite TileSetSprite(TileSize size, int variant);

// Hangs from its top edge: the sprite's pivot is the middle of the mounting plate.
eng::Sprite TrapSprite();
inline constexpr eng::Vec2 kTrapSpikesSize{0.62f, 0.4f};  // the deadly part, below the plate
inline constexpr float kTrapSpikesTop = -0.12f;
// The trap picture's layout in pixels, which its bloody copy on the game-over screen shares so the
// two match in size and pivot: the canvas, the mounting plate's depth and the three spikes.
struct TrapSpike {
    float left, width;
    float tip;  // below the top edge
};
struct TrapLayout {
    float pixelsPerUnit;
    int width, height;
    float plate;  // depth of the plate's underside below the top edge
    std::array<TrapSpike, 3> spikes;
};
TrapLayout TrapPictureLayout();

// The spider's body, centred on its position, and its thread, centred on its own position.
eng::Sprite SpiderSprite();
inline constexpr eng::Vec2 kSpiderBodySize{0.5f, 0.42f};
eng::Sprite SpiderThreadSprite(float length);
inline constexpr float kThreadWidth = 0.08f;

// The sky fills any view up to an aspect of 2.4; it travels with the camera.
eng::Sprite SkySprite();
// One background segment: hills and ruins over a transparent sky, kHillsWidth wide and one view
// high, its pivot at the middle of its left edge; copies laid end to end join seamlessly.
inline constexpr float kHillsWidth = 20.3f;
eng::Sprite HillsSprite();

}  // namespace game::art
