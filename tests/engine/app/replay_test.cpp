/*
 * Runs a small game in-process through `AppMain`, records it to a replay file, then plays that
 * file back and compares what the two runs report. `Recorded` writes the player's files and a
 * script and makes the recording; `Replay` starts a second run from the file, with an optional
 * script that acts after the recorded input. The scene's components turn their input and web
 * results into fields, which `inspect` prints as JSON for the tests to parse. Several tests edit
 * the file between the two runs to see what playback takes from it or refuses. The last test
 * checks the JSON form of input and frames without running a game.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/ReplayFormat.h"
#include "engine/app/ReplayPlayer.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/web/Web.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

// Keeps a trace of everything a frame's input holds, the random numbers drawn, the clock, the
// screen and the window's events, so a replay that gives a frame anything else shows in `trace`.
class Tally final : public eng::Component {
    QUILL_COMPONENT(Tally)
  public:
    std::string trace;
    int taps = 0;
    // Overwritten in each update, so an inspection shows the clock of the last frame played, in
    // whole milliseconds.
    long long clockMillis = 0;
    // Goes up on both values of the pause callback's argument, so a pause followed by a resume
    // counts two.
    int pauses = 0;
    int quits = 0;

    void Update() override {
        const eng::Input& in = services().input;
        std::ostringstream line;
        for (const auto& key : in.pressedKeys())
            line << "k" << key;
        for (const auto& t : in.touches())
            line << "t" << t.id << "," << t.position.x << "," << t.pressed << t.released;
        if (in.pointerDown)
            ++taps;
        if (in.PadPressed(eng::PadButton::A))
            line << "A";
        line << in.typedText() << (in.focusLost ? "L" : "") << (in.focusGained ? "G" : "");
        // One number is drawn in every update, whatever the input. A replay with another seed, or
        // with a draw too many or too few, therefore gets different numbers from that point on.
        // The bar closes the frame's entry, so even a frame without input lengthens the trace.
        line << services().random.Range(0, 10) << "|";
        trace += line.str();
        clockMillis = services().time.Now().unixMicros / 1000;
    }
    void OnApplicationPause(bool) override { ++pauses; }
    void OnApplicationQuit() override { ++quits; }
    static void Describe(eng::Schema<Tally>& s) {
        s.Field("trace", &Tally::trace);
        s.Field("taps", &Tally::taps);
        s.Field("clockMillis", &Tally::clockMillis);
        s.Field("pauses", &Tally::pauses);
        s.Field("quits", &Tally::quits);
        // Read from the engine's time when the scene is inspected rather than stored, so comparing
        // all fields also compares how many frames each run has had.
        s.Derived("frames", [](const Tally& t) {
            return static_cast<long long>(t.services().time.frameCount);
        });
        // Gives the scripts' `invoke` something that changes the scene without any input:
        // `Tally.Mark x` appends "mx" to the trace.
        s.Operation("Mark", [](Tally& t, const std::string& mark) { t.trace += "m" + mark; });
    }
};

// Asks the web once, in its third frame, and keeps what came back.
class Asker final : public eng::Component {
    QUILL_COMPONENT(Asker)
  public:
    std::shared_ptr<eng::WebRequest> request;
    std::string answer;
    void Update() override {
        if (services().time.frameCount == 3)
            request = services().Get<eng::Web>()->Get("http://127.0.0.1:1/nothing-listens-here");
        // The empty check keeps the first result and stops later frames from building the text
        // again. The "error " prefix is there even when the error is empty, so a finished request
        // never leaves `answer` empty.
        if (request && request->IsDone() && answer.empty())
            answer =
                "error " + request->error() + ", status " + std::to_string(request->responseCode());
    }
    static void Describe(eng::Schema<Asker>& s) { s.Field("answer", &Asker::answer); }
};

// The shared store's file a run reads, as the game names its save there.
constexpr const char* kSharedFile = "store/save.bin";

// Both the recording and its playback are built from this definition. The version must stay "7.1"
// in step with the tests that look for it in the header, and `token` has to be marked secret for
// the withholding test to mean anything.
eng::GameDefinition OneScene() {
    eng::GameDefinition d;
    d.version = "7.1";
    d.declareSettings = [](eng::Settings& s) {
        s.Declare("speed", 1.0);
        s.Declare("token", "");
        s.MarkSecret("token");
    };
    d.sharedFiles = [](const eng::Services&) {
        return std::vector<std::filesystem::path>{kSharedFile};
    };
    d.addScenes = [](eng::SceneManager& scenes) {
        scenes.Add("Only", [](eng::Scene& scene) {
            scene.CreateObject("Counter").AddComponent<Tally>();
            scene.CreateObject("Asker").AddComponent<Asker>();
        });
    };
    return d;
}

struct Outcome {
    int status;
    std::string out, err;
};
// Runs the whole application inside the test process and returns its exit status and both streams.
// Each capture is ended by fetching it, which has to happen before the next call, since GoogleTest
// allows one capture of a stream at a time.
Outcome RunApp(const std::vector<std::string>& args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = eng::AppMain(args, OneScene());
    std::string out = testing::internal::GetCapturedStdout();
    return {status, out, testing::internal::GetCapturedStderr()};
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed by the end of
// the statement and a run started next sees the full text. Binary mode keeps the bytes as given.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}
std::string Read(const std::filesystem::path& file) {
    return eng::ReadWholeFile(file).data;
}

// A recorded run: every kind of input a script can give, a command that acts on the scene, and
// the window's events; the recording's own inspection of the scene at its end.
struct Recorded {
    // Must stay declared before `replay`, whose initializer uses it: members are initialized in
    // order of declaration.
    testing_support::TempDir dir;
    std::filesystem::path replay = dir.root() / "run.replay";
    std::string endOfRun;
    explicit Recorded(const std::string& script = {},
                      const std::string& settings = "{\"speed\": 2.5}\n") {
        Write(dir / "prefs.json", "{\"best\": 3}\n");
        Write(dir / "settings.json", settings);
        std::filesystem::create_directories(dir.root() / "store");
        // The length is passed because the second byte is zero, and without it the string would
        // end after one byte. 0xff never occurs in UTF-8, so these bytes also show that the header
        // can hold content that is not text.
        Write(dir.root() / kSharedFile, std::string("\x01\x00\xff", 3));
        Write(dir.root() / "run.txt",
              script.empty() ? "frames 3\nkey Space\ntap 10 20\ntouch down 4 30 40\n"
                               "touch move 4 31 41\ntouch up 4 32 42\npad connect\npad a 2\n"
                               "invoke Tally.Mark x\nwindow minimize\nwindow restore\n"
                               "window focus-lost\nframes 2\ninspect Tally\nwindow close\n"
                             : script);
        const Outcome o = RunApp({"--headless", "--data-dir", dir.path().string(), "--seed", "9",
                                  "--screen", "640x360", "--script",
                                  (dir.root() / "run.txt").string(), "--record", replay.string()});
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed recording is
        // reported here but the test goes on with whatever output there was.
        EXPECT_EQ(o.status, 0) << o.err;
        endOfRun = o.out;
    }
};

// Passes no seed, data folder or screen size, as those are refused next to `--replay`. What the
// recorded run printed is not printed again, so `out` holds just the output of `script` and parses
// as a single JSON document.
Outcome Replay(const std::filesystem::path& file, const std::string& script = {}) {
    std::vector<std::string> args = {"--headless", "--replay", file.string()};
    if (!script.empty()) {
        Write(file.string() + ".after", script);
        args.insert(args.end(), {"--script", file.string() + ".after"});
    }
    return RunApp(args);
}

TEST(Replay, PlaysTheRecordedRunBackToTheSameSceneFromItsOwnFiles) {
    Recorded run;
    ASSERT_FALSE(run.endOfRun.empty());
    const eng::Json recorded = eng::Json::parse(run.endOfRun);
    EXPECT_GT(recorded[0]["fields"]["taps"], 0);
    EXPECT_NE(recorded[0]["fields"]["trace"].get<std::string>().find("mx"), std::string::npos);
    // The script inspects before it closes the window, so the recording's own output still shows
    // no quit.
    EXPECT_EQ(recorded[0]["fields"]["quits"], 0);

    // The player's files change after the run; the replay starts from the ones it recorded.
    Write(run.dir / "prefs.json", "{\"best\": 99}\n");
    const Outcome o = Replay(run.replay, "inspect Tally\n");
    ASSERT_EQ(o.status, 0) << o.err;
    const eng::Json replayed = eng::Json::parse(o.out);
    eng::Json fields = replayed[0]["fields"];
    // The close came last in the run: the replay has it too, before its script.
    EXPECT_EQ(fields["quits"], 1);
    // The one expected difference is evened out, so that the comparison below can cover all the
    // other fields at once.
    fields["quits"] = 0;
    EXPECT_EQ(fields, recorded[0]["fields"]);
    EXPECT_EQ(Read(run.dir / "prefs.json"), "{\"best\": 99}\n");
}

TEST(Replay, AWebRequestEndsAsItDidInTheRunAndNothingIsSent) {
    // The request starts in the third frame; the sleep gives it time to fail, and the two frames
    // after it let `Asker` notice the end and store the answer.
    Recorded run("frames 3\nsleep 300\nframes 2\ninspect Asker\n");
    const eng::Json recorded = eng::Json::parse(run.endOfRun)[0]["fields"]["answer"];
    ASSERT_TRUE(recorded.is_string()) << run.endOfRun;
    ASSERT_EQ(recorded.get<std::string>().rfind("error ", 0), 0u) << recorded;
    std::string text = Read(run.replay);
    const size_t w = text.find("\nW {");
    ASSERT_NE(w, std::string::npos) << "the request's end is in the file";
    const Outcome same = Replay(run.replay, "inspect Asker\n");
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(eng::Json::parse(same.out)[0]["fields"]["answer"], recorded);

    // The answer comes from the file: another one there is what the replayed request gets.
    const size_t error = text.find("\"error\":\"", w) + 9;
    text.replace(error, text.find('"', error) - error, "from the file");
    // The end line describes the original ending, which the edited answer no longer matches.
    // Without that line there is nothing to compare against, and the run can exit with 0.
    text.erase(text.rfind("end "));
    Write(run.replay, text);
    const Outcome edited = Replay(run.replay, "inspect Asker\n");
    ASSERT_EQ(edited.status, 0) << edited.err;
    // "error from the file" is 19 characters long; the cut leaves out the status that follows it.
    EXPECT_EQ(eng::Json::parse(edited.out)[0]["fields"]["answer"].get<std::string>().substr(0, 19),
              "error from the file");
}

TEST(Replay, KeepsTheStartOfTheRunInItsHeader) {
    Recorded run;
    const std::string text = Read(run.replay);
    std::istringstream lines(text);
    std::string magic, header;
    std::getline(lines, magic);
    std::getline(lines, header);
    EXPECT_EQ(magic, "quillmoor-replay " + std::to_string(eng::kReplayFormatVersion));
    const eng::ReplayHeader h = eng::HeaderFromJson(eng::Json::parse(header));
    EXPECT_EQ(h.gameVersion, "7.1");
    EXPECT_EQ(h.seed, 9u);
    EXPECT_EQ(h.screen.width, 640);
    EXPECT_EQ(h.screen.height, 360);
    EXPECT_EQ(h.settingsFile, "{\"speed\": 2.5}\n");
    EXPECT_EQ(h.dataFiles.at("prefs.json"), "{\"best\": 3}\n");
    // The settings file lies in the same data folder, but must not turn up a second time among the
    // data files.
    EXPECT_EQ(h.dataFiles.count("settings.json"), 0u) << "kept once, as the settings";
    EXPECT_EQ(h.sharedFiles.at(kSharedFile), std::string("\x01\x00\xff", 3));
    // Every record flushed whole; the last is the end line.
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.rfind("\nend "), std::string::npos);
}

TEST(Replay, WithholdsSecretSettingsAndTakesThemFromThePlayersOwn) {
    Recorded run({}, "{\"speed\": 2.5, \"token\": \"s3cret-phrase\"}\n");
    const std::string text = Read(run.replay);
    EXPECT_EQ(text.find("s3cret-phrase"), std::string::npos);
    // A copy stored as hex digits would slip past the plain search above.
    EXPECT_EQ(text.find(eng::ToHex("s3cret-phrase")), std::string::npos);
    std::istringstream lines(text);
    std::string header;
    std::getline(lines, header);
    // The second read overwrites the first line, the format line, and leaves the header.
    std::getline(lines, header);
    const eng::ReplayHeader h = eng::HeaderFromJson(eng::Json::parse(header));
    EXPECT_EQ(h.withheldSettings, std::vector<std::string>{"token"});
    ASSERT_TRUE(h.settingsFile);
    EXPECT_EQ(eng::Json::parse(*h.settingsFile), eng::Json::parse("{\"speed\": 2.5}"));

    // Played where the player's own settings hold the entry, the replay's settings get it back.
    testing_support::TempDir home;
    // Has to be set before the default data folder is asked for, so that the "player's own"
    // settings are the ones in this temporary home.
    testing_support::ScopedEnv xdg("XDG_DATA_HOME", home.root().c_str());
    const std::filesystem::path own = eng::Paths::DefaultDataDir();
    std::filesystem::create_directories(own);
    Write(own / "settings.json", "{\"token\": \"mine\", \"speed\": 9}\n");
    {
        eng::ReplayFolder folder(h);
        // The two sources disagree on `speed`: the recorded 2.5 must win over the player's 9, and
        // only the withheld `token` is taken from the player.
        EXPECT_EQ(eng::Json::parse(Read(folder.settingsFile())),
                  eng::Json::parse("{\"speed\": 2.5, \"token\": \"mine\"}"));
    }
    const Outcome o = Replay(run.replay);
    EXPECT_EQ(o.status, 0) << o.err;
}

TEST(Replay, ARunCutShortAtAFrameStillPlaysToItsLastFrame) {
    Recorded run("frames 30\ntap 5 5\nframes 30\n");
    std::string text = Read(run.replay);
    // Cuts at a line boundary, leaving whole records and no end line. That is accepted, unlike a
    // file that stops in the middle of a line.
    text.erase(text.rfind("end "));
    Write(run.replay, text);
    const Outcome o = Replay(run.replay, "inspect Tally\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(eng::Json::parse(o.out)[0]["fields"]["frames"], 62);
}

TEST(Replay, ABadFileIsOneLineNamingItAndWhatIsWrongWithExitTwo) {
    Recorded run("frames 5\nkey J\n");
    const std::string good = Read(run.replay);
    const size_t header = good.find('\n') + 1, frames = good.find('\n', header) + 1;
    struct Case {
        std::string text;
        std::string says;
    };
    const std::string bumped = "quillmoor-replay " + std::to_string(eng::kReplayFormatVersion + 1) +
                               good.substr(good.find('\n'));
    std::string otherGame = good;
    otherGame.replace(otherGame.find("\"7.1\""), 5, "\"7.0\"");
    std::string miscounted = good;
    // Overwrites the first digit of the count in the end line, leaving the frames themselves
    // untouched.
    miscounted.replace(miscounted.rfind("end ") + 4, 1, "9");
    for (const Case& c : std::vector<Case>{
             {bumped, "replay format version " + std::to_string(eng::kReplayFormatVersion + 1)},
             {otherGame, "recorded by game version 7.0, this is 7.1"},
             {good.substr(0, good.size() - 3), "truncated in line"},
             {good.substr(0, header + 10) + "\n", "line 2 is corrupt"},
             {good.substr(0, frames) + "F {\"dt\": \n" + good.substr(frames), "line 3 is corrupt"},
             {good.substr(0, frames) + "F {\"dt\": \"x\"}\n" + good.substr(frames),
              "line 3 is corrupt (a frame that does not read)"},
             {good.substr(0, frames) + "Z\n" + good.substr(frames), "line 3 is corrupt"},
             {miscounted, "its end line counts"},
             {good + "F {}\n", "follows the end line"},
             {"PK\x03\x04", "not a replay"},
         }) {
        Write(run.replay, c.text);
        const Outcome o = Replay(run.replay);
        EXPECT_EQ(o.status, 2) << c.says;
        EXPECT_TRUE(o.err.starts_with("quillmoor: replay " + run.replay.string() + ": ")) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    }
    const Outcome missing = Replay(run.dir.root() / "none.replay");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("none.replay: no such file"), std::string::npos) << missing.err;
}

TEST(Replay, AReplayThatEndsOtherwiseThanItsRunSaysSo) {
    Recorded run("frames 5\ninvoke Tally.Mark y\nframes 5\n");
    std::string text = Read(run.replay);
    // Removes the command with its newline, so every remaining line still reads well and the end
    // line's count still passes. Only the scene differs, lacking "my" in its trace, which gives
    // exit status 1 instead of the 2 of an unreadable file.
    text.erase(text.find("C invoke"), std::string("C invoke Tally.Mark y\n").size());
    Write(run.replay, text);
    const Outcome o = Replay(run.replay);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("ends otherwise than it was recorded"), std::string::npos) << o.err;
}

TEST(Replay, OptionsThatTheReplayBringsItselfAreRefused) {
    std::ostringstream err;
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--replay", "r", "--seed", "3"},
                                               {"--replay", "r", "--data-dir", "d"},
                                               {"--replay", "r", "--screen", "640x360"},
                                               {"--replay", "r", "--record", "w"},
                                               {"--replay="}})
        EXPECT_FALSE(eng::ParseOptions(args, err)) << args.back();
    EXPECT_TRUE(eng::ParseOptions({"--headless", "--replay", "r"}, err));
    EXPECT_TRUE(eng::ParseOptions({"--record", "w", "--seed", "3"}, err));
}

TEST(ReplayFormat, InputStatesAndFrameChangesGoBackWhole) {
    eng::Input in;
    // The values are picked to be easy to lose: a negative touch id, floats with no exact decimal
    // form, a key pressed and released within one state, and text beyond ASCII.
    in.PressTouch(7, {1.5f, 2.25f});
    in.PressTouch(-3, {9, 9});
    in.MoveTouch(7, {0.1f, 1e-7f});
    in.PressKey("Left Shift");
    in.PressKey("J");
    in.ReleaseKey("J");
    in.PressPad(eng::PadButton::Start);
    in.SetPadStick({-0.5f, 1});
    in.padsConnected = 2;
    in.TypeText("é!");
    in.TurnWheel({0, -0.3f});
    in.LoseFocus();
    const eng::Input::State s = in.Save();
    const eng::Json j = eng::InputToJson(s);
    // Goes through `dump` and `parse`, so the state survives as text in a file and not just as a
    // JSON object in memory.
    EXPECT_EQ(eng::InputToJson(eng::InputFromJson(eng::Json::parse(j.dump()))), j);
    eng::Input back;
    back.Restore(eng::InputFromJson(j));
    EXPECT_TRUE(back.KeyPressed("J"));
    // Pressed and held are separate facts: J went down and up again before the save, so it must
    // come back as pressed but not held.
    EXPECT_FALSE(back.KeyHeld("J"));
    ASSERT_NE(back.HeldTouch(7), nullptr);
    EXPECT_EQ(back.HeldTouch(7)->position.y, 1e-7f);
    EXPECT_TRUE(back.HeldTouch(7)->primary);
    EXPECT_EQ(back.typedText(), "é!");

    eng::ReplayFrame a, b;
    b.dt = 0.1f;
    b.input = s;
    const eng::LocalDateTime start{1'000'000, 3600};
    b.clock = {start.unixMicros + 16'000, 3600};
    const eng::Json before = eng::FrameToJson(a, start), after = eng::FrameToJson(b, start);
    const eng::Json changes = eng::JsonChanges(before, after);
    // Both frames have the same default screen, so the difference leaves it out; patching the
    // earlier frame with the difference must still give the later one in full.
    EXPECT_FALSE(changes.contains("screen"));
    EXPECT_EQ(eng::JsonPatched(before, changes), after);
    EXPECT_EQ(eng::JsonChanges(after, after), eng::Json::object());
    // Reading a frame needs the same `start` it was written with; here the clock must return as
    // 1,016,000 microseconds.
    EXPECT_EQ(eng::FrameFromJson(after, start).clock.unixMicros, b.clock.unixMicros);
}

}  // namespace
