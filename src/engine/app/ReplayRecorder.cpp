/*
 * Takes down a run while it happens. StartOfRun gathers the starting state, and the recorder's
 * constructor writes it and hooks into the engine's frames, the scene manager's events and the web
 * service. From then on each hook builds one line and passes it to Write, which flushes it. Finish
 * unhooks, adds the end line and closes the file; the destructor only unhooks, so a run that never
 * reaches Finish leaves a replay without an end line. The engine must outlive the recorder.
 */
#include "engine/app/ReplayRecorder.h"

#include <array>
#include <string_view>

#include "engine/app/Engine.h"
#include "engine/app/Inspection.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/StorageOptions.h"
#include "engine/scene/Scene.h"
#include "engine/web/Web.h"

namespace eng {

namespace {

// What a command does to the game without going through input; every other command's effect is
// the input it feeds, which the frames keep.
constexpr std::array<std::string_view, 6> kActOnTheGame = {"click",  "press",  "type",
                                                           "scroll", "invoke", "ad"};

// A missing file and an unreadable one are treated alike: the caller leaves the file out.
std::optional<std::string> ReadIfThere(const std::filesystem::path& file) {
    FileRead read = ReadWholeFile(file);
    if (!read.ok())
        return std::nullopt;
    return std::move(read.data);
}

// The reading in whole milliseconds from `start`, as the file keeps it.
LocalDateTime ToMillis(LocalDateTime now, const LocalDateTime& start) {
    // Integer division drops the part below a millisecond: 34567 microseconds after the start
    // become 34000.
    now.unixMicros = start.unixMicros + (now.unixMicros - start.unixMicros) / 1000 * 1000;
    return now;
}

}  // namespace

ReplayHeader StartOfRun(const Services& services, const StorageOptions& storage,
                        const std::string& gameVersion, unsigned seed,
                        const std::vector<std::filesystem::path>& shared) {
    ReplayHeader h;
    h.gameVersion = gameVersion;
    h.seed = seed;
    h.screen = services.screen;
    h.clock = Time::SystemNow();
    const std::filesystem::path settings = SettingsFileFor(storage, services.paths);
    h.settingsFile = ReadIfThere(settings);
    if (h.settingsFile)
        h.settingsFile =
            WithoutSecrets(*h.settingsFile, services.settings.secrets(), h.withheldSettings);
    std::error_code ec;
    // Only regular files directly in the folder are taken, and a folder that cannot be opened
    // yields none. The settings file is recognised with equivalent, which compares the files and
    // not the spelling of their paths; otherwise its full text, secrets included, would be
    // recorded as a data file.
    for (const auto& entry : std::filesystem::directory_iterator(services.paths.DataDir(), ec)) {
        const std::string name = entry.path().filename().string();
        // A write in progress is no part of the start; the settings have their own entry.
        if (!entry.is_regular_file(ec) || name.find(".tmp.") != std::string::npos ||
            std::filesystem::equivalent(entry.path(), settings, ec))
            continue;
        if (auto bytes = ReadIfThere(entry.path()))
            h.dataFiles[name] = std::move(*bytes);
    }
    const std::filesystem::path root = services.paths.SharedStorageRoot();
    // The keys use forward slashes on every platform; a listed file that cannot be read is left
    // out.
    for (const auto& relative : shared)
        if (auto bytes = ReadIfThere(root / relative))
            h.sharedFiles[relative.generic_string()] = std::move(*bytes);
    return h;
}

ReplayRecorder::ReplayRecorder(Engine& engine, const std::filesystem::path& file,
                               const ReplayHeader& header)
    : engine_(engine),
      file_(file),
      out_(file, std::ios::binary | std::ios::trunc),
      start_(header.clock) {
    if (!out_)
        throw ReplayError("cannot write the replay " + file.string());
    out_ << kReplayMagic << " " << kReplayFormatVersion << "\n"
         << HeaderToJson(header).dump() << "\n";
    // Opening can succeed where writing fails, as on a full disk, so the stream is flushed and
    // checked again before any hook is set.
    out_.flush();
    if (!out_)
        throw ReplayError("cannot write the replay " + file.string());
    engine_.services().time.PinClock(start_);
    engine_.RecordFrames([this](float dt) { FrameInput(dt); });
    engine_.scenes().Watch(
        {[this] { Write("Q"); }, [this](bool background) { Write(background ? "B 1" : "B 0"); }});
    if (Web* web = engine_.services().Get<Web>())
        web->Watch([this](uint64_t number, const WebEnding& ending) {
            // An indent of -1 keeps the record on one line, and the replace handler writes a
            // substitute for invalid UTF-8 where dump would otherwise throw.
            Write(
                "W " +
                EndingToJson(number, ending).dump(-1, ' ', false, Json::error_handler_t::replace));
        });
}

ReplayRecorder::~ReplayRecorder() {
    Detach();
}

// The hooks capture this recorder, so they must be gone before it is. Running this twice, from
// Finish and then the destructor, does no harm.
void ReplayRecorder::Detach() {
    engine_.RecordFrames(nullptr);
    engine_.scenes().Watch({});
    if (Web* web = engine_.services().Get<Web>())
        web->Watch(nullptr);
}

void ReplayRecorder::Write(const std::string& line) {
    // One failure ends the recording for good: F lines hold only changes, so frames after a gap
    // would be rebuilt wrongly.
    if (failed_)
        return;
    out_ << line << "\n";
    // Each record reaches the file before the game goes on, so a crash leaves it.
    out_.flush();
    if (!out_) {
        failed_ = true;
        LogLine("replay " + file_.string() + ": cannot write; recording stops at frame " +
                std::to_string(frames_));
    }
}

void ReplayRecorder::Command(const std::string& name, const std::string& line) {
    for (std::string_view kept : kActOnTheGame)
        if (name == kept)
            Write("C " + line);
}

void ReplayRecorder::FrameInput(float dt) {
    Services& services = engine_.services();
    ReplayFrame frame;
    frame.dt = dt;
    frame.clock = ToMillis(Time::SystemNow(), start_);
    // The live frame runs on the rounded clock too, so the game sees the same time now as in the
    // replay.
    services.time.PinClock(frame.clock);
    frame.input = services.input.Save();
    frame.screen = services.screen;
    Json now = FrameToJson(frame, start_);
    // Written even when nothing changed, because the player runs one frame for each F line.
    Write("F " + JsonChanges(lastFrame_, now).dump(-1, ' ', false, Json::error_handler_t::replace));
    lastFrame_ = std::move(now);
    ++frames_;
}

void ReplayRecorder::Finish() {
    // A closed file means the end line was already handled, so a second call does nothing.
    if (!out_.is_open())
        return;
    Detach();
    const Scene* scene = engine_.scene();
    Write("end " + std::to_string(frames_) + " " +
          TextHash(scene ? DumpScene(*scene).dump() : std::string()));
    out_.close();
}

}  // namespace eng
