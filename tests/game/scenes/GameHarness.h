#pragma once
// The game in a test: a headless engine in a data directory of the test's own, on a chosen screen
// with a chosen seed, as at an app start (`GameManager.isFirst`, which outlives scenes and so
// tests, starts false).
//   GameHarness   the whole game, booted into its menu, a run, or the loading scene.
//   SceneHarness  its base, for the fixtures that build only a part of the game scene.
// Accessors fail the running test, naming what is missing, rather than dereference an empty
// reference.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameSettings.h"
#include "game/flow/GameManager.h"
#include "game/persistence/SaveLoad.h"
#include "game/player/CharacterController2D.h"
#include "game/scenes/SceneWiring.h"
#include "game/scenes/Scenes.h"
#include "support/FixedStep.h"
#include "support/TempDir.h"

namespace game_testing {

using testing_support::kStep;
// What gravity takes off the player's rise in one step (the player's gravity scale is 3).
inline constexpr float kGravityStep = 3 * 9.81f * kStep;

// Thrown (and reported by the test framework as the running test's failure) when a test reaches
// for something the scene does not hold.
class MissingInScene : public std::runtime_error {
  public:
    explicit MissingInScene(std::string_view what)
        : std::runtime_error(std::string(what) + " is missing from the scene") {}
};

template <class T>
T& Required(T* p, std::string_view what) {
    if (!p)
        throw MissingInScene(what);
    return *p;
}
template <class T>
T& Required(const eng::Ref<T>& ref, std::string_view what) {
    return Required(ref.get(), what);
}

// Drawn at all: active, and no UI group on it or above it hides it.
inline bool Drawn(const eng::GameObject& o) {
    if (!o.activeInHierarchy())
        return false;
    for (const eng::GameObject* cur = &o; cur; cur = cur->parent())
        if (const auto* group = cur->GetComponent<eng::CanvasGroup>(); group && group->alpha() <= 0)
            return false;
    return true;
}

struct Setup {
    unsigned seed = 11;
    int width = 1920;
    int height = 1080;
    std::optional<eng::Rect> safeArea;
    // The data directory; a fresh one when unset. Another harness's starts the app again on
    // that harness's files.
    std::shared_ptr<testing_support::TempDir> dir;

    Setup& Seed(unsigned s) {
        seed = s;
        return *this;
    }
    Setup& Screen(int w, int h) {
        width = w;
        height = h;
        return *this;
    }
    Setup& SafeArea(std::optional<eng::Rect> area) {
        safeArea = area;
        return *this;
    }
    Setup& Dir(std::shared_ptr<testing_support::TempDir> d) {
        dir = std::move(d);
        return *this;
    }
};

class SceneHarness {
  public:
    SceneHarness(const eng::GameDefinition& game, int firstScene, Setup setup)
        : dir_(setup.dir ? setup.dir : std::make_shared<testing_support::TempDir>()),
          appStart_(AppStart(*dir_)),
          harness_(game, Options(setup, *dir_), firstScene) {}

    eng::Harness& h() { return harness_; }
    eng::Engine& engine() { return harness_.engine(); }
    eng::Services& services() { return harness_.services(); }
    // The private save store this game reads at its first frame, as the settings name it.
    game::SaveLoadInternal privateStore() {
        return game::SaveLoadInternal(game::settings::InternalStore(services()));
    }
    eng::Scene& scene() { return harness_.scene(); }
    const std::shared_ptr<testing_support::TempDir>& dir() const { return dir_; }

    // Frames as headless runs make them (60 per second).
    void Frames(int n) { harness_.Frames(n); }
    // Frames of exactly one physics step each.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            harness_.engine().Frame(kStep);
    }
    // The first component of a type in the scene.
    template <class T>
    T& Find() {
        return Required(scene().FindComponent<T>(), T::kTypeName);
    }
    game::CharacterController2D& player() { return Find<game::CharacterController2D>(); }
    eng::Rigidbody2D& body() {
        return Required(player().gameObject().GetComponent<eng::Rigidbody2D>(),
                        "the player's Rigidbody2D");
    }
    // As Find, and every reference of the component is set (unless listed as one that may be
    // empty), so that tests may use them.
    template <class T>
    T& FindWired() {
        T& c = Find<T>();
        if (wired_.count(&c))
            return c;
        if (const std::string empty = UnlistedEmptyReferences(c); !empty.empty())
            throw MissingInScene(empty);
        wired_.insert(&c);
        return c;
    }
    // The component of a type on the object at a path.
    template <class T>
    T& Find(std::string_view path) {
        eng::GameObject& object = Required(scene().Find(path), path);
        return Required(object.GetComponent<T>(),
                        std::string(T::kTypeName) + " on " + std::string(path));
    }

  private:
    static bool AppStart(const testing_support::TempDir& dir) {
        game::GameManager::isFirst = false;
        // A test's best score must never reach a leaderboard service running on this machine:
        // unless the test brings its own settings, the client gets an address it refuses at once.
        const std::filesystem::path settings = dir / "settings.json";
        if (!std::filesystem::exists(settings))
            std::ofstream(settings) << R"({"leaderboardUrl": "http://127.0.0.1:0/lb/"})";
        return true;
    }
    static eng::Options Options(const Setup& s, const testing_support::TempDir& dir) {
        eng::Options options;
        options.dataDir = dir.path().string();
        options.seed = s.seed;
        options.screen = std::pair{s.width, s.height};
        options.safeArea = s.safeArea;
        return options;
    }

    std::shared_ptr<testing_support::TempDir> dir_;
    bool appStart_;
    eng::Harness harness_;
    std::set<const eng::Component*> wired_;  // checked once each
};

enum class Boot {
    Loading,  // the loading scene, which hands over to the game scene after its wait
    Menu,     // the game scene, straight away, showing the menu
    Run,      // the game scene, a name stored, Play pressed and the menu gone
};

class GameHarness : public SceneHarness {
  public:
    explicit GameHarness(Setup setup = {}, Boot boot = Boot::Menu)
        : SceneHarness(game::Definition(), FirstScene(boot), std::move(setup)) {
        if (boot == Boot::Run)
            StartRun();
    }

    // The two components whose references tests use most, wired.
    game::GameManager& gm() { return FindWired<game::GameManager>(); }
    game::CharacterController2D& player() { return FindWired<game::CharacterController2D>(); }
    eng::CanvasGroup& menu() { return Required(gm().pregameCanvas, "GameManager.pregameCanvas"); }
    eng::AudioSource& theme() {
        return Required(gm().mainThemeSource, "GameManager.mainThemeSource");
    }
    eng::CanvasGroup& gameOver() {
        return Required(gm().gameOverCanvas, "GameManager.gameOverCanvas");
    }

    // Effect plays of a clip since the run started (or the last ClearPlays).
    int EffectPlays(const std::string& clip) {
        int n = 0;
        for (const eng::PlayRecord& p : eng::AudioSystem::In(services()).plays())
            if (p.kind == eng::ChannelKind::Effect && p.clip == clip)
                ++n;
        return n;
    }
    std::vector<float> EffectVolumes(const std::string& clip) {
        std::vector<float> volumes;
        for (const eng::PlayRecord& p : eng::AudioSystem::In(services()).plays())
            if (p.kind == eng::ChannelKind::Effect && p.clip == clip)
                volumes.push_back(p.volume);
        return volumes;
    }
    int EffectPlays() {
        int n = 0;
        for (const eng::PlayRecord& p : eng::AudioSystem::In(services()).plays())
            n += p.kind == eng::ChannelKind::Effect;
        return n;
    }
    void ClearPlays() { eng::AudioSystem::In(services()).ClearPlays(); }

    // A player who has entered a name: Play goes straight to the fade.
    void Named(const std::string& name = "Ann") { player().data.SetUsername(name); }
    // A save written before the game scene's first frame, then that frame, which loads it: the
    // game starts from it.
    void StartFrom(const game::Data& data) {
        privateStore().Save(data);
        Frames(1);
    }
    // First frame done, a name stored, Play pressed and the menu fully gone.
    void StartRun() {
        Frames(1);
        Named();
        gm().Play();
        Frames(40);
    }
    // Launches the player and lets it fall, without the hook, until the game-over screen starts
    // fading in; the frames it took.
    int FallUntilGameOver() {
        h().Run("key Space");
        int frames = 1;
        while (gameOver().alpha() == 0 && frames < 600) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // Runs frames until the game-over screen takes input; the frames it took.
    int FramesUntilGameOverTakesInput() {
        int frames = 0;
        while (!gameOver().blocksRaycasts && frames < 200) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

  private:
    static int FirstScene(Boot boot) {
        return boot == Boot::Loading ? game::kLoadingSceneIndex : game::kGameSceneIndex;
    }
};

// A start of the game on a settings file that must stop it: what stopped it (empty when the game
// started after all) and whether the file was left exactly as written.
struct StoppedStart {
    std::string error;
    bool fileUntouched = false;
};
inline StoppedStart StartStoppedBySettings(const std::string& settings) {
    auto dir = std::make_shared<testing_support::TempDir>();
    const std::filesystem::path file = *dir / "settings.json";
    std::ofstream(file) << settings;
    auto read = [&file] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    StoppedStart result;
    try {
        GameHarness g(Setup{}.Dir(dir));
    } catch (const std::runtime_error& e) {
        result.error = e.what();
    }
    result.fileUntouched = read() == settings;
    return result;
}

// A start with these settings stops with a message containing `error` and leaves the file as is.
inline void ExpectStartStoppedBySettings(const std::string& settings, const std::string& error) {
    const StoppedStart start = StartStoppedBySettings(settings);
    EXPECT_NE(start.error.find(error), std::string::npos) << settings << ": " << start.error;
    EXPECT_TRUE(start.fileUntouched) << settings;
}

}  // namespace game_testing
