// Every screen of the interface lays out in windows from 4:3 to 21:9: each element keeps its own
// place (no two shown elements of a screen overlap) and lies on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/flow/PauseMenu.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;

struct Aspect {
    int width, height;
};
constexpr Aspect kAspects[] = {{1024, 768}, {1280, 720}, {1680, 720}, {2560, 1080}};

// Drawn at all: active, and no UI group on it or above it hides it.
bool Shown(const eng::GameObject& o) {
    if (!o.activeInHierarchy())
        return false;
    for (const eng::GameObject* cur = &o; cur; cur = cur->parent())
        if (const auto* group = cur->GetComponent<eng::CanvasGroup>(); group && group->alpha() <= 0)
            return false;
    return true;
}

// A layer covering its parent (a dim, a backdrop, a page) is a background, not an element.
bool CoversParent(const eng::RectTransform& rt) {
    return rt.anchorMin() == eng::Vec2{0, 0} && rt.anchorMax() == eng::Vec2{1, 1};
}

struct Element {
    std::string path;
    eng::Rect rect;
};

// The shown elements a screen is made of: "PATH/*" stands for the elements directly under PATH,
// any other entry for the element at that path.
std::vector<Element> ElementsOf(GameHarness& g, std::initializer_list<std::string> entries) {
    std::vector<Element> elements;
    auto add = [&](const eng::GameObject& o, const std::string& path) {
        const auto* rt = o.GetComponent<eng::RectTransform>();
        if (rt && !CoversParent(*rt) && Shown(o))
            elements.push_back({path, rt->screenRect()});
    };
    for (const std::string& entry : entries) {
        const bool children = entry.ends_with("/*");
        const std::string path = children ? entry.substr(0, entry.size() - 2) : entry;
        eng::GameObject* object = g.scene().Find(path);
        if (!object) {
            ADD_FAILURE() << "no " << path;
            continue;
        }
        if (!children) {
            add(*object, path);
            continue;
        }
        for (const auto& child : object->children())
            add(*child, path + "/" + child->name);
    }
    return elements;
}

float OverlapArea(const eng::Rect& a, const eng::Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

void ExpectLaidOut(GameHarness& g, const std::string& screen,
                   const std::vector<Element>& elements) {
    const eng::Screen& s = g.services().screen;
    constexpr float kSlack = 1;  // pixels of rounding
    ASSERT_FALSE(elements.empty()) << screen;
    for (size_t i = 0; i < elements.size(); ++i) {
        const eng::Rect& r = elements[i].rect;
        EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.x + r.w <= s.width + kSlack &&
                    r.y + r.h <= s.height + kSlack)
            << screen << " " << s.width << "x" << s.height << ": " << elements[i].path
            << " leaves the screen";
        for (size_t j = i + 1; j < elements.size(); ++j)
            EXPECT_LE(OverlapArea(r, elements[j].rect), kSlack)
                << screen << " " << s.width << "x" << s.height << ": " << elements[i].path
                << " overlaps " << elements[j].path;
    }
}

// The settings screen: its card, what lies on it, and what lies in each of its rows (a slider's
// knob lies on its groove by design).
void ExpectSettingsLaidOut(GameHarness& g) {
    const std::string panel = "Canvas/Settings/Panel";
    ExpectLaidOut(g, "settings", ElementsOf(g, {panel}));
    ExpectLaidOut(g, "settings", ElementsOf(g, {panel + "/*"}));
    for (const auto& row : g.scene().Find(panel)->children())
        if (row->children().size() > 1 && !row->GetComponent<eng::Slider>())
            ExpectLaidOut(g, "settings", ElementsOf(g, {panel + "/" + row->name + "/*"}));
}

// The menu, its panels, the run, the pause screen and the game over, each as the player sees it.
TEST(InterfaceLayout, NoTwoElementsOfAScreenOverlapFromFourByThreeToTwentyOneByNine) {
    for (const Aspect& a : kAspects) {
        SCOPED_TRACE(std::to_string(a.width) + "x" + std::to_string(a.height));
        {
            GameHarness g(game_testing::Setup{}.Screen(a.width, a.height), Boot::Menu);
            g.Frames(2);
            ExpectLaidOut(g, "menu", ElementsOf(g, {"Canvas/Menu/Elements/*", "Canvas/Gems"}));
            const struct {
                const char* button;
                const char* panel;
            } panels[] = {
                {"Canvas/Menu/Elements/Store", "Canvas/Menu/Store/Panel"},
                {"Canvas/Menu/Elements/HookMaster", "Canvas/Menu/HookMasterPanel/Panel"},
            };
            for (const auto& p : panels) {
                g.h().Run(std::string("click ") + p.button);
                g.Frames(2);
                ExpectLaidOut(g, p.panel, ElementsOf(g, {p.panel}));
                ExpectLaidOut(g, p.panel, ElementsOf(g, {std::string(p.panel) + "/*"}));
                g.h().Run(std::string("click ") + p.panel + "/Close");
                g.Frames(2);
            }
            // The leaderboard opens once its list has come; no service answers here.
            g.gm().SetCanvas(*g.gm().leaderboardCanvas, true);
            g.Frames(2);
            ExpectLaidOut(g, "leaderboard", ElementsOf(g, {"Canvas/Menu/Leaderboard/Panel"}));
            ExpectLaidOut(g, "leaderboard", ElementsOf(g, {"Canvas/Menu/Leaderboard/Panel/*"}));
            g.gm().SetCanvas(*g.gm().leaderboardCanvas, false);
            g.h().Run("click Canvas/Menu/Elements/Settings");
            g.Frames(2);
            ExpectSettingsLaidOut(g);
            g.h().Run("click Canvas/Settings/Panel/Close");
            g.h().Run("click Canvas/Menu/Elements/Store");
            for (const char* page : {"Upgrades", "Weapons", "CoolThings"}) {
                g.h().Run(std::string("click Canvas/Menu/Store/Panel/") + page + "Tab");
                g.Frames(2);
                const std::string path = std::string("Canvas/Menu/Store/Panel/") + page;
                ExpectLaidOut(g, path, ElementsOf(g, {path + "/*"}));
            }
        }
        {
            GameHarness g(game_testing::Setup{}.Screen(a.width, a.height), Boot::Run);
            g.Frames(2);
            ExpectLaidOut(g, "run",
                          ElementsOf(g, {"Canvas/Controls/*", "Canvas/Hud/*", "Canvas/Gems"}));
            g.h().Run("key Escape");
            g.Frames(2);
            ExpectLaidOut(g, "pause", ElementsOf(g, {"Canvas/Pause/Panel"}));
            ExpectLaidOut(g, "pause", ElementsOf(g, {"Canvas/Pause/Panel/Main/*"}));
            g.h().Run("click Canvas/Pause/Panel/Main/Controls");
            ExpectLaidOut(g, "controls", ElementsOf(g, {"Canvas/Pause/Panel/ControlsPage/*"}));
            g.h().Run("click Canvas/Pause/Panel/ControlsPage/Back");
            g.h().Run("click Canvas/Pause/Panel/Main/Settings");
            g.Frames(2);
            ExpectSettingsLaidOut(g);
            g.h().Run("key Escape");
            g.h().Run("key Escape");
            g.FallUntilGameOver();
            g.FramesUntilGameOverTakesInput();
            ExpectLaidOut(
                g, "game over",
                ElementsOf(g, {"Canvas/GameOver/Panel/*", "Canvas/Hud/*", "Canvas/Gems"}));
        }
    }
}

// A window reshaped during a run keeps the run's view at the shape it began with, letterboxed, and
// lays the interface out again for the new window; the next scene load fits the view to it.
TEST(InterfaceLayout, AWindowReshapedInARunLetterboxesTheViewUntilTheNextLoad) {
    GameHarness g(game_testing::Setup{}.Screen(1920, 1080), Boot::Run);
    eng::Camera& camera = *eng::Camera::Main(g.scene());
    ASSERT_FLOAT_EQ(camera.aspect(), 16.0f / 9);
    for (const Aspect& a : {Aspect{1024, 768}, Aspect{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(a.width) + "x" + std::to_string(a.height));
        g.services().screen.Resize(a.width, a.height);
        g.Frames(2);
        EXPECT_FLOAT_EQ(camera.aspect(), 16.0f / 9);
        const eng::Rect view = camera.pixelRect();
        EXPECT_NEAR(view.w / view.h, 16.0f / 9, 1e-3f);
        EXPECT_TRUE(view.w <= a.width + 0.5f && view.h <= a.height + 0.5f);
        ExpectLaidOut(g, "run",
                      ElementsOf(g, {"Canvas/Controls/*", "Canvas/Hud/*", "Canvas/Gems"}));
    }
    g.gm().RestartLevel();
    g.Frames(2);
    eng::Camera& next = *eng::Camera::Main(g.scene());
    EXPECT_FLOAT_EQ(next.aspect(), 64.0f / 27);
    EXPECT_NEAR(next.pixelRect().w, 2560, 0.5f);
}

}  // namespace
