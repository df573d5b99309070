#pragma once
// The desktop's advertising service: a full-screen card of the game's own (AdCreative) over the
// paused, silent game, with a 5 s countdown and a close control shown from the start. Closing
// after the countdown reports finished, closing before it skipped; a window closed (or a scene
// lost) under it fails it. Automation answers it directly (Answer). Whatever ends it, the result
// reaches its callback at the start of the next frame, before the scene runs.
//
// Readiness is the setting `adsReadiness`: "ready", "never", or "after:N" (ready once N seconds of
// game time have passed since start).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Ads.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/Sprite.h"

namespace eng {

class Input;
class Scene;
class Settings;

// What the card shows: the game's animated picture (its frames in turn) and a line under it.
struct AdCreative {
    std::vector<Sprite> frames;
    float framesPerSecond = 8;
    std::string caption;
};

class LocalAds final : public Ads, public RenderLayer {
  public:
    static constexpr const char* kReadinessSetting = "adsReadiness";
    static constexpr const char* kPlacement = "rewardedVideo";
    static constexpr float kAdSeconds = 5;
    static constexpr int kLayerOrder = 1'000'000;  // over every canvas

    struct Readiness {
        enum class Kind { Ready, Never, After } kind = Kind::Ready;
        double afterSeconds = 0;
    };
    // nullopt for text that is none of the three forms.
    static std::optional<Readiness> ParseReadiness(std::string_view text);
    static void DeclareSettings(Settings& settings);

    explicit LocalAds(Services& services) : services_(services) {}

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placement) const override;
    std::optional<AdContent> PlacementContent(const std::string& placement) const override;
    void Show(const AdContent& content, Completion done) override;
    bool OnScreen() const override { return showing_; }

    void SetCreative(AdCreative creative) { creative_ = std::move(creative); }
    bool initialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }

    // Ends the ad on screen with `result`, delivered at the next frame; false when none is up.
    bool Answer(AdResult result);
    // The ad cannot go on (the window closed): its callback hears failed at once.
    void Lose();
    // Once a frame, before the scene: hands over a result given last frame, then runs the card
    // on real time (`dt`) and the pointer.
    void Update(float dt, const Input& input);

    float secondsLeft() const;
    // The close control, in screen pixels.
    Rect CloseRect() const;

    int LayerOrder() const override { return kLayerOrder; }
    void Draw(Painter& painter) override;

  private:
    void Close();
    Readiness readiness() const;

    Services& services_;
    AdCreative creative_;
    bool initialized_ = false;
    std::string gameId_;
    bool showing_ = false;
    float shownFor_ = 0;
    std::optional<AdResult> answer_;
    Completion done_;
    Scene* drawnIn_ = nullptr;
};

}  // namespace eng
