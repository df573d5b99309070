/*
 * Converts the parts of a replay between their structs and JSON: the header, each frame's input,
 * clock and screen, and the endings of web requests. Writers and readers come in pairs that must
 * agree on key names and on array positions, since many small values are stored as bare arrays.
 * JsonChanges reduces an object to what differs from an earlier one, and JsonPatched restores it.
 * The settings helpers take named keys out of a settings text and put the player's own values
 * back. File contents and web bodies travel as hex.
 */
#include "engine/app/ReplayFormat.h"

#include <array>
#include <cstdio>

namespace eng {

namespace {

Json Pair(Vec2 v) {
    return Json::array({v.x, v.y});
}
Vec2 PairFrom(const Json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>()};
}

// Seven values by position: width, height, the safe area's x, y, w and h, then the override flag.
// ScreenFrom reads them by the same indices, so a new value belongs at the end of both.
Json ScreenToJson(const Screen& s) {
    return Json::array({s.width, s.height, s.safeArea.x, s.safeArea.y, s.safeArea.w, s.safeArea.h,
                        s.safeAreaOverridden});
}
Screen ScreenFrom(const Json& j) {
    Screen s;
    s.width = j.at(0).get<int>();
    s.height = j.at(1).get<int>();
    s.safeArea = {j.at(2).get<float>(), j.at(3).get<float>(), j.at(4).get<float>(),
                  j.at(5).get<float>()};
    s.safeAreaOverridden = j.at(6).get<bool>();
    // Thrown as a plain std::out_of_range, which HeaderFromJson turns into a ReplayError;
    // FrameFromJson lets it pass to its caller.
    if (s.width <= 0 || s.height <= 0)
        throw std::out_of_range("screen size");
    return s;
}

// Hex because a JSON string must be valid UTF-8, which the bytes of a file need not be.
Json FilesToJson(const std::map<std::string, std::string>& files) {
    Json out = Json::object();
    for (const auto& [name, bytes] : files)
        out[name] = ToHex(bytes);
    return out;
}
std::map<std::string, std::string> FilesFrom(const Json& j) {
    std::map<std::string, std::string> out;
    for (const auto& [name, hex] : j.items()) {
        auto bytes = FromHex(hex.get<std::string>());
        if (!bytes)
            throw ReplayError("the file " + name + " in its header is not hex");
        out[name] = std::move(*bytes);
    }
    return out;
}

}  // namespace

Json HeaderToJson(const ReplayHeader& h) {
    Json j;
    j["game"] = h.gameVersion;
    j["seed"] = h.seed;
    j["screen"] = ScreenToJson(h.screen);
    j["clock"] = Json::array({h.clock.unixMicros, h.clock.utcOffsetSeconds});
    // Null records that there was no settings file; an empty file becomes an empty string instead,
    // and the reader keeps the two apart.
    j["settings"] = h.settingsFile ? Json(ToHex(*h.settingsFile)) : Json(nullptr);
    if (!h.withheldSettings.empty())
        j["withheld"] = h.withheldSettings;
    j["data"] = FilesToJson(h.dataFiles);
    j["shared"] = FilesToJson(h.sharedFiles);
    return j;
}

ReplayHeader HeaderFromJson(const Json& j) {
    try {
        ReplayHeader h;
        h.gameVersion = j.at("game").get<std::string>();
        h.seed = j.at("seed").get<unsigned>();
        h.screen = ScreenFrom(j.at("screen"));
        h.clock = {j.at("clock").at(0).get<int64_t>(), j.at("clock").at(1).get<int32_t>()};
        if (const Json& settings = j.at("settings"); !settings.is_null()) {
            h.settingsFile = FromHex(settings.get<std::string>());
            if (!h.settingsFile)
                throw ReplayError("its settings in the header are not hex");
        }
        // The key is written just when something was withheld, so its absence means an empty list.
        if (j.contains("withheld"))
            h.withheldSettings = j.at("withheld").get<std::vector<std::string>>();
        h.dataFiles = FilesFrom(j.at("data"));
        h.sharedFiles = FilesFrom(j.at("shared"));
        return h;
    } catch (const Json::exception& e) {
        throw ReplayError(std::string("its header is corrupt (") + e.what() + ")");
    } catch (const std::out_of_range&) {
        // Comes from ScreenFrom. The JSON library's own out_of_range, for a missing key or index,
        // derives from Json::exception and is caught above.
        throw ReplayError("its header is corrupt (a screen without pixels)");
    }
}

// Every key is written on each call, even for empty values, because InputFromJson looks each one
// up with at(), which throws when a key is missing.
Json InputToJson(const Input::State& s) {
    Json touches = Json::array();
    for (const Input::Touch& t : s.touches)
        touches.push_back(Json::array(
            {t.id, t.position.x, t.position.y, t.pressed, t.moved, t.released, t.primary}));
    Json j;
    j["pointer"] = Json::array({s.pointerDown, s.pointerUp, s.pointerHeld});
    j["at"] = Pair(s.pointerPosition);
    j["wheel"] = Pair(s.wheel);
    j["touches"] = std::move(touches);
    // A list of none or one: a null in a change list would read as "removed".
    j["finger"] = s.pointerFinger ? Json::array({*s.pointerFinger}) : Json::array();
    j["focus"] = Json::array({s.focusLost, s.focusGained});
    j["pressed"] = s.pressed;
    j["held"] = s.held;
    j["padPressed"] = s.padPressed;
    j["padHolds"] = s.padHolds;
    j["stick"] = Pair(s.padStick);
    j["pads"] = s.padsConnected;
    j["padLast"] = s.padUsedLast;
    j["typed"] = s.typed;
    return j;
}

Input::State InputFromJson(const Json& j) {
    Input::State s;
    const Json& pointer = j.at("pointer");
    s.pointerDown = pointer.at(0).get<bool>();
    s.pointerUp = pointer.at(1).get<bool>();
    s.pointerHeld = pointer.at(2).get<bool>();
    s.pointerPosition = PairFrom(j.at("at"));
    s.wheel = PairFrom(j.at("wheel"));
    // A touch is id, x, y, pressed, moved, released, primary. Its x and y lie flat at 1 and 2, so
    // they are wrapped into an array of their own for PairFrom.
    for (const Json& t : j.at("touches"))
        s.touches.push_back({t.at(0).get<long long>(), PairFrom(Json::array({t.at(1), t.at(2)})),
                             t.at(3).get<bool>(), t.at(4).get<bool>(), t.at(5).get<bool>(),
                             t.at(6).get<bool>()});
    if (const Json& finger = j.at("finger"); !finger.empty())
        s.pointerFinger = finger.at(0).get<long long>();
    s.focusLost = j.at("focus").at(0).get<bool>();
    s.focusGained = j.at("focus").at(1).get<bool>();
    s.pressed = j.at("pressed").get<std::set<std::string>>();
    s.held = j.at("held").get<std::set<std::string>>();
    s.padPressed = j.at("padPressed").get<decltype(s.padPressed)>();
    s.padHolds = j.at("padHolds").get<decltype(s.padHolds)>();
    s.padStick = PairFrom(j.at("stick"));
    s.padsConnected = j.at("pads").get<int>();
    s.padUsedLast = j.at("padLast").get<bool>();
    s.typed = j.at("typed").get<std::string>();
    return s;
}

Json FrameToJson(const ReplayFrame& f, const LocalDateTime& start) {
    Json j;
    j["dt"] = f.dt;
    // The clock is kept as whole milliseconds since the start, and the division drops the rest: a
    // frame 16,667 microseconds in is stored as 16 and read back as 16,000. A clock set back
    // before the start gives a negative number, which reads back the same way.
    j["ms"] = (f.clock.unixMicros - start.unixMicros) / 1000;
    j["utc"] = f.clock.utcOffsetSeconds;
    j["input"] = InputToJson(f.input);
    j["screen"] = ScreenToJson(f.screen);
    return j;
}

ReplayFrame FrameFromJson(const Json& j, const LocalDateTime& start) {
    ReplayFrame f;
    f.dt = j.at("dt").get<float>();
    f.clock = {start.unixMicros + j.at("ms").get<int64_t>() * 1000, j.at("utc").get<int32_t>()};
    f.input = InputFromJson(j.at("input"));
    f.screen = ScreenFrom(j.at("screen"));
    return f;
}

namespace {
// One table serves both directions, so a new moment needs a single row here and the array's size
// raised.
constexpr std::array<std::pair<WebEnding::When, const char*>, 3> kWhen = {
    {{WebEnding::When::AtOnce, "get"},
     {WebEnding::When::InPoll, "poll"},
     {WebEnding::When::InWait, "wait"}}};
}  // namespace

Json EndingToJson(uint64_t number, const WebEnding& e) {
    Json j;
    j["n"] = number;
    for (const auto& [when, name] : kWhen)
        if (when == e.when)
            j["when"] = name;
    j["status"] = e.status;
    j["error"] = e.error;
    j["body"] = ToHex(e.body);
    return j;
}

std::pair<uint64_t, WebEnding> EndingFromJson(const Json& j) {
    WebEnding e;
    const std::string when = j.at("when").get<std::string>();
    bool known = false;
    for (const auto& [value, name] : kWhen)
        if (when == name) {
            e.when = value;
            known = true;
        }
    auto body = FromHex(j.at("body").get<std::string>());
    // An unknown moment and a body that is not hex are refused alike, before any of the body is
    // used.
    if (!known || !body)
        throw std::out_of_range("web ending");
    e.status = j.at("status").get<long>();
    e.error = j.at("error").get<std::string>();
    e.body = std::move(*body);
    return {j.at("n").get<uint64_t>(), std::move(e)};
}

// Walks the keys of `now`, so a key that only `before` has leaves no trace; both sides are
// expected to hold the same keys. Objects are compared key by key, everything else as a whole.
// From {"dt": 1, "input": {"at": [0, 0], "pads": 1}} to the same with "at" [5, 0], the result is
// {"input": {"at": [5, 0]}}: the array is repeated in full.
Json JsonChanges(const Json& before, const Json& now) {
    Json out = Json::object();
    for (const auto& [key, value] : now.items()) {
        auto was = before.find(key);
        if (was == before.end() || !value.is_object() || !was->is_object()) {
            if (was == before.end() || *was != value)
                out[key] = value;
            continue;
        }
        Json inner = JsonChanges(*was, value);
        // An object without differences is left out, so two equal inputs give an empty object.
        if (!inner.empty())
            out[key] = std::move(inner);
    }
    return out;
}

Json JsonPatched(Json before, const Json& changes) {
    // A JSON merge patch fits what JsonChanges writes: nested objects merge, arrays are replaced
    // whole, and a null would delete its key.
    before.merge_patch(changes);
    return before;
}

std::string WithoutSecrets(const std::string& settingsText, const std::set<std::string>& secrets,
                           std::vector<std::string>& withheld) {
    nlohmann::ordered_json settings = nlohmann::ordered_json::parse(settingsText, nullptr, false);
    if (!settings.is_object())
        return settingsText;
    // Matches top-level keys only. Each key removed is noted in `withheld`, the list
    // WithOwnSecrets needs to put the values back.
    for (const std::string& key : secrets)
        if (settings.erase(key) > 0)
            withheld.push_back(key);
    // With nothing withheld the text stays byte for byte as it was; otherwise it is written anew,
    // and ordered_json keeps the remaining keys in their order.
    return withheld.empty() ? settingsText : settings.dump(2) + "\n";
}

std::string WithOwnSecrets(const std::string& settingsText,
                           const std::vector<std::string>& withheld,
                           const std::optional<std::string>& ownSettingsText) {
    if (withheld.empty() || !ownSettingsText)
        return settingsText;
    const auto own = nlohmann::ordered_json::parse(*ownSettingsText, nullptr, false);
    auto settings = nlohmann::ordered_json::parse(settingsText, nullptr, false);
    if (!own.is_object() || !settings.is_object())
        return settingsText;
    // A withheld key that the player's own settings lack stays absent.
    for (const std::string& key : withheld)
        if (own.contains(key))
            settings[key] = own[key];
    return settings.dump(2) + "\n";
}

// 64-bit FNV-1a: each byte is mixed in by xor before the multiplication, which wraps modulo 2^64.
// The loop takes unsigned chars, as a negative char would flip the upper bits too. The result has
// 16 digits, zero-padded, and the 17th place holds the terminator.
std::string TextHash(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::string ToHex(const std::string& bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, so that the shift gives an index from 0 to 15 for bytes above 127 as well.
    for (const unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 0xF];
    }
    return out;
}

// Accepts just what ToHex writes: an odd length, an upper-case digit or any other character gives
// nullopt, while an empty text gives an empty string.
std::optional<std::string> FromHex(const std::string& hex) {
    if (hex.size() % 2)
        return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // "4f" gives 4 and 15, so 4 * 16 + 15 = 79, the letter O.
        out += static_cast<char>(hi << 4 | lo);
    }
    return out;
}

}  // namespace eng
