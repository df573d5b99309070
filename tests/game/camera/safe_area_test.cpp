// A phone whose cut-out lies on one side: the safe area is off the screen's centre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/scenes/Scenes.h"
#include "support/TempDir.h"

namespace {

// The corner comes first, then the size: 200 + 2200 reaches the right edge of the 2400-pixel
// screen, which puts the area's centre at 1300 and the screen's at 1200.
constexpr eng::Rect kSafeArea{200, 0, 2200, 1080};  // a notch along the left edge

// The options hold only the path of the folder, so the caller must keep dir alive for as long as
// the harness runs. The fixed seed makes runs repeatable.
eng::Options NotchedPhone(const testing_support::TempDir& dir) {
    eng::Options options;
    options.dataDir = dir.path().string();
    options.seed = 5;
    options.screen = std::pair{2400, 1080};
    options.safeArea = kSafeArea;
    return options;
}

// True when all four edges of r lie within area, touching included. With the slack, a left edge at
// 199.6 passes for an area starting at 200 and one at 199.4 does not.
bool Inside(const eng::Rect& r, const eng::Rect& area) {
    constexpr float kSlack = 0.5f;  // rounding of the layout
    return r.x >= area.x - kSlack && r.y >= area.y - kSlack &&
           r.x + r.w <= area.x + area.w + kSlack && r.y + r.h <= area.y + area.h + kSlack;
}

TEST(SafeArea, TheViewAndTheInterfaceLieOverTheSafeAreaNotTheCutOut) {
    testing_support::TempDir dir;
    eng::Harness h(game::Definition(), NotchedPhone(dir), game::kGameSceneIndex);
    h.Frames(2);

    // The fitted aspect (55/27) is the safe area's own, so the view fills it exactly.
    const eng::Rect view = eng::Camera::Main(h.scene())->pixelRect();
    // The position matters as much as the size: a view of the right width centred on the screen
    // would start at (2400 - 2200) / 2 = 100 instead of 200.
    EXPECT_NEAR(view.x, kSafeArea.x, 0.5f);
    EXPECT_NEAR(view.y, kSafeArea.y, 0.5f);
    EXPECT_NEAR(view.w, kSafeArea.w, 0.5f);
    EXPECT_NEAR(view.h, kSafeArea.h, 0.5f);

    game::GameManager& gm = *h.scene().FindComponent<game::GameManager>();
    const std::vector<std::pair<std::string, eng::GameObject*>> elements = {
        {"gem counter", &gm.gemText->gameObject()},
        {"music toggle", &gm.musicButtonImage->gameObject()},
        {"sound toggle", &gm.soundButtonImage->gameObject()},
        {"play button", h.scene().Find("Canvas/Menu/Elements/Play")},
        {"exit button", h.scene().Find("Canvas/Menu/Elements/Exit")},
    };
    for (const auto& [name, object] : elements) {
        // Find returns null for a path that does not exist, so this must stop the test before the
        // object is used.
        ASSERT_NE(object, nullptr) << name;
        const eng::Rect r = object->GetComponent<eng::RectTransform>()->screenRect();
        EXPECT_TRUE(Inside(r, kSafeArea))
            << name << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

}  // namespace
