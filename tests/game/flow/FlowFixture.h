#pragma once
// The whole game scene, headless on a 1920x1080 screen (or another size), started directly (no
// loading scene) in a data directory of the test's own, as at an app start: `isFirst`, which
// outlives scenes (and so tests), starts false.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/GameManager.h"
#include "game/player/CharacterController2D.h"
#include "game/scenes/Scenes.h"
#include "support/TempDir.h"

namespace flow_testing {

class GameHarness {
  public:
    explicit GameHarness(std::shared_ptr<testing_support::TempDir> dir = {},
                         std::pair<int, int> screen = {1920, 1080})
        : dir_(dir ? std::move(dir) : std::make_shared<testing_support::TempDir>()),
          appStart_(AppStart()),
          harness_(game::Definition(), Options(*dir_, screen), game::kGameSceneIndex) {
        if (!scene().FindComponent<game::GameManager>())
            throw std::runtime_error("the game scene has no GameManager");
    }

    eng::Harness& h() { return harness_; }
    eng::Services& services() { return harness_.services(); }
    eng::Scene& scene() { return harness_.scene(); }
    const std::shared_ptr<testing_support::TempDir>& dir() const { return dir_; }
    void Frames(int n) { harness_.Frames(n); }

    game::GameManager& gm() { return *scene().FindComponent<game::GameManager>(); }
    game::CharacterController2D& player() {
        return *scene().FindComponent<game::CharacterController2D>();
    }
    eng::CanvasGroup& menu() { return *gm().pregameCanvas; }
    eng::AudioSource& theme() { return *gm().mainThemeSource; }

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
        harness_.Run("key Space");
        int frames = 1;
        while (gm().gameOverCanvas->alpha() == 0 && frames < 600) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // Runs frames until the game-over screen takes input; the frames it took.
    int FramesUntilGameOverTakesInput() {
        int frames = 0;
        while (!gm().gameOverCanvas->blocksRaycasts && frames < 200) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

  private:
    static bool AppStart() {
        game::GameManager::isFirst = false;
        return true;
    }
    static eng::Options Options(const testing_support::TempDir& dir, std::pair<int, int> screen) {
        eng::Options options;
        options.dataDir = dir.path().string();
        options.seed = 11;
        options.screen = screen;
        return options;
    }

    std::shared_ptr<testing_support::TempDir> dir_;
    bool appStart_;
    eng::Harness harness_;
};

}  // namespace flow_testing
