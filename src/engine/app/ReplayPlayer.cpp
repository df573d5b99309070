/*
 * Turns a replay's text into a list of steps and plays them into an engine. The reader checks the
 * file from top to bottom, rebuilds whole frames from the recorded changes and files each web
 * ending by where it happened: in a map by number, on the frame it belongs to, or as a step of its
 * own. The folder lays out the files the run started from. The player then walks the steps in
 * order, up to one frame per call, and at the end compares scene hashes. It holds references to
 * the engine, the automation and the replay, so all three must outlive it.
 */
#include "engine/app/ReplayPlayer.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

#include "engine/app/Automation.h"
#include "engine/app/Engine.h"
#include "engine/app/Inspection.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/StorageOptions.h"

namespace eng {

namespace {

// The reader's one way out: the file's name, then what is wrong with it.
[[noreturn]] void Bad(const std::filesystem::path& file, const std::string& what) {
    throw ReplayError("replay " + file.string() + ": " + what);
}

// Parses with exceptions off, so bad syntax comes back as a discarded value and is reported with
// its line number. Arrays and bare numbers are refused too, as each JSON record is an object.
Json ParseLine(const std::filesystem::path& file, const std::string& text, size_t number) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        Bad(file, "line " + std::to_string(number) + " is corrupt (not a JSON object)");
    return j;
}

}  // namespace

Replay ReadReplay(const std::filesystem::path& file, const std::string& gameVersion) {
    FileRead read = ReadWholeFile(file);
    if (read.status == FileRead::Status::Missing)
        Bad(file, "no such file");
    if (!read.ok())
        Bad(file,
            "cannot be read" + (read.error.empty() ? std::string() : " (" + read.error + ")"));
    const std::string& text = read.data;

    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the line ends and adds no empty line after the last one: "a\nb\n" gives two
    // lines.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The space belongs to the match, so a longer first word fails and substr leaves just the
    // version. An empty file is refused here too, which the look at the last character further
    // down relies on.
    const std::string magic = std::string(kReplayMagic) + " ";
    if (lines.empty() || !lines[0].starts_with(magic))
        Bad(file, "not a replay (it does not start with \"" + std::string(kReplayMagic) + "\")");
    const std::string version = lines[0].substr(magic.size());
    // Compared as text, so "01" or a trailing space is refused as well.
    if (version != std::to_string(kReplayFormatVersion))
        Bad(file, "replay format version " + version + ", this game reads version " +
                      std::to_string(kReplayFormatVersion));
    // Every record is written whole with its line end; a last line without one was cut.
    if (text.back() != '\n')
        Bad(file, "truncated in line " + std::to_string(lines.size()));
    if (lines.size() < 2)
        Bad(file, "truncated before its header");

    Replay replay;
    try {
        replay.header = HeaderFromJson(ParseLine(file, lines[1], 2));
    } catch (const ReplayError& e) {
        Bad(file, e.what());
    }
    if (replay.header.gameVersion != gameVersion)
        Bad(file,
            "recorded by game version " + replay.header.gameVersion + ", this is " + gameVersion);

    // The state the first F line is patched onto. The recorder compares its first frame with an
    // empty object, so that line carries every entry.
    Json frame = FrameToJson(ReplayFrame{}, replay.header.clock);
    // Index 2 is the first record after the magic and header lines; messages count lines from 1.
    for (size_t i = 2; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const size_t number = i + 1;
        const std::string where = "line " + std::to_string(number);
        // A set endFrames doubles as the mark that the end line has been read, so that line must
        // be the last.
        if (replay.endFrames)
            Bad(file, where + " follows the end line");
        ReplayStep step;
        if (line.starts_with("F ")) {
            // The patched object carries over from line to line: an entry that the second F line
            // leaves out keeps the value of the first. Frames therefore have to be read in file
            // order, with none skipped.
            frame = JsonPatched(std::move(frame), ParseLine(file, line.substr(2), number));
            try {
                step.frame = FrameFromJson(frame, replay.header.clock);
            } catch (const std::exception&) {
                Bad(file, where + " is corrupt (a frame that does not read)");
            }
            ++replay.frames;
        } else if (line.starts_with("C ")) {
            step.kind = ReplayStep::Kind::Command;
            step.line = line.substr(2);
        } else if (line == "B 0" || line == "B 1") {
            step.kind = ReplayStep::Kind::Background;
            step.background = line == "B 1";
        } else if (line == "Q") {
            step.kind = ReplayStep::Kind::Close;
        } else if (line.starts_with("W ")) {
            std::pair<uint64_t, WebEnding> ended;
            try {
                ended = EndingFromJson(ParseLine(file, line.substr(2), number));
            } catch (const std::exception&) {
                Bad(file, where + " is corrupt (a web request's end that does not read)");
            }
            // Kept by number and not as a step, because the answer must be at hand while the game
            // is still inside its Get. A second ending with the same number replaces the first.
            if (ended.second.when == WebEnding::When::AtOnce) {
                replay.endedAtOnce[ended.first] = std::move(ended.second);
                continue;
            }
            if (ended.second.when == WebEnding::When::InPoll) {
                // The ending belongs to the latest frame read. The search runs from the back
                // because commands or window events may have been added after that frame.
                auto frameStep = std::find_if(
                    replay.steps.rbegin(), replay.steps.rend(),
                    [](const ReplayStep& s) { return s.kind == ReplayStep::Kind::Frame; });
                if (frameStep == replay.steps.rend())
                    Bad(file, where + " is corrupt (a web request ends before the first frame)");
                frameStep->pollEndings.push_back(std::move(ended));
                continue;
            }
            step.kind = ReplayStep::Kind::WebEnd;
            step.request = ended.first;
            step.ending = std::move(ended.second);
        } else if (line.starts_with("end ")) {
            std::istringstream words(line.substr(4));
            long long frames = -1;
            std::string hash, rest;
            // Exactly two words may follow "end ": both reads must succeed and a third must fail.
            // A count and 16 characters pass; only the hash's length is checked here, its value in
            // MatchesEnd.
            if (!(words >> frames >> hash) || (words >> rest) || hash.size() != 16)
                Bad(file, where + " is corrupt (an end line that does not read)");
            if (frames != replay.frames)
                Bad(file, "its end line counts " + std::to_string(frames) + " frames, it holds " +
                              std::to_string(replay.frames));
            replay.endFrames = frames;
            replay.endHash = hash;
            continue;
        } else {
            Bad(file, where + " is corrupt (no record starts with \"" + line.substr(0, 8) + "\")");
        }
        replay.steps.push_back(std::move(step));
    }
    return replay;
}

ReplayFolder::ReplayFolder(const ReplayHeader& header) {
    static std::atomic<int> made{0};
    // The process id keeps two running games apart and the counter two folders of one process,
    // giving for example names that end in 4711-0 and 4711-1.
    root_ = std::filesystem::temp_directory_path() /
            ("quillmoor-replay-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    std::error_code ec;
    // Clears what an earlier process with the same id may have left, so the replay does not start
    // with files its header does not list.
    std::filesystem::remove_all(root_, ec);
    auto put = [](const std::filesystem::path& path, const std::string& bytes) {
        std::error_code made;
        std::filesystem::create_directories(path.parent_path(), made);
        std::string error;
        if (!WriteFileAtomic(path, bytes, &error))
            throw ReplayError("cannot lay out the replay's files: " + error);
    };
    // Both folders are made even when the header lists no files for them.
    std::filesystem::create_directories(dataDir(), ec);
    std::filesystem::create_directories(sharedDir(), ec);
    if (ec)
        throw ReplayError("cannot make a folder for the replay's files: " + ec.message());
    for (const auto& [name, bytes] : header.dataFiles) {
        // Names only: nothing may land outside the folder.
        if (std::filesystem::path(name).filename() != name || name == "." || name == "..")
            throw ReplayError("the replay names a data file outside its folder: " + name);
        put(dataDir() / name, bytes);
    }
    for (const auto& [name, bytes] : header.sharedFiles) {
        // Shared names may contain folders, so they are normalised before the check: "a/../b"
        // becomes "b" and is accepted, "a/../../b" becomes "../b" and is refused.
        const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
        if (relative.is_absolute() || relative.empty() || *relative.begin() == "..")
            throw ReplayError("the replay names a shared file outside its folder: " + name);
        put(sharedDir() / relative, bytes);
    }
    if (header.settingsFile) {
        // Secrets the recording withheld come from the player's own settings file, if any.
        const std::filesystem::path own =
            SettingsFileFor(StorageOptions{}, Paths(Paths::DefaultDataDir()));
        // The player's file is only read. When it is missing or unreadable the replay still
        // starts, with the withheld entries left out.
        FileRead ownRead = ReadWholeFile(own);
        put(settingsFile(),
            WithOwnSecrets(*header.settingsFile, header.withheldSettings,
                           ownRead.ok() ? std::optional(std::move(ownRead.data)) : std::nullopt));
    }
}

// The error code overload keeps the destructor from throwing; a folder that cannot be removed
// stays behind.
ReplayFolder::~ReplayFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

ReplayPlayer::ReplayPlayer(Engine& engine, Automation& automation, const Replay& replay)
    : engine_(engine), automation_(automation), replay_(replay) {
    engine_.services().time.PinClock(replay_.header.clock);
    // The callback captures this player, so the player must live as long as the game can start
    // requests. It returns nothing for a request that did not end at once; that one gets its
    // answer later from Step.
    if (Web* web = engine_.services().Get<Web>())
        web->Replay([this](uint64_t number) -> std::optional<WebEnding> {
            auto it = replay_.endedAtOnce.find(number);
            if (it == replay_.endedAtOnce.end())
                return std::nullopt;
            return it->second;
        });
}

// Runs the steps that lie before the next frame, then that frame. Steps after the last frame run
// in the call that returns false, so the caller has to go on until then for the end state to be
// right.
bool ReplayPlayer::Step() {
    SceneManager& scenes = engine_.scenes();
    while (next_ < replay_.steps.size()) {
        // The index moves on before the step runs, so a step that throws is not played again.
        const ReplayStep& step = replay_.steps[next_++];
        switch (step.kind) {
            case ReplayStep::Kind::Command:
                try {
                    automation_.Run(step.line);
                } catch (const std::exception&) {
                    // It failed the same way in the run, which ended there.
                }
                break;
            case ReplayStep::Kind::Background:
                scenes.SetInBackground(step.background);
                break;
            case ReplayStep::Kind::Close:
                scenes.CloseApplication();
                break;
            case ReplayStep::Kind::WebEnd:
                if (Web* web = engine_.services().Get<Web>())
                    web->EndReplayed(step.request, step.ending);
                break;
            case ReplayStep::Kind::Frame: {
                const ReplayFrame& frame = step.frame;
                // Handed over before Frame runs, since the frame's own Poll has to find them.
                if (Web* web = engine_.services().Get<Web>())
                    for (const auto& [request, ending] : step.pollEndings)
                        web->EndAtNextPoll(request, ending);
                // Sets the same three values that the recorder's FrameInput took down; the time
                // step goes in through Frame.
                engine_.ReplayNextFrame([&frame](Services& services) {
                    services.input.Restore(frame.input);
                    services.screen = frame.screen;
                    services.time.PinClock(frame.clock);
                });
                engine_.Frame(frame.dt);
                return true;
            }
        }
    }
    return false;
}

// Looks past commands and events without playing them, so next_ stays where it is.
float ReplayPlayer::NextFrameTime() const {
    for (size_t i = next_; i < replay_.steps.size(); ++i)
        if (replay_.steps[i].kind == ReplayStep::Kind::Frame)
            return replay_.steps[i].frame.dt;
    return 0;
}

bool ReplayPlayer::MatchesEnd() const {
    if (!replay_.endFrames)
        return true;
    // With no scene the empty text is hashed, just as the recorder's Finish does, so a run that
    // ended without a scene can still match.
    const Scene* scene = engine_.scene();
    return TextHash(scene ? DumpScene(*scene).dump() : std::string()) == replay_.endHash;
}

}  // namespace eng
