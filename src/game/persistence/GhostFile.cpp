/*
 * Turns a run into a short JSON text and back, and moves that text to and from one file. Encode
 * and Decode work on strings alone, while Load and Save add the file access and the log lines.
 * Decode demands the format number and game version that Encode writes, so a ghost of another game
 * version is dropped instead of raced.
 */
#include "game/persistence/GhostFile.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace game {

namespace {
using Json = nlohmann::json;
constexpr float kCentimetres = 100;
// Far more than half an hour of frames can hold: anything larger is no ghost of this game's.
constexpr size_t kMaxFileBytes = size_t{16} << 20;
}  // namespace

std::string GhostFile::Encode(const GhostRun& run) const {
    std::vector<long> path;
    path.reserve(run.path.size() * 2);
    for (const eng::Vec2& at : run.path) {
        // x and y are flattened into one list of whole centimetres, so 1.234 becomes 123 and reads
        // back as 1.23.
        path.push_back(std::lround(at.x * kCentimetres));
        path.push_back(std::lround(at.y * kCentimetres));
    }
    Json j;
    j["format"] = kFormat;
    j["game"] = gameVersion_;
    j["distance"] = run.distance;
    j["path"] = std::move(path);
    return j.dump() + "\n";
}

std::optional<GhostRun> GhostFile::Decode(const std::string& text, std::string* why) const {
    auto fail = [why](std::string reason) -> std::optional<GhostRun> {
        if (why)
            *why = std::move(reason);
        return std::nullopt;
    };
    // With exceptions turned off, malformed text comes back as a discarded value. The object test
    // has to come before the value() calls below, which throw on anything but an object.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return fail("not JSON");
    const Json format = j.value("format", Json());
    if (!format.is_number_integer() || format.get<int>() != kFormat)
        return fail("of another format (" + format.dump() + ")");
    const Json game = j.value("game", Json());
    if (!game.is_string() || game.get<std::string>() != gameVersion_)
        return fail("of another game version (" + game.dump() + ")");
    const Json distance = j.value("distance", Json());
    const Json path = j.value("path", Json());
    // An odd count would leave an x without its y, and the loop below reads path[i + 1] without a
    // bounds check.
    if (!distance.is_number() || !path.is_array() || path.size() % 2 ||
        path.size() / 2 > kMaxFrames)
        return fail("without a distance and a path");
    GhostRun run;
    run.distance = distance.get<float>();
    run.path.reserve(path.size() / 2);
    for (size_t i = 0; i < path.size(); i += 2) {
        if (!path[i].is_number_integer() || !path[i + 1].is_number_integer())
            return fail("with a path that is not whole centimetres");
        run.path.push_back({static_cast<float>(path[i].get<long>()) / kCentimetres,
                            static_cast<float>(path[i + 1].get<long>()) / kCentimetres});
    }
    return run;
}

std::optional<GhostRun> GhostFile::Load() const {
    const eng::FileRead read = eng::ReadWholeFile(path_, kMaxFileBytes);
    if (read.status == eng::FileRead::Status::Missing)
        return std::nullopt;
    // Holds the read failure first; Decode overwrites it only when it ran and refused the text.
    std::string why = read.status == eng::FileRead::Status::TooLarge ? "too large" : read.error;
    std::optional<GhostRun> run = read.ok() ? Decode(read.data, &why) : std::nullopt;
    if (!run)
        eng::LogLine("ghost " + path_.string() + " is ignored: " + why +
                     "; the next best run replaces it");
    return run;
}

bool GhostFile::Save(const GhostRun& run) const {
    std::string error;
    if (eng::WriteFileAtomic(path_, Encode(run), &error))
        return true;
    eng::LogLine("the best run's ghost is not kept: " + error);
    return false;
}

}  // namespace game
