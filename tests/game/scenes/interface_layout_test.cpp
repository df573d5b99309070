// Every screen of the interface lays out in windows from 4:3 to 21:9: each element keeps its own
// place (no two shown elements of a screen overlap) and lies on the screen; the captions of the
// run's controls, the warning line and the menu's embers too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelCanvas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/AdsManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/WeaponPurchaseManager.h"
#include "game/flow/PauseMenu.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::Boot;
using game_testing::Drawn;
using game_testing::GameHarness;

struct Aspect {
    int width, height;
};
constexpr Aspect kAspects[] = {{1024, 768}, {1280, 720}, {1680, 720}, {2560, 1080}};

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
        if (rt && !CoversParent(*rt) && Drawn(o))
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

// A label's text as it is drawn: its block of lines, wrapped at the label's width, centred in the
// label's rect across its height and aligned across its width as the label aligns it.
eng::Rect DrawnText(eng::Painter& painter, const eng::Text& label) {
    const eng::Rect box = label.gameObject().GetComponent<eng::RectTransform>()->screenRect();
    const float pixelsPerUnit = std::fabs(label.transform().lossyScale().y);
    const eng::Vec2 size =
        painter.MeasureText(label.text, label.StyleAt(pixelsPerUnit, label.color), box.w);
    float x = box.x;
    if (label.alignment == eng::TextAlign::Center)
        x += (box.w - size.x) * 0.5f;
    else if (label.alignment == eng::TextAlign::Right)
        x += box.w - size.x;
    return {x, box.y + (box.h - size.y) * 0.5f, size.x, size.y};
}

// A painter measuring text as the game's frames draw it.
struct TextMeasure {
    explicit TextMeasure(GameHarness& g)
        : canvas(g.services().screen.width, g.services().screen.height) {
        canvas.painter().SetFonts(eng::Assets::Of(g.services()).fonts);
    }
    eng::Painter& painter() { return canvas.painter(); }
    // The height of one line of `label`'s text.
    float LineHeight(const eng::Text& label) {
        const float pixelsPerUnit = std::fabs(label.transform().lossyScale().y);
        return painter().MeasureText("X", label.StyleAt(pixelsPerUnit, label.color)).y;
    }
    testing_support::PixelCanvas canvas;
};

bool Inside(const eng::Rect& r, const eng::Screen& s) {
    constexpr float kSlack = 1;
    return r.x >= -kSlack && r.y >= -kSlack && r.x + r.w <= s.width + kSlack &&
           r.y + r.h <= s.height + kSlack;
}

// The captions of the run's controls in every state the game words and shows them in (the shield
// or the force field, the bow or a sword, the keys' names or the pad's): each lies on the screen
// on one line, and no caption's text runs into another's or into another control.
TEST(InterfaceLayout, TheControlsCaptionsNeverRunIntoEachOtherAtAnyShape) {
    struct State {
        bool forceField, sword, pad;
        const char* protection;  // the protection button's caption
        const char* attack;      // the attack button's
    };
    const State states[] = {
        {false, false, false, "SHIELD [S]", "BOW [K]"},
        {true, false, false, "FORCE FIELD [S]", "BOW [K]"},
        {false, true, false, "SHIELD [S]", "SWORD [K]"},
        {true, true, false, "FORCE FIELD [S]", "SWORD [K]"},
        {false, false, true, "SHIELD [RB]", "BOW [B]"},
        {true, false, true, "FORCE FIELD [RB]", "BOW [B]"},
        {false, true, true, "SHIELD [RB]", "SWORD [B]"},
        {true, true, true, "FORCE FIELD [RB]", "SWORD [B]"},
    };
    for (const Aspect& a : kAspects) {
        for (const State& st : states) {
            SCOPED_TRACE(std::to_string(a.width) + "x" + std::to_string(a.height) + ", " +
                         st.protection + ", " + st.attack);
            GameHarness g(game_testing::Setup{}.Screen(a.width, a.height), Boot::Menu);
            game::Data data;
            data.SetShieldIndex(st.forceField ? 4 : 0);
            data.SetForceFieldValue(st.forceField);
            std::vector<bool> swords(16, false);
            swords[0] = st.sword;
            data.SignPurchasedWeapon(swords);
            data.SetSelectedWeaponIndex(st.sword ? 1 : 0);
            data.SetUsername("Ann");
            g.privateStore().Save(data);
            g.StartRun();
            if (st.pad) {
                g.h().Run("pad connect");
                g.h().Run("pad y");
                g.Frames(2);
            }
            TextMeasure measure(g);
            struct Caption {
                std::string path;
                const eng::GameObject* owner;
                eng::Rect text;
            };
            std::vector<Caption> captions;
            std::vector<Element> controls;
            std::vector<std::string> texts;
            for (const auto& child : g.scene().Find("Canvas/Controls")->children()) {
                if (!Drawn(*child))
                    continue;
                const std::string path = "Canvas/Controls/" + child->name;
                controls.push_back({path, child->GetComponent<eng::RectTransform>()->screenRect()});
                const eng::GameObject* label = child->FindChild("Label");
                const auto* text = label ? label->GetComponent<eng::Text>() : nullptr;
                if (!text || !Drawn(*label))
                    continue;
                texts.push_back(text->text);
                const eng::Rect drawn = DrawnText(measure.painter(), *text);
                captions.push_back({path + "/Label", child.get(), drawn});
                EXPECT_TRUE(Inside(drawn, g.services().screen))
                    << text->text << " leaves the screen";
                EXPECT_LE(drawn.h, measure.LineHeight(*text) * 1.2f) << text->text << " wraps";
            }
            for (const char* want : {st.protection, st.attack})
                EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
            for (size_t i = 0; i < captions.size(); ++i) {
                for (size_t j = i + 1; j < captions.size(); ++j)
                    EXPECT_LE(OverlapArea(captions[i].text, captions[j].text), 1)
                        << captions[i].path << " runs into " << captions[j].path;
                for (const Element& control : controls) {
                    if (control.path != captions[i].owner->Path()) {
                        EXPECT_LE(OverlapArea(captions[i].text, control.rect), 1)
                            << captions[i].path << " runs into " << control.path;
                    }
                }
            }
        }
    }
}

// The warning line comes and goes over every screen; wherever it shows it covers none of the
// screen's buttons (the menu's Play among them), lies on the screen, and holds each warning the
// game gives on one line inside its pill.
TEST(InterfaceLayout, TheWarningCoversNoButtonOfAnyScreenAndHoldsEveryWarning) {
    const char* warnings[] = {
        game::AdsManager::kNoAdWarning,
        game::UpgradeManager::kNotEnoughGem,
        game::UpgradeManager::kMaximumUpgrade,
        game::UpgradeManager::kShieldNotMaximum,
        game::WeaponPurchaseManager::kAlreadyPurchased,
        game::GameManager::kProgressNotSavedWarning,
        "Enter a name!",
    };
    auto expectClear = [](GameHarness& g, const std::string& screen) {
        SCOPED_TRACE(screen);
        const eng::Rect warning = g.gm()
                                      .warningTextCanvasGroup->gameObject()
                                      .GetComponent<eng::RectTransform>()
                                      ->screenRect();
        EXPECT_TRUE(Inside(warning, g.services().screen));
        for (const eng::Component* c : g.scene().ComponentsOfType("Button")) {
            const eng::GameObject& button = c->gameObject();
            if (!Drawn(button))
                continue;
            const eng::Rect at = button.GetComponent<eng::RectTransform>()->screenRect();
            EXPECT_LE(OverlapArea(warning, at), 1) << "the warning covers " << button.Path();
        }
    };
    for (const Aspect& a : kAspects) {
        SCOPED_TRACE(std::to_string(a.width) + "x" + std::to_string(a.height));
        {
            GameHarness g(game_testing::Setup{}.Screen(a.width, a.height), Boot::Menu);
            g.Frames(2);
            TextMeasure measure(g);
            const eng::Text& line = *g.gm().warningText;
            const eng::Rect pill =
                line.gameObject().GetComponent<eng::RectTransform>()->screenRect();
            for (const char* text : warnings) {
                g.gm().warningText->text = text;
                const eng::Rect drawn = DrawnText(measure.painter(), line);
                EXPECT_LE(drawn.h, measure.LineHeight(line) * 1.2f) << text << " wraps";
                EXPECT_LE(drawn.w, pill.w * 0.95f) << text << " fills the pill to its ends";
            }
            expectClear(g, "menu");
            g.h().Run("click Canvas/Menu/Elements/Play");
            expectClear(g, "name panel");
            g.h().Run("key Escape");
            g.h().Run("click Canvas/Menu/Elements/Store");
            for (const char* page : {"Upgrades", "Weapons", "CoolThings"}) {
                g.h().Run(std::string("click Canvas/Menu/Store/Panel/") + page + "Tab");
                g.Frames(2);
                expectClear(g, page);
            }
            g.h().Run("click Canvas/Menu/Store/Panel/Close");
            g.h().Run("click Canvas/Menu/Elements/HookMaster");
            expectClear(g, "hook master");
        }
        {
            GameHarness g(game_testing::Setup{}.Screen(a.width, a.height), Boot::Run);
            g.Frames(2);
            expectClear(g, "run");
            g.FallUntilGameOver();
            g.FramesUntilGameOverTakesInput();
            expectClear(g, "game over");
        }
    }
}

// The menu's embers rise from where the menu lays them out and start over there, inside the
// picture at every shape.
TEST(InterfaceLayout, TheMenuEmbersStayInsideThePictureAtEveryShape) {
    for (const Aspect& a : kAspects) {
        SCOPED_TRACE(std::to_string(a.width) + "x" + std::to_string(a.height));
        GameHarness g(game_testing::Setup{}.Screen(a.width, a.height), Boot::Menu);
        const eng::GameObject& ambience = *g.scene().Find("Canvas/Menu/Ambience");
        for (int frame = 0; frame < 130; ++frame) {
            g.Frames(1);
            for (const auto& ember : ambience.children()) {
                const eng::GameObject& glow = *ember->FindChild("Glow");
                const eng::Rect r = glow.GetComponent<eng::RectTransform>()->screenRect();
                ASSERT_TRUE(Inside(r, g.services().screen))
                    << ember->name << " at frame " << frame << ": " << r.x << "," << r.y;
            }
        }
    }
}

}  // namespace
