#pragma once
// Scenes by build index. A load replaces the whole current scene at the end of the frame; static
// values in game code survive it because nothing here touches them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Scene;
class Services;

class SceneManager final {
  public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Services& services);
    ~SceneManager();

    // Registers the scene that LoadScene(index) builds; index is its position in the list.
    void Add(std::string name, Builder builder);

    void LoadScene(int index);  // takes effect at the end of the frame
    void LoadNow(int index);    // for start-up and tests
    bool ApplyPendingLoad();    // true when a scene was replaced
    bool LoadPending() const { return pending_.has_value(); }
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // From outside the game (the window's close button, the system): the scene hears of it, then
    // the app quits.
    void CloseApplication();
    // The app goes to the background or comes back; the scene hears of each change once.
    void SetInBackground(bool background);
    bool InBackground() const { return inBackground_; }
    // Hears of each of the two above as it happens, before the scene does (a recording keeps
    // them): a close, or the background state it changed to.
    struct AppEvents {
        std::function<void()> closed;
        std::function<void(bool background)> background;
    };
    void Watch(AppEvents events) { watch_ = std::move(events); }

    Scene* Current() const { return current_.get(); }
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    // The index of the scene registered under `name`, in any letter case.
    std::optional<int> IndexOf(std::string_view name) const;

  private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    Services& services_;
    std::vector<Entry> scenes_;
    std::unique_ptr<Scene> current_;
    std::optional<int> pending_;
    bool quitRequested_ = false;
    bool inBackground_ = false;
    AppEvents watch_;
};

}  // namespace eng
