#pragma once
// The one fixed step of the tests: the engine's physics step. Tests that step physics by hand, or
// run frames of exactly one physics step each, use it.
#include "engine/platform/Time.h"

namespace testing_support {

inline constexpr float kStep = eng::Time::kFixedStep;

}  // namespace testing_support
