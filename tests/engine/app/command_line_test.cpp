/*
 * Checks how the program starts and how scripts drive it. The CommandLine tests pass argument
 * lists to ParseOptions, AppMain or PrepareEngine and look at the options, the exit status and the
 * error text. The Automation tests build a Harness around one small scene in a temporary folder,
 * send it script commands and read the result back through Inspect, the printed output or the
 * frame count. The scene from OneScene is shared by both groups, so its object names, order and
 * positions are part of many expected values.
 */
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

// Gives the automation something to act on: the fields are what inspect shows and set writes, and
// the operations are what invoke calls. Between them the operations cover the kinds of argument
// and result that a script line has to convert.
class Marker final : public eng::Component {
    QUILL_COMPONENT(Marker)
    int hits = 0;
    std::string label;
    // The one element, 4, is what HitsOf adds to its other argument.
    std::vector<int> rounds{4};
    static void Describe(eng::Schema<Marker>& s) {
        s.Field("hits", &Marker::hits);
        s.Field("label", &Marker::label);
        s.Field("rounds", &Marker::rounds);
        s.Operation("Hit", [](Marker& m, int by) { m.hits += by; });
        // Arguments of every kind an operation takes, and results.
        s.Operation("Place", [](Marker& m, eng::Vec3 at) { m.transform().SetLocalPosition(at); });
        // Place writes the local position and this returns the world one, so on a child of Pool,
        // which stands at x 10, the two differ by 10 in x.
        s.Operation("Where", [](Marker& m) { return m.transform().position(); });
        s.Operation("Aim", [](Marker&, eng::Vec2 v) { return v * 2; });
        s.Operation("Negate", [](Marker&, bool b) { return !b; });
        s.Operation("PathOf", [](Marker&, eng::GameObject& o) { return o.Path(); });
        // The list argument is given in a script by naming a field, and the sum is made in long
        // long, so a value beyond 32 bits comes through whole.
        s.Operation("HitsOf", [](Marker&, const std::vector<int>& rounds, long long more) {
            return rounds.front() + more;
        });
        s.Operation("Say", [](Marker&, const std::string& words) { return words; });
    }
};

// A known type that no object in the scene carries: inspecting it gives an empty list, where an
// unknown type name is an error.
class Unplaced final : public eng::Component {
    QUILL_COMPONENT(Unplaced)
};

// Remembers the keys pressed in each frame, by the names the window backend reports.
class KeyLog final : public eng::Component {
    QUILL_COMPONENT(KeyLog)
  public:
    // Names in the order they were pressed, one frame after another; presses within a single frame
    // would follow the order of the list in Update.
    std::vector<std::string> seen;
    void Update() override {
        for (const char* name : {"Space", "J", "Escape", "Left Shift", "F11"})
            if (services().input.KeyPressed(name))
                seen.push_back(name);
    }
};

// Builds the smallest game the tests can share. The order of creation matters: Root's Marker comes
// first, so it is the one that Inspect("Marker")[0] returns, and the three Traps come before Lamp,
// so child 1 of Pool is Trap[1].
eng::GameDefinition OneScene() {
    eng::GameDefinition d;
    // The default is a number, so a settings file that gives text for volume is refused.
    d.declareSettings = [](eng::Settings& s) { s.Declare("volume", 1.0); };
    d.addScenes = [](eng::SceneManager& scenes) {
        scenes.Add("Only", [](eng::Scene& scene) {
            scene.CreateObject("Root").AddComponent<Marker>();
            scene.CreateObject("Child", scene.Find("Root"));
            scene.CreateObject("Keys").AddComponent<KeyLog>();
            // A pool: copies share a name, one sibling does not.
            eng::GameObject& pool = scene.CreateObject("Pool");
            for (int i = 0; i < 3; ++i)
                scene.CreateObject("Trap", &pool).AddComponent<Marker>();
            scene.CreateObject("Lamp", &pool);
            // Two objects of one name at the top of the scene, to show that root objects are
            // numbered as siblings are.
            scene.CreateObject("Twin");
            scene.CreateObject("Twin");
            // With Pool at x 10 and its second Trap at a local (1, 2, 0), that Trap's world
            // position is (11, 2, 0).
            pool.transform().SetLocalPosition({10, 0, 0});
            pool.GetChild(1)->transform().SetLocalPosition({1, 2, 0});
        });
    };
    return d;
}

// Returns an empty optional when the arguments are refused. The error text is dropped, so a test
// that needs it calls ParseOptions or RunApp itself.
std::optional<eng::Options> Parse(std::vector<std::string> args) {
    std::ostringstream err;
    return eng::ParseOptions(args, err);
}

struct Outcome {
    int status;
    std::string err;
};
// Goes through the whole start, so that the exit status can be checked as well as the message.
// Standard error alone is captured here; a test that wants the help text captures standard output
// around the call.
Outcome RunApp(const std::vector<std::string>& args) {
    testing::internal::CaptureStderr();
    const int status = eng::AppMain(args, OneScene());
    return {status, testing::internal::GetCapturedStderr()};
}

// Runs a script through the automation, as `--script` does; returns the error, empty if none.
std::string RunScriptText(eng::Harness& h, const std::string& text) {
    // The name s.txt, passed along with the text below, is what error messages carry in front of
    // the line number. A ScriptError becomes the returned text, while an exception of another type
    // passes on and fails the test.
    std::istringstream in(text);
    try {
        h.automation().RunScript(in, "s.txt");
    } catch (const eng::ScriptError& e) {
        return e.what();
    }
    return {};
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
    // A lone --headless is refused, though the same flag parses above together with --script.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--frobnicate"},
                                                                 {"--seed"},
                                                                 {"--seed", "x"},
                                                                 {"--screen", "1920"},
                                                                 {"--safe-area", "1,2,3"},
                                                                 {"--headless"}})
        EXPECT_FALSE(Parse(bad)) << bad[0];
}

TEST(CommandLine, WindowPacingOptionsParseAndABadOneIsAUsageErrorNamingIt) {
    struct Good {
        std::vector<std::string> args;
        int fps;
        bool vsync, frameStats;
    };
    // An empty argument list shows the defaults: no frame rate given, vsync on, statistics off.
    // The values 10 and 1000 are the ends of the accepted range, and the refused 9 and 1001 below
    // lie just outside it.
    for (const Good& g : std::vector<Good>{{{}, 0, true, false},
                                           {{"--fps", "30"}, 30, true, false},
                                           {{"--fps=1000", "--no-vsync"}, 1000, false, false},
                                           {{"--fps", "10", "--frame-stats"}, 10, true, true}}) {
        auto o = Parse(g.args);
        ASSERT_TRUE(o) << testing::PrintToString(g.args);
        EXPECT_EQ(o->fps, g.fps);
        EXPECT_EQ(o->vsync, g.vsync);
        EXPECT_EQ(o->frameStats, g.frameStats);
    }
    struct Bad {
        std::vector<std::string> args;
        const char* named;
    };
    // Zero is the value fps has when the option is absent, yet giving --fps 0 is an error. The
    // last two rows are well formed and are refused because pacing options do not go with
    // --headless.
    for (const Bad& b :
         std::vector<Bad>{{{"--fps"}, "--fps"},
                          {{"--fps", "9"}, "--fps"},
                          {{"--fps", "1001"}, "--fps"},
                          {{"--fps", "0"}, "--fps"},
                          {{"--fps", "-30"}, "--fps"},
                          {{"--fps", "59.94"}, "--fps"},
                          {{"--fps", "sixty"}, "--fps"},
                          {{"--no-vsync=yes"}, "--no-vsync"},
                          {{"--headless", "--script", "-", "--fps", "30"}, "--fps"},
                          {{"--headless", "--script", "-", "--no-vsync"}, "--no-vsync"}}) {
        const Outcome run = RunApp(b.args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(b.args);
        EXPECT_NE(run.err.find(b.named), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    }
    testing::internal::CaptureStdout();
    // Asking for help wins over the bad frame rate beside it: the status is 0 and the text goes to
    // standard output.
    const Outcome help = RunApp({"--fps", "0", "--help"});
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--fps N", "--no-vsync", "--frame-stats"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
}

TEST(CommandLine, TheRendererOptionParsesAndABadOneIsAUsageErrorNamingIt) {
    EXPECT_EQ(Parse({})->renderer, eng::RendererMode::Auto);
    EXPECT_EQ(Parse({"--renderer", "gpu"})->renderer, eng::RendererMode::Gpu);
    EXPECT_EQ(Parse({"--renderer=software"})->renderer, eng::RendererMode::Software);
    EXPECT_EQ(Parse({"--renderer", "auto"})->renderer, eng::RendererMode::Auto);
    // The three ways to fail: no value, a word that is not a mode, and a valid mode in a headless
    // run.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--renderer"},
          {"--renderer", "opengl"},
          {"--headless", "--script", "-", "--renderer", "software"}}) {
        const Outcome run = RunApp(bad);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(bad);
        EXPECT_NE(run.err.find("--renderer"), std::string::npos) << run.err;
    }
    testing::internal::CaptureStdout();
    RunApp({"--help"});
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--renderer MODE"), std::string::npos);
}

TEST(CommandLine, EmptyValuesAreRefused) {
    // An empty data folder would fall back to the player's real one.
    for (const char* flag : {"--data-dir", "--settings", "--script", "--seed", "--screen"}) {
        std::ostringstream err;
        // A valid --script follows the empty value, so a missing script cannot be the reason for
        // the refusal. The message must also name the flag under test.
        EXPECT_FALSE(eng::ParseOptions({"--headless", flag, "", "--script", "-"}, err)) << flag;
        EXPECT_NE(err.str().find(flag), std::string::npos) << err.str();
    }
}

TEST(CommandLine, AScriptThatIsNotAReadableFileStopsTheStartWithOneLine) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir / "data");
    // A folder exists but cannot be read as a script, so a test for existence alone would let the
    // first case through.
    for (const std::filesystem::path& script : {dir.path(), dir / "missing.txt"}) {
        const Outcome run = RunApp(
            {"--headless", "--data-dir", (dir / "data").string(), "--script", script.string()});
        // The data folder was made beforehand and must still be empty at the end, which shows that
        // the script is checked before the start writes there.
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(script.string()), std::string::npos) << run.err;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir / "data")) << "nothing started";
}

TEST(CommandLine, ValuesTakeEitherFormAndTheSharedDirNamesTheSharedRoot) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--data-dir", "/d/a/b/c/files", "--shared-dir", "/s", "--settings", "/f.json"},
             {"--data-dir=/d/a/b/c/files", "--shared-dir=/s", "--settings=/f.json"}}) {
        auto o = Parse(args);
        ASSERT_TRUE(o) << args[0];
        EXPECT_EQ(o->dataDir, "/d/a/b/c/files");
        EXPECT_EQ(o->settingsFile, "/f.json");
        EXPECT_EQ(eng::PathsFor(*o).SharedStorageRoot(), std::filesystem::path("/s"));
    }
    // Without --shared-dir the shared root is found four levels above the data folder: from
    // /d/a/b/c/files up through c, b and a to /d.
    auto fourUp = Parse({"--data-dir=/d/a/b/c/files"});
    ASSERT_TRUE(fourUp);
    EXPECT_EQ(eng::PathsFor(*fourUp).SharedStorageRoot(), std::filesystem::path("/d"));
    // A value must not be empty in the "=" form either, and a flag that takes no value refuses
    // one.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--shared-dir"},
                                                                 {"--shared-dir="},
                                                                 {"--data-dir="},
                                                                 {"--headless=1", "--script", "-"}})
        EXPECT_FALSE(Parse(bad)) << bad[0];
}

TEST(CommandLine, AMalformedSettingsFileStopsTheStartWithItsPositionAndStaysUntouched) {
    testing_support::TempDir dir;
    // The value is missing on the second line, so the message has to point to settings.json:2.
    const std::string text = "{\n  \"volume\": ,\n}";
    std::ofstream(dir / "settings.json") << text;
    eng::Engine engine(eng::MakeBackend(true));
    std::ostringstream err;
    EXPECT_EQ(eng::PrepareEngine(engine, eng::Harness::OptionsFor(dir.path()), OneScene(), err), 2);
    const std::string said = err.str();
    EXPECT_NE(said.find("settings.json:2:"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line";
    // Read back in full and compared, so a start that rewrote the broken file with defaults, and
    // lost the player's text, would fail here.
    std::ifstream in(dir / "settings.json");
    std::stringstream back;
    back << in.rdbuf();
    EXPECT_EQ(back.str(), text);
}

// A window start stopped by its settings shows a message box besides the log line; a headless
// one, which nobody watches, only logs.
TEST(CommandLine, ASettingsErrorAtAWindowStartIsShownInAMessageBox) {
    struct Case {
        const char* settings;
        bool headless;
        const char* named;  // what the box says; nullptr: no box
    };
    // An unfinished file is reported with its position and a value of the wrong type with its
    // setting's name. The same wrong value in a headless start shows no box, and neither does a
    // sound file.
    const Case cases[] = {
        {"{\"volume\": ", false, "settings.json:1:"},
        {"{\"volume\": \"loud\"}", false, "setting \"volume\" must be a number"},
        {"{\"volume\": \"loud\"}", true, nullptr},
        {"{\"volume\": 0.5}", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        testing_support::TempDir dir;
        std::ofstream(dir / "settings.json") << c.settings;
        eng::Engine engine(eng::MakeBackend(true));
        std::vector<std::pair<std::string, std::string>> shown;
        // Takes the place of a real message box: it records the title and text and reports the box
        // as shown.
        engine.services().dialogs.SetPresenter(
            [&shown](const std::string& title, const std::string& text) {
                shown.emplace_back(title, text);
                return true;
            });
        eng::Options o = eng::Harness::OptionsFor(dir.path());
        // The backend is made the same way for each case; this option alone makes it a window
        // start or a headless one.
        o.headless = c.headless;
        std::ostringstream err;
        const int status = eng::PrepareEngine(engine, o, OneScene(), err);
        if (!c.named) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        EXPECT_EQ(status, 2);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].first, "Quillmoor");
        EXPECT_NE(shown[0].second.find(c.named), std::string::npos) << shown[0].second;
        EXPECT_EQ(shown[0].second.find("quillmoor: "), std::string::npos) << "the log's own prefix";
        EXPECT_NE(err.str().find(c.named), std::string::npos) << "and the log line as before";
    }
}

// F11 switches the mode through the platform's control, wherever the game is; without one the
// mode is held as asked.
TEST(CommandLine, TheFullScreenKeySwitchesTheWindowModeThroughThePlatform) {
    testing_support::TempDir dir;
    eng::Harness h(OneScene(), dir.path());
    eng::WindowMode& mode = h.services().windowMode;
    // No control is set yet, so the mode itself remembers the switch and reads as full screen.
    h.Run("key F11");
    EXPECT_TRUE(mode.fullscreen());
    bool platformFull = false;
    std::vector<bool> asked;
    // The first function tells the platform's present state and the second asks for a change. From
    // here on the platform's state counts, and it starts as windowed although the mode held full
    // screen before. The next key press therefore asks for true and the one after for false.
    mode.SetControl({[&platformFull] { return platformFull; },
                     [&](bool full) {
                         asked.push_back(full);
                         platformFull = full;
                         return true;
                     }});
    h.Run("key F11");
    h.Run("key F11");
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    EXPECT_FALSE(mode.fullscreen());
    EXPECT_EQ(h.scene().Find("Keys")->GetComponent<KeyLog>()->seen,
              (std::vector<std::string>{"F11", "F11", "F11"}))
        << "the key still reaches the game";
}

TEST(Automation, SetWritesAFieldAsInspectShowsItAndRefusesAnyOtherWithOneLine) {
    testing_support::TempDir dir;
    eng::Harness h(OneScene(), dir.path());
    h.Run("set Marker.hits 7");
    h.Run("set Marker.label \"two words\"");
    // Marker does not describe this field itself; a component has it in addition to its own.
    h.Run("set Marker.enabled false");
    const eng::Json fields = h.Inspect("Marker")[0]["fields"];
    EXPECT_EQ(fields["hits"], 7);
    EXPECT_EQ(fields["label"], "two words");
    EXPECT_EQ(fields["enabled"], false);
    h.Run("set Marker.label bare");
    EXPECT_EQ(h.Inspect("Marker")[0]["fields"]["label"], "bare");
    // On the object a path names, where the type has several instances.
    h.Run("set Pool/Trap[2] Marker.hits 9");
    EXPECT_EQ(h.Inspect("Pool/Trap[2]")[0]["fields"]["hits"], 9);
    EXPECT_EQ(h.Inspect("Marker")[0]["fields"]["hits"], 7);

    // The messages are compared whole. A command given through Run fails without a file name and
    // line in front, which RunScript adds. A bare word is accepted as text above, but a bare 3 is
    // read as a number and refused for a text field.
    const struct {
        const char* line;
        const char* error;
    } bad[] = {
        {"set Marker.nope 1", "Marker.nope: no such field"},
        {"set Marker.hits 1.5", "Marker.hits: not a whole number: 1.5"},
        {"set Marker.hits true", "Marker.hits: not a whole number: true"},
        {"set Marker.label 3", "Marker.label: not a text: 3"},
        {"set Nothing.hits 1", "unknown type or path: Nothing.hits"},
        {"set Nowhere Marker.hits 1", "no object at path: Nowhere"},
        {"set Root/Child Marker.hits 1", "no Marker on Root/Child"},
    };
    for (const auto& b : bad) {
        try {
            h.Run(b.line);
            // Reached if no error was thrown; without it a wrongly accepted line would pass
            // unnoticed.
            ADD_FAILURE() << b.line << " was taken";
        } catch (const eng::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), b.error) << b.line;
        }
    }
    EXPECT_EQ(h.Inspect("Marker")[0]["fields"]["hits"], 7) << "a refused value leaves the field";
}

TEST(Automation, CommandsInspectInvokeAndFailWithTheirLine) {
    testing_support::TempDir dir;
    eng::Harness h(OneScene(), dir.path());
    h.Run("invoke Marker.Hit 2");
    h.Run("invoke Marker.Hit 1   # a comment");
    EXPECT_EQ(h.Inspect("Marker")[0]["fields"]["hits"], 3);
    EXPECT_EQ(h.Inspect("Unplaced"), eng::Json::array());
    EXPECT_EQ(h.Inspect("Root/Child")[0]["path"], "Root/Child");
    h.Run("frames 3");
    // The count is exactly 3, so the invoke and inspect commands before it ran no frames of their
    // own.
    EXPECT_EQ(h.services().time.frameCount, 3);

    // The refusals include unknown names, values that do not convert, missing arguments and an
    // unclosed quote. Any standard exception will do here, as the wording is not under test.
    for (const char* bad :
         {"inspect NoSuchType", "invoke Marker.Nope", "invoke Marker.Hit x", "frames -1",
          "click Nowhere", "type \"unclosed", "warp 9", "scroll Root 10", "scroll Root 1 x",
          "invoke Root", "invoke Root Marker.Nope", "invoke Nowhere Marker.Hit"})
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

TEST(Automation, SecondsMustBeAFiniteDurationWithinTheFrameBound) {
    testing_support::TempDir dir;
    eng::Harness h(OneScene(), dir.path());
    // At 60 frames a second 40000000 seconds would be 2.4 billion frames, more than a 32-bit int
    // can hold, and 2147483648 frames is one more than its largest value. The check on the frame
    // count shows that each bad line is refused before it runs a frame.
    for (const char* bad : {"seconds nan", "seconds inf", "seconds -inf", "seconds -1",
                            "seconds 1e30", "seconds 40000000", "seconds 2s", "frames 2147483648"})
        EXPECT_THROW(h.Run(bad), eng::ScriptError) << bad;
    EXPECT_EQ(h.services().time.frameCount, 0);
    h.Run("seconds 0.5");
    EXPECT_EQ(h.services().time.frameCount, 30);
}

TEST(Automation, ScriptsWithCrLfLineEndsRunAndNameTheirLines) {
    testing_support::TempDir dir;
    eng::Harness h(OneScene(), dir.path());
    // The carriage return has to be taken off each line, or the last word would be "2\r" and not a
    // number. One frame and then two make the count of 3.
    EXPECT_EQ(RunScriptText(h, "frames 1\r\n# a comment\r\ninvoke Marker.Hit 2\r\nframes 2\r\n"),
              "");
    EXPECT_EQ(h.services().time.frameCount, 3);
    EXPECT_EQ(h.Inspect("Marker")[0]["fields"]["hits"], 2);
    // The message ends with the bare command name, with no carriage return behind it.
    EXPECT_EQ(RunScriptText(h, "frames 1\r\nwarp 9\r\n"), "s.txt:2: unknown command: warp");
}

TEST(Automation, KeysAreSdlNamesInAnyCaseAndAnUnknownOneNamesItsLine) {
    testing_support::TempDir dir;
    eng::Harness h(OneScene(), dir.path());
    for (const char* line : {"key space", "key j", "key ESCAPE", "key \"left shift\"", "key f11"})
        h.Run(line);
    // Each key appears once and in the order of the commands, so a key command also runs the frame
    // in which the scene sees the press. The log holds the names in their own spelling, whatever
    // case the script used.
    EXPECT_EQ(h.scene().FindComponent<KeyLog>()->seen,
              (std::vector<std::string>{"Space", "J", "Escape", "Left Shift", "F11"}));
    for (const char* bad : {"key NoSuchKey", "key \"\"", "key Spacebar"})
        EXPECT_THROW(h.Run(bad), eng::ScriptError) << bad;
    const std::string error = RunScriptText(h, "frames 1\nkey NoSuchKey\n");
    EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << error;
    EXPECT_NE(error.find("NoSuchKey"), std::string::npos) << error;
}

TEST(Automation, SiblingsThatShareANameHaveTheirOwnPaths) {
    testing_support::TempDir dir;
    eng::Harness h(OneScene(), dir.path());
    std::vector<std::string> paths;
    for (const eng::Json& entry : h.Inspect("Marker"))
        paths.push_back(entry["path"]);
    // The number counts from 0 among siblings of the same name and is added only where a name is
    // shared, so the path that inspect prints can be given back to a command.
    EXPECT_EQ(paths,
              (std::vector<std::string>{"Root", "Pool/Trap[0]", "Pool/Trap[1]", "Pool/Trap[2]"}));
    EXPECT_EQ(h.Inspect("Pool/Lamp")[0]["path"], "Pool/Lamp") << "a unique name stays bare";
    EXPECT_EQ(h.Inspect("Twin[1]")[0]["path"], "Twin[1]");
    EXPECT_EQ(h.Inspect("Pool/Trap[2]")[0]["path"], "Pool/Trap[2]");
    // Addresses are compared, to show that the path leads to that very object and not to another
    // with the same name.
    EXPECT_EQ(&h.automation().ResolveTarget("Pool/Trap[1]"), h.scene().Find("Pool")->GetChild(1));

    // With a path in front the operation goes to that object's Marker, and the sibling's count
    // stays 0.
    h.Run("invoke Pool/Trap[2] Marker.Hit 5");
    EXPECT_EQ(h.Inspect("Pool/Trap[2]")[0]["fields"]["hits"], 5);
    EXPECT_EQ(h.Inspect("Pool/Trap[1]")[0]["fields"]["hits"], 0);
    // One past the last index, an index that is not a number, and an index above 0 on a name that
    // occurs once.
    for (const char* bad : {"inspect Pool/Trap[3]", "inspect Pool/Trap[x]", "inspect Pool/Lamp[1]"})
        EXPECT_THROW(h.Run(bad), eng::ScriptError) << bad;
}

TEST(Automation, EveryEntryShowsItsPositionAndLocalPosition) {
    testing_support::TempDir dir;
    eng::Harness h(OneScene(), dir.path());
    const eng::Json entry = h.Inspect("Pool/Trap[1]")[0];
    EXPECT_EQ(entry["position"], eng::Json::array({11, 2, 0}));
    // A missing key gives null here, which fails the comparison with a clear message.
    EXPECT_EQ(entry.value("localPosition", eng::Json()), eng::Json::array({1, 2, 0}));
    EXPECT_EQ(h.Inspect("Pool/Lamp")[0].value("localPosition", eng::Json()),
              eng::Json::array({0, 0, 0}))
        << "an object without components too";
    // The dump lists the whole scene, so this covers the objects without components as well.
    h.Run("dump");
    const eng::Json dump = eng::Json::parse(h.TakeOutput());
    for (const eng::Json& object : dump)
        EXPECT_TRUE(object.contains("localPosition")) << object["path"];
}

TEST(Automation, InvokeTakesEveryKindOfArgumentAndPrintsWhatAnOperationReturns) {
    testing_support::TempDir dir;
    eng::Harness h(OneScene(), dir.path());
    // The lines run in order on one scene, so Where reports what Place has just set: local (1,
    // 2.5, -3) under Pool at x 10 gives 11, 2.5, -3. An operation without a result prints nothing.
    // HitsOf adds the 4 in rounds to 5000000000, a sum beyond 32 bits.
    const std::pair<const char*, const char*> cases[] = {
        {"invoke Pool/Trap[2] Marker.Place 1 2.5 -3", ""},
        {"invoke Pool/Trap[2] Marker.Where", "[11.0,2.5,-3.0]\n"},
        {"invoke Marker.Aim 1 -2", "[2.0,-4.0]\n"},
        {"invoke Marker.Negate false", "true\n"},
        {"invoke Marker.PathOf Pool/Trap[2]", "\"Pool/Trap[2]\"\n"},
        {"invoke Marker.Hit 4", ""},
        {"invoke Marker.HitsOf Marker.rounds 5000000000", "5000000004\n"},
        {"invoke Marker.Say two words", "\"two words\"\n"},
    };
    for (const auto& [line, printed] : cases) {
        h.Run(line);
        // The output is taken after each line, so a row is compared with its own text and not with
        // what earlier rows printed.
        EXPECT_EQ(h.TakeOutput(), printed) << line;
    }
    // Too few numbers, values that are not finite, a word that is not a boolean, an object or
    // field that does not exist, and an object named where a field is needed.
    for (const char* bad :
         {"invoke Marker.Place 1 2", "invoke Marker.Place 1 nan 0", "invoke Marker.Aim inf 0",
          "invoke Marker.Negate yes", "invoke Marker.PathOf Nowhere",
          "invoke Marker.HitsOf Marker.nope 1", "invoke Marker.HitsOf Root 1"})
        EXPECT_THROW(h.Run(bad), std::exception) << bad;
}

namespace {

// A window run's script keeps to its game time: each frame ends with a wait to the start of the
// next, 1/60 s later on the clock, instead of running as fast as the processor allows.
TEST(Automation, AWindowRunsScriptFramesKeepToTheirGameTime) {
    testing_support::TempDir dir;
    eng::Harness h(OneScene(), dir.path());
    // A clock that moves only when the wait function below sets it, so the frames themselves take
    // no time and the waits can be predicted.
    double now = 100;
    std::vector<double> waits;
    // The first function reads the clock and the second waits until a given time. This one notes
    // the time asked for and jumps the clock there, so the test does not really wait.
    h.automation().PaceFrames({[&now] { return now; },
                               [&](double until) {
                                   waits.push_back(until);
                                   now = until;
                               }});
    const long long before = h.services().time.frameCount;
    h.Run("frames 4");
    EXPECT_EQ(h.services().time.frameCount, before + 4);
    ASSERT_EQ(waits.size(), 3u) << "the first frame starts the schedule";
    // Four frames have three gaps, so the waits end at 100 + 1/60, 100 + 2/60 and 100 + 3/60. Each
    // is measured from the start of the schedule.
    for (size_t i = 0; i < waits.size(); ++i)
        EXPECT_NEAR(waits[i], 100 + (i + 1) / 60.0, 1e-6);
}

}  // namespace

// A fault in the game's own content stops the start before anything opens: one line, exit 2, and
// for a window start the same line in a message box.
TEST(CommandLine, AFaultInTheGamesContentStopsTheStartWithItsLine) {
    const std::string fault = R"(data/shop.json: entry "swords[3].cost": must be a whole number)";
    for (bool headless : {true, false}) {
        testing_support::TempDir dir;
        eng::Engine engine(eng::MakeBackend(true));
        std::vector<std::string> shown;
        engine.services().dialogs.SetPresenter(
            [&shown](const std::string&, const std::string& text) {
                shown.push_back(text);
                return true;
            });
        eng::GameDefinition game = OneScene();
        // An empty optional would mean that the data is in order; a text is the fault and stops
        // the start.
        game.checkData = [&fault] { return std::optional<std::string>(fault); };
        eng::Options o = eng::Harness::OptionsFor(dir.path());
        o.headless = headless;
        std::ostringstream err;
        EXPECT_EQ(eng::PrepareEngine(engine, o, game, err), 2);
        // The log line is the fault with the program's prefix and a line end, while the box in a
        // window start gets the bare fault.
        EXPECT_EQ(err.str(), "quillmoor: " + fault + "\n");
        EXPECT_EQ(shown, headless ? std::vector<std::string>{} : std::vector<std::string>{fault});
    }
}
