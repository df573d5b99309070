#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/app/Automation.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/Harness.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"

namespace {

class Marker final : public eng::Component {
    QUILL_COMPONENT(Marker)
    int hits = 0;
    void Reflect(eng::FieldWriter& out) const override { out.Add("hits", hits); }
    void Operations(eng::OperationTable& ops) override {
        ops.Add("Hit", [this](const eng::Args& a) { hits += a.Count() ? a.Int(0) : 1; });
    }
};

class Unplaced final : public eng::Component {
    QUILL_COMPONENT(Unplaced)
};

eng::GameDefinition OneScene() {
    eng::GameDefinition d;
    d.declareSettings = [](eng::Settings& s) { s.Declare("volume", 1.0); };
    d.addScenes = [](eng::SceneManager& scenes) {
        scenes.Add("Only", [](eng::Scene& scene) {
            scene.CreateObject("Root").AddComponent<Marker>();
            scene.CreateObject("Child", scene.Find("Root"));
        });
    };
    return d;
}

std::optional<eng::Options> Parse(std::vector<std::string> args) {
    std::ostringstream err;
    return eng::ParseOptions(args, err);
}

}  // namespace

TEST(CommandLine, OptionsParseAndBadOnesAreRefused) {
    auto o = Parse({"--headless", "--seed", "7", "--screen", "1920x1080", "--safe-area",
                    "10,0,1900,1080", "--script", "-"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->screen->first, 1920);
    EXPECT_EQ(o->safeArea->w, 1900);
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--frobnicate"},
                                                                 {"--seed"},
                                                                 {"--seed", "x"},
                                                                 {"--screen", "1920"},
                                                                 {"--safe-area", "1,2,3"},
                                                                 {"--headless"}})
        EXPECT_FALSE(Parse(bad)) << bad[0];
}

TEST(CommandLine, AMalformedSettingsFileStopsTheStartWithItsPositionAndStaysUntouched) {
    testing_support::TempDir dir;
    const std::string text = "{\n  \"volume\": ,\n}";
    std::ofstream(dir / "settings.json") << text;
    eng::Engine engine(eng::MakeBackend(true));
    std::ostringstream err;
    EXPECT_EQ(eng::PrepareEngine(engine, eng::Harness::OptionsFor(dir.path()), OneScene(), err), 2);
    const std::string said = err.str();
    EXPECT_NE(said.find("settings.json:2:"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line";
    std::ifstream in(dir / "settings.json");
    std::stringstream back;
    back << in.rdbuf();
    EXPECT_EQ(back.str(), text);
}

TEST(Automation, CommandsInspectInvokeAndFailWithTheirLine) {
    testing_support::TempDir dir;
    eng::Harness h(OneScene(), dir.path());
    h.Run("invoke Marker.Hit 2");
    h.Run("invoke Marker.Hit   # a comment");
    EXPECT_EQ(h.Inspect("Marker")[0]["fields"]["hits"], 3);
    EXPECT_EQ(h.Inspect("Unplaced"), eng::Json::array());
    EXPECT_EQ(h.Inspect("Root/Child")[0]["path"], "Root/Child");
    h.Run("frames 3");
    EXPECT_EQ(h.services().time.frameCount, 3);

    for (const char* bad : {"inspect NoSuchType", "invoke Marker.Nope", "invoke Marker.Hit x",
                            "frames -1", "click Nowhere", "type \"unclosed", "warp 9"})
        EXPECT_THROW(h.Run(bad), std::exception) << bad;

    std::istringstream script("frames 1\n\ninspect Marker\nbogus command\nframes 1\n");
    try {
        h.automation().RunScript(script, "play.txt");
        FAIL() << "the bad line must stop the script";
    } catch (const eng::ScriptError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("play.txt:4: ", 0), 0u) << e.what();
    }
    EXPECT_EQ(h.services().time.frameCount, 4);  // the line after the bad one never ran
}
