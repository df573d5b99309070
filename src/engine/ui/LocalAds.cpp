/*
 * Plays a local stand-alone ad card as a small state machine. Show pauses the game, adds the card
 * as a render layer to the current scene and keeps the callback. Update counts real time and turns
 * a press on the close control into an answer, which the following Update delivers after Close has
 * undone the pause and the layer. Lose takes the same path without the wait. At most one ad is up
 * at a time, and showing_ guards each of these steps.
 */
#include "engine/ui/LocalAds.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Numbers.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"

namespace eng {

const char* AdResultName(AdResult result) {
    switch (result) {
        case AdResult::Failed:
            return "failed";
        case AdResult::Skipped:
            return "skipped";
        case AdResult::Finished:
            return "finished";
    }
    return "failed";
}

namespace {
constexpr std::string_view kAfterPrefix = "after:";
constexpr Color kBackdrop{0.03f, 0.03f, 0.06f, 0.97f};
constexpr Color kControl{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kBarTrack{1.0f, 1.0f, 1.0f, 0.18f};
constexpr Color kBarFill{1.0f, 0.83f, 0.42f, 1.0f};
}  // namespace

// Accepts the exact words or the prefix with a number: "after:30" gives After with 30 seconds,
// while "after:", "after:-1" and an infinite value give nullopt.
std::optional<LocalAds::Readiness> LocalAds::ParseReadiness(std::string_view text) {
    if (text == "ready")
        return Readiness{};
    if (text == "never")
        return Readiness{Readiness::Kind::Never, 0};
    if (!text.starts_with(kAfterPrefix))
        return std::nullopt;
    const std::string_view number = text.substr(kAfterPrefix.size());
    double seconds = -1;
    if (!ParseNumber(number, seconds) || !std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    return Readiness{Readiness::Kind::After, seconds};
}

void LocalAds::DeclareSettings(Settings& settings) {
    settings.Declare(kReadinessSetting, "ready");
}

LocalAds::Readiness LocalAds::readiness() const {
    const std::string text = services_.settings.GetString(kReadinessSetting);
    if (auto parsed = ParseReadiness(text))
        return *parsed;
    // A typo in the settings file should not hide every ad without a word.
    static bool logged = false;
    // Readiness is asked for repeatedly, so the message appears once per run; the flag is shared
    // by all instances.
    if (!logged) {
        LogLine("setting adsReadiness is not ready, never or after:N (\"" + text +
                "\"), so ads are ready");
        logged = true;
    }
    return Readiness{};
}

void LocalAds::Initialize(const std::string& gameId, bool testMode) {
    (void)testMode;  // the local provider shows the same card either way
    initialized_ = true;
    gameId_ = gameId;
}

bool LocalAds::IsReady(const std::string& placement) const {
    if (!initialized_ || placement != kPlacement || showing_)
        return false;
    // Read from the settings on each query, so a changed setting counts from the next one.
    const Readiness r = readiness();
    switch (r.kind) {
        case Readiness::Kind::Ready:
            return true;
        case Readiness::Kind::Never:
            return false;
        case Readiness::Kind::After:
            return services_.time.time >= r.afterSeconds;
    }
    return false;
}

std::optional<AdContent> LocalAds::PlacementContent(const std::string& placement) const {
    if (!IsReady(placement))
        return std::nullopt;
    return AdContent{placement, true};
}

void LocalAds::Show(const AdContent& content, Completion done) {
    // A refused request is answered inside this call, unlike a shown ad, and leaves the running
    // ad's state and callback alone.
    if (showing_ || !IsShowableAd(content)) {
        // Nothing can go up over an ad already showing: the request fails like a lost ad.
        if (done)
            done(AdResult::Failed);
        return;
    }
    showing_ = true;
    shownFor_ = 0;
    // Clears any earlier answer, which the next Update would otherwise deliver for this ad.
    answer_.reset();
    done_ = std::move(done);
    // Held under this object's address; Close must release it with the same key.
    services_.time.HoldPause(this);
    // Remembered so that Close takes the layer from the scene that got it, even if another has
    // become current. The ad therefore has to end while that scene still exists.
    drawnIn_ = services_.sceneManager ? services_.sceneManager->Current() : nullptr;
    if (drawnIn_)
        drawnIn_->System<RenderSystem>().AddLayer(*this);
}

bool LocalAds::Answer(AdResult result) {
    // The first answer stands: a second one before delivery is refused.
    if (!showing_ || answer_)
        return false;
    answer_ = result;
    return true;
}

void LocalAds::Close() {
    if (drawnIn_)
        drawnIn_->System<RenderSystem>().RemoveLayer(*this);
    drawnIn_ = nullptr;
    showing_ = false;
    services_.time.ReleasePause(this);
}

void LocalAds::Lose() {
    if (!showing_)
        return;
    // Replaces an answer still waiting, then a zero-length Update with no input delivers it
    // immediately.
    answer_ = AdResult::Failed;
    Update(0, Input{});
}

void LocalAds::Update(float dt, const Input& input) {
    if (!showing_)
        return;
    // Delivery comes before any timing or input, so an answer given below waits for the next call.
    if (answer_) {
        const AdResult result = *answer_;
        answer_.reset();
        Close();
        // The callback is moved out and the ad closed before it runs, so it can call Show again
        // without its new callback being overwritten.
        Completion done = std::move(done_);
        done_ = nullptr;
        if (done)
            done(result);
        return;
    }
    shownFor_ += dt;
    // The pad's A or B closes it as a touch on the close control does.
    const bool padCloses = input.PadPressed(PadButton::A) || input.PadPressed(PadButton::B);
    // Closing 3.2 s in leaves 1.8 s and counts as skipped; from 5 s on it counts as finished.
    if ((input.pointerDown && CloseRect().Contains(input.pointerPosition)) || padCloses)
        Answer(secondsLeft() > 0 ? AdResult::Skipped : AdResult::Finished);
}

float LocalAds::secondsLeft() const {
    return std::max(0.0f, kAdSeconds - shownFor_);
}

Rect LocalAds::CloseRect() const {
    const float w = static_cast<float>(services_.screen.width);
    const float h = static_cast<float>(services_.screen.height);
    // A floor of 48 pixels keeps the control touchable on small screens. At 1920 by 1080 the side
    // is 97.2 and the margin 38.88, putting the corner at about (1784, 944).
    const float side = std::max(48.0f, std::min(w, h) * 0.09f);
    const float margin = side * 0.4f;
    return {w - side - margin, h - side - margin, side, side};
}

void LocalAds::Draw(Painter& painter) {
    if (!showing_)
        return;
    const float w = static_cast<float>(painter.width());
    const float h = static_cast<float>(painter.height());
    // Text and bar sizes are given for a shorter side of 1080 pixels and scale from there.
    const float unit = std::min(w, h) / 1080.0f;
    painter.FillRect({0, 0, w, h}, kBackdrop);

    // The card, as large as fits between the top controls and the countdown.
    if (!creative_.frames.empty()) {
        // Loops through the frames: 1.3 s at 8 per second is frame 10, which with 4 frames shows
        // index 2.
        const auto frame =
            static_cast<size_t>(shownFor_ * creative_.framesPerSecond) % creative_.frames.size();
        const Sprite& s = creative_.frames[frame];
        const Vec2 native{s.region.w, s.region.h};
        // The smaller ratio keeps the picture's proportions: a 500 by 500 sprite at 1920 by 1080
        // is limited by height and drawn 712.8 pixels square.
        const float fit = std::min((w * 0.86f) / native.x, (h * 0.66f) / native.y);
        painter.DrawSprite(s, {w * 0.5f, h * 0.55f}, {native.x * fit, native.y * fit}, 0,
                           Color::White());
    }
    if (!creative_.caption.empty()) {
        TextStyle caption{44 * unit, Color::White(), TextAlign::Center, false, Color::Black()};
        painter.DrawText(creative_.caption, {0, h * 0.13f, w, 60 * unit}, caption);
    }

    // The countdown: a bar that fills over the ad's length, and its seconds.
    const float left = secondsLeft();
    const Rect track{w * 0.25f, h * 0.07f, w * 0.5f, 14 * unit};
    painter.FillRect(track, kBarTrack);
    // With 1.25 s left of 5, three quarters of the track is filled.
    painter.FillRect({track.x, track.y, track.w * (1 - left / kAdSeconds), track.h}, kBarFill);
    // Rounded up, so 0.2 s left still reads 1 s and the reward line waits for zero.
    const std::string line =
        left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                 : "Reward earned: close to collect";
    TextStyle countdown{36 * unit, kBarFill, TextAlign::Center, true, Color::Black()};
    painter.DrawText(line, {0, track.y + track.h + 8 * unit, w, 48 * unit}, countdown);

    // "Ad" in the top-left corner, the close control in the top-right one.
    const Rect close = CloseRect();
    TextStyle tag{30 * unit, Color::White(), TextAlign::Center, true};
    // Mirrors the close control's margin on the left, at 60 percent of its height and level with
    // its middle.
    painter.FillRect({close.h * 0.4f, close.y + close.h * 0.2f, close.w, close.h * 0.6f}, kControl);
    painter.DrawText("Ad", {close.h * 0.4f, close.y + close.h * 0.2f, close.w, close.h * 0.6f},
                     tag);
    painter.FillRect(close, kControl);
    TextStyle cross{close.h * 0.6f, Color::White(), TextAlign::Center, true};
    painter.DrawText("\u2715", close, cross);
}

}  // namespace eng
