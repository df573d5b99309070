/*
 * Finds the unsaved-progress holder among the services, or adds one on first use, so later callers
 * share its record.
 */
#include "game/persistence/UnsavedProgress.h"

#include <memory>

namespace game {

UnsavedProgress& UnsavedProgress::In(eng::Services& services) {
    if (UnsavedProgress* held = services.Get<UnsavedProgress>())
        return *held;
    return services.Provide(std::make_unique<UnsavedProgress>());
}

}  // namespace game
