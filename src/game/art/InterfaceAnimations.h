#pragma once
// The animation controllers of the interface. Each animates the child objects named here, so the
// scene builds the objects to match.
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace game::art {

// On a menu ember: its "Glow" child swells and shrinks over `period` seconds.
std::shared_ptr<const eng::AnimatorController> EmberTwinkleAnimation(float period);

// On a gem pickup sparkle (a world sprite): pops, turns and fades in 0.6 s.
std::shared_ptr<const eng::AnimatorController> GemPickupAnimation();

// The game-over screen's panel, the child of the screen's object that its menu animation moves,
// and the panel's children, with where each rests relative to the panel's centre in canvas units.
// Each button's picture is on its own object, its caption on the child kLabel.
namespace game_over {
inline constexpr const char* kPanel = "Panel";
inline constexpr const char* kTitle = "Title";
inline constexpr const char* kContinue = "Continue";
inline constexpr const char* kContinueHint = "Hint";  // a second caption under the continue's
inline constexpr const char* kRestart = "Restart";
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kLabel = "Label";
inline constexpr const char* kResults = "Results";  // the run's distance, gems and a new best
inline constexpr eng::Vec2 kTitleAt{0, 225};
inline constexpr eng::Vec2 kContinueAt{0, -15};
inline constexpr eng::Vec2 kRestartAt{-255, -215};
inline constexpr eng::Vec2 kMenuAt{255, -215};
inline constexpr eng::Vec2 kResultsAt{0, -340};
}  // namespace game_over

// On the game-over screen, played while it fades in: the title drops into place, the buttons rise
// and fade in one after another and the results line under them fades in as they settle
// ("Enter"); then the restart button breathes ("Idle").
std::shared_ptr<const eng::AnimatorController> GameOverMenuAnimation();

// On the menu's gem offer while it is available: its child "Bubble" bobs and swells.
inline constexpr const char* kGemBubble = "Bubble";
inline constexpr eng::Vec2 kGemBubbleAt{70, 88};  // relative to the button's centre
std::shared_ptr<const eng::AnimatorController> GemBubbleAnimation();

// Children of the spent-gems element.
namespace gem_spend {
inline constexpr const char* kGem = "Gem";
inline constexpr const char* kMinus = "Minus";
inline constexpr eng::Vec2 kMinusAt{-50, 0};  // relative to the element's centre
inline constexpr int kShards = 3;
inline constexpr const char* kShardPrefix = "Shard";  // "Shard0" ...
}  // namespace gem_spend

// On the spent-gems element: "GemSpendAnim" knocks the gem, flashes it red and throws off shards
// beside a red minus sign; the default state "Idle" animates nothing.
std::shared_ptr<const eng::AnimatorController> GemSpendAnimation();

}  // namespace game::art
