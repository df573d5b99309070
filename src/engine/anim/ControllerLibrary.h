#pragma once
// The run's animator controllers by name (a Service), so that scene data can name the one an
// Animator plays. Controllers are built in code and shared; each built scene's are added under
// the path of the first object that plays it (AddControllersOf).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/platform/Services.h"

namespace eng {

class Scene;

class ControllerLibrary final : public Service {
  public:
    static ControllerLibrary& Of(Services& services);
    // Each controller an Animator of the scene plays, unless it has a name already; a name taken
    // by another controller stays with that one.
    void AddControllersOf(const Scene& scene);
    // Null when no controller has that name.
    std::shared_ptr<const AnimatorController> Find(std::string_view name) const;
    // Empty for a controller the library does not hold.
    std::string NameOf(const AnimatorController* controller) const;

  private:
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byName_;
    std::map<const AnimatorController*, std::string> names_;
};

}  // namespace eng
