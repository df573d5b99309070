#pragma once
// Everything the platform offers a component, reached through its scene. One instance per run,
// owned by the frame loop; nothing here is global.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/platform/Dialogs.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Permissions.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Time.h"
#include "engine/platform/WindowMode.h"

namespace eng {

class SceneManager;

// Base of services that live in other engine modules (audio, web, ads, assets).
class Service {
  public:
    virtual ~Service() = default;
};

class Services final {
  public:
    Time time;
    Random random;
    Input input;
    Screen screen;
    Prefs prefs;
    Settings settings;
    Paths paths;
    Permissions permissions;
    Dialogs dialogs;
    WindowMode windowMode;
    SceneManager* sceneManager = nullptr;
    bool headless = true;

    template <class T>
    T* Get() const {
        auto it = extra_.find(typeid(T));
        return it == extra_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& Provide(std::unique_ptr<T> service) {
        T& ref = *service;
        extra_[typeid(T)] = std::move(service);
        return ref;
    }
    // The service of type T, default-constructed on first use: what a run builds once and keeps.
    template <class T>
    T& GetOrProvide() {
        if (T* existing = Get<T>())
            return *existing;
        return Provide(std::make_unique<T>());
    }

  private:
    std::unordered_map<std::type_index, std::unique_ptr<Service>> extra_;
};

}  // namespace eng
