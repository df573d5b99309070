// Automation reaches every operation of every component type, with arguments made up from the
// operation's argument types, on the real game scene; operations take their arguments as typed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/GameManager.h"
#include "game/persistence/SaveLoad.h"
#include "game/scenes/GameHarness.h"
#include "game/scenes/Scenes.h"
#include "support/TempDir.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;

// A "Type.field" of the scene holding a value of `type`, or "" when none does.
std::string FieldHolding(const eng::Scene& scene, const std::type_info& type) {
    std::string found;
    scene.ForEachObject([&](eng::GameObject& o) {
        for (const auto& c : o.components())
            for (const eng::FieldInfo& f : c->schema().fields)
                if (found.empty() && f.copy && *f.type == type &&
                    scene.ComponentsOfType(c->TypeName()).front() == c.get())
                    found.append(c->TypeName()).append(".").append(f.name);
    });
    return found;
}

// A path as one word, blanks and all ("Main Camera").
std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// Words for one argument, from its kind; "" when the scene holds nothing of the kind.
std::string WordsFor(const eng::ArgSpec& arg, const eng::Scene& scene, const eng::Component& self) {
    using K = eng::ArgSpec::Kind;
    switch (arg.kind) {
        case K::Int:
        case K::Int64:
            return "1";
        case K::Float:
            return "0.5";
        case K::Bool:
        case K::Flags:
            return "true";
        case K::MaybeFlags:
            return "null";
        case K::Text:
        case K::Rest:
            return "Ann";
        case K::Words:
            return "Ann 10";
        case K::Vec2:
            return "1 1";
        case K::Vec3:
            return "1 1 0";
        case K::Object:
            return Quoted(self.gameObject().Path());
        case K::Component: {
            eng::Component* target = nullptr;
            scene.ForEachObject([&](eng::GameObject& o) {
                for (const auto& c : o.components())
                    if (!target && c->schema().name == arg.component)
                        target = c.get();
            });
            // A base type (a Graphic, a Selectable) is found through what derives from it.
            if (!target)
                scene.ForEachObject([&](eng::GameObject& o) {
                    if (!target && !o.components().empty() &&
                        o.components().front()->TypeName() != "Transform")
                        target = o.components().front().get();
                });
            return target ? Quoted(target->gameObject().Path()) : "";
        }
        case K::Field:
            return FieldHolding(scene, *arg.field);
    }
    return "";
}

// Every operation of every type with an instance in the scene, each on a game of its own (an
// operation may end the run or leave the scene), from the first instance of its type.
void InvokeEveryOperation(Boot boot, std::map<std::string, int>& reached) {
    // The types present, from a game of their own: the registry keeps one instance a run.
    std::vector<std::string> present;
    {
        GameHarness probe({}, boot);
        probe.Frames(2);
        for (const std::string& type : eng::TypeRegistry::Names())
            if (!eng::TypeRegistry::Find(type)->operations.empty() &&
                !probe.scene().ComponentsOfType(type).empty())
                present.push_back(type);
    }
    for (const std::string& type : present) {
        const eng::TypeSchema& schema = *eng::TypeRegistry::Find(type);
        GameHarness g({}, boot);
        g.Frames(2);
        for (const eng::Operation& op : schema.operations) {
            auto instances = g.scene().ComponentsOfType(type);
            if (instances.empty())
                break;
            std::string line = "invoke ";
            line.append(Quoted(instances.front()->gameObject().Path())).append(" ").append(type);
            line.append(".").append(op.name);
            for (const eng::ArgSpec& arg : op.args)
                line.append(" ").append(WordsFor(arg, g.scene(), *instances.front()));
            SCOPED_TRACE(line);
            // A refused argument is a script error, never a crash.
            try {
                g.h().Run(line);
            } catch (const std::invalid_argument&) {
            }
            g.Frames(1);
            ++reached[type + "." + op.name];
        }
    }
}

TEST(AutomationReach, EveryOperationOfEveryTypeRunsOnTheBuiltScenes) {
    std::map<std::string, int> reached;
    for (Boot boot : {Boot::Loading, Boot::Menu, Boot::Run})
        InvokeEveryOperation(boot, reached);
    for (const std::string& type : eng::TypeRegistry::Names())
        for (const eng::Operation& op : eng::TypeRegistry::Find(type)->operations)
            EXPECT_TRUE(reached.count(type + "." + op.name))
                << type << "." << op.name << " has no instance to run on in either scene";
}

struct AutomationRun : ::testing::Test {
    // Must stay declared before the harness: members are built in this order, and `Options()`
    // reads `dir` while the harness is being built. The reverse order at destruction also ends the
    // harness before its folder object goes.
    testing_support::TempDir dir;
    eng::Harness h{game::Definition(), Options(), game::kGameSceneIndex};

    eng::Options Options() const {
        eng::Options o;
        // Deep enough that the shared store, four folders up, stays inside the test's folder.
        o.dataDir = (dir / "a/b/c/d").string();
        // This size makes the point 960 540, used below for the screen conversion, the middle of
        // the screen.
        o.screen = std::pair{1920, 1080};
        o.seed = 5;
        return o;
    }
    // What one command printed.
    std::string Run(const std::string& line) {
        // Drops whatever earlier commands or frames printed, so the text returned is that of this
        // command alone and can be compared whole.
        h.TakeOutput();
        h.Run(line);
        return h.TakeOutput();
    }
};

TEST_F(AutomationRun, OperationsTakeVectorsGroupsButtonsAndClipsAndPrintTheirResults) {
    h.Frames(2);
    Run("invoke CharacterController2D.SetPlayerPos 3 4 0");
    EXPECT_EQ(Run("invoke CharacterController2D.ReturnPlayerPosX"), "3.0\n");
    EXPECT_EQ(Run("invoke CameraFollow.ReturnViewportToWorldPoint 0.5 0.5 0").substr(0, 1), "[");
    EXPECT_EQ(eng::Json::parse(Run("invoke CameraFollow.ReturnScreenToWorldPos 960 540")).size(),
              3u);
    EXPECT_EQ(Run("invoke CameraFollow.ReturnCam"), "\"Main Camera\"\n");
    EXPECT_EQ(Run("invoke Linker.Instance"),
              "\"" + h.Inspect("Linker")[0]["path"].get<std::string>() + "\"\n");

    // A UI group by its field, and by its path.
    Run("invoke GameManager.SetCanvas GameManager.gameOverCanvas true");
    EXPECT_EQ(h.Inspect("GameManager")[0]["fields"]["gameOverCanvas"]["alpha"], 1);
    const std::string groupPath =
        h.scene().FindComponent<game::GameManager>()->gameOverCanvas->gameObject().Path();
    Run("invoke GameManager.ShowHideCanvas " + groupPath);
    EXPECT_EQ(h.Inspect("GameManager")[0]["fields"]["gameOverCanvas"]["alpha"], 0);

    // A button, and a clip named by its field.
    Run("invoke CharacterController2D.SetButtonInteractable CharacterController2D.wingButton "
        "false");
    EXPECT_EQ(h.Inspect("CharacterController2D")[0]["fields"]["wingButton"]["interactable"], false);
    auto& audio = eng::AudioSystem::In(h.services());
    audio.ClearPlays();
    Run("invoke GameManager.PlaySfx GameManager.clickSfx 0.5");
    ASSERT_EQ(audio.plays().size(), 1u);
    EXPECT_EQ(audio.plays()[0].clip,
              h.Inspect("GameManager")[0]["fields"]["clickSfx"].get<std::string>());
    EXPECT_FLOAT_EQ(audio.plays()[0].volume, 0.5f);

    for (const char* bad : {"invoke CharacterController2D.SetPlayerPos 3 4",
                            "invoke GameManager.SetCanvas GameManager.clickSfx true",
                            "invoke GameManager.PlaySfx GameManager.gameOverCanvas 1",
                            "invoke GameManager.SetCanvas GameManager.gameOverCanvas maybe"})
        EXPECT_THROW(h.Run(bad), std::exception) << bad;
}

TEST_F(AutomationRun, TheRecordAndTheStoresAreReachedThroughTheirOperations) {
    h.Frames(2);
    Run("invoke CharacterController2D.data.SetGem 77");
    Run("invoke CharacterController2D.data.SetUsername \"Red Fox\"");
    Run("invoke CharacterController2D.data.SetDateTime 630822816000000000 2");
    Run("invoke CharacterController2D.data.SignPurchasedWeapon true false");
    EXPECT_EQ(Run("invoke CharacterController2D.data.ReturnGem"), "77\n");
    EXPECT_EQ(Run("invoke CharacterController2D.data.ReturnUsername"), "\"Red Fox\"\n");
    EXPECT_EQ(Run("invoke CharacterController2D.data.ReturnSignedWeapon"), "[true,false]\n");
    EXPECT_EQ(eng::Json::parse(Run("invoke CharacterController2D.data.ReturnLastTime"))["kind"], 2);
    EXPECT_EQ(h.Inspect("CharacterController2D")[0]["fields"]["data"]["gem"], 77)
        << "the record inspects as its fields";

    EXPECT_EQ(Run("invoke SaveLoadInternal.Load"), "null\n") << "no save yet";
    Run("invoke SaveLoadInternal.Save CharacterController2D.data");
    const eng::Json saved = eng::Json::parse(Run("invoke SaveLoadInternal.Load"));
    EXPECT_EQ(saved["gem"], 77);
    EXPECT_EQ(saved["username"], "Red Fox");
    EXPECT_TRUE(std::filesystem::exists(game::SaveLoadInternal::FilePath(dir / "a/b/c/d")));

    for (const char* bad : {"invoke SaveLoadInternal.Save GameManager.clickSfx",
                            "invoke CharacterController2D.data.SetDateTime 1 7",
                            "invoke CharacterController2D.data.SetGem lots"})
        EXPECT_THROW(h.Run(bad), std::exception) << bad;
}

}  // namespace
