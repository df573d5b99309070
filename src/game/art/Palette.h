/*
 * Names the colours as compile-time constants that drawing code passes straight to fills, strokes
 * and gradients. Several come as light and dark ends of one gradient, such as the night, stone,
 * gold and cloak pairs, so adjust both together. Translucent shades are made from copies with
 * another alpha.
 */
#pragma once
// The game's colours, shared by every piece of art so that screens read as one game.
#include "engine/core/Math.h"

namespace game::palette {

inline constexpr eng::Color kNightTop = eng::Color::Rgb(0x141a2e);
inline constexpr eng::Color kNightBottom = eng::Color::Rgb(0x3a2f4f);
inline constexpr eng::Color kMoon = eng::Color::Rgb(0xf4e9c8);
inline constexpr eng::Color kHillFar = eng::Color::Rgb(0x2a2542);
inline constexpr eng::Color kHillNear = eng::Color::Rgb(0x1c1930);
// Also shades the plain game-over title and its overlay, so a change here reaches beyond
// stonework.
inline constexpr eng::Color kStoneLight = eng::Color::Rgb(0x8a8598);
inline constexpr eng::Color kStoneDark = eng::Color::Rgb(0x4b465c);
inline constexpr eng::Color kStoneEdge = eng::Color::Rgb(0x2b2838);
inline constexpr eng::Color kGoldLight = eng::Color::Rgb(0xffe28a);
inline constexpr eng::Color kGoldDark = eng::Color::Rgb(0xc9871f);
inline constexpr eng::Color kRope = eng::Color::Rgb(0xc8a46a);
inline constexpr eng::Color kSteel = eng::Color::Rgb(0xd5dbe6);
inline constexpr eng::Color kCloak = eng::Color::Rgb(0x2f6b4f);
inline constexpr eng::Color kCloakDark = eng::Color::Rgb(0x1e4635);
inline constexpr eng::Color kSkin = eng::Color::Rgb(0xe8b98f);
inline constexpr eng::Color kLeather = eng::Color::Rgb(0x6b4327);
inline constexpr eng::Color kInk = eng::Color::Rgb(0x0d0b14);

}  // namespace game::palette
