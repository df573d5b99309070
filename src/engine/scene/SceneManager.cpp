/*
 * Keeps a list of named scene builders and at most one live scene. LoadScene only records an index
 * in pending_; ApplyPendingLoad later destroys the live scene and builds the requested one, and
 * LoadNow does both at once. Close and background changes go to the watcher, then to the live
 * scene if there is one.
 */
#include "engine/scene/SceneManager.h"

#include <cctype>

#include <stdexcept>

#include "engine/platform/Services.h"
#include "engine/scene/Scene.h"

namespace eng {

SceneManager::SceneManager(Services& services) : services_(services) {
    services_.sceneManager = this;
}

SceneManager::~SceneManager() {
    // The scene is destroyed while services_.sceneManager still points here, so its teardown can
    // reach the manager.
    current_.reset();
    if (services_.sceneManager == this)
        services_.sceneManager = nullptr;
}

void SceneManager::Add(std::string name, Builder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
}

void SceneManager::LoadScene(int index) {
    if (index < 0 || index >= SceneCount())
        throw std::out_of_range("no scene with index " + std::to_string(index));
    // A second request before the load is applied replaces the first; a bad index throws above and
    // leaves the earlier request standing.
    pending_ = index;
}

std::optional<int> SceneManager::IndexOf(std::string_view name) const {
    auto lower = [](std::string_view text) {
        std::string out(text);
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    // With duplicate names the lowest index wins.
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (lower(scenes_[i].name) == lower(name))
            return static_cast<int>(i);
    return std::nullopt;
}

void SceneManager::LoadNow(int index) {
    LoadScene(index);
    ApplyPendingLoad();
}

void SceneManager::CloseApplication() {
    if (quitRequested_)
        return;
    if (watch_.closed)
        watch_.closed();
    if (current_)
        current_->BroadcastApplicationQuit();
    Quit();
}

void SceneManager::SetInBackground(bool background) {
    if (background == inBackground_)
        return;
    inBackground_ = background;
    if (watch_.background)
        watch_.background(background);
    if (current_)
        current_->BroadcastApplicationPause(background);
}

bool SceneManager::ApplyPendingLoad() {
    if (!pending_)
        return false;
    const int index = *pending_;
    // Cleared before building, so a LoadScene call made by the builder or by Build stays pending
    // for the next call.
    pending_.reset();
    current_.reset();  // the old scene is gone before the new one is built
    services_.time.sceneLoadTime = services_.time.time;
    current_ = std::make_unique<Scene>(services_, index, scenes_[static_cast<size_t>(index)].name);
    scenes_[static_cast<size_t>(index)].builder(*current_);
    current_->Build();
    return true;
}

}  // namespace eng
