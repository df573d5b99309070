/*
 * Names shared animator controllers by walking a scene's objects, and keeps two maps in step, name
 * to controller and controller to name, so that lookups work either way.
 */
#include "engine/anim/ControllerLibrary.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

ControllerLibrary& ControllerLibrary::Of(Services& services) {
    return services.GetOrProvide<ControllerLibrary>();
}

void ControllerLibrary::AddControllersOf(const Scene& scene) {
    scene.ForEachObject([this](GameObject& o) {
        for (const auto& c : o.components()) {
            const auto* animator = dynamic_cast<const Animator*>(c.get());
            if (!animator || !animator->controller() || names_.count(animator->controller().get()))
                continue;
            // A path already taken adds nothing to either map, so this controller stays unnamed
            // unless a later object playing it has a free path.
            if (byName_.emplace(o.Path(), animator->controller()).second)
                names_.emplace(animator->controller().get(), o.Path());
        }
    });
}

std::shared_ptr<const AnimatorController> ControllerLibrary::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::string ControllerLibrary::NameOf(const AnimatorController* controller) const {
    auto it = names_.find(controller);
    return it == names_.end() ? std::string() : it->second;
}

}  // namespace eng
