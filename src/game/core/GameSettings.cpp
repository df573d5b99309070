/*
 * Declares the game's settings with their defaults and checks, then turns stored values into what
 * the game uses: key bindings, pressed actions, captions and save store configurations. A check
 * returns nullopt to accept a value, or the reason for refusing it. Key lookups go through the
 * kKeyBindings table, which ties each setting to its default key and pad button.
 */
#include "game/core/GameSettings.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/platform/Input.h"
#include "engine/platform/KeyNames.h"
#include "engine/platform/PageOrigin.h"
#include "engine/platform/Services.h"

namespace game::settings {

namespace {

// Both limits are also written out in CheckTimeout's message, so change them together.
constexpr double kMinTimeoutSeconds = 0.1;
constexpr double kMaxTimeoutSeconds = 600;

// The scheme, a host and the trailing "/" that the keys and paths are appended to. Blanks and
// control characters are refused: they would end up in the request line and in the log.
std::optional<std::string> CheckLeaderboardUrl(const nlohmann::json& value) {
    const std::string url = value.get<std::string>();
    const auto refuse = [&value] {
        return "must be an http:// or https:// address with a host, ending in \"/\": " +
               value.dump();
    };
    // Unsigned, so that bytes of 0x80 and above do not compare as negative and get refused as
    // control characters.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F)
            return refuse();
    std::string_view rest = url;
    bool schemeFound = false;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (rest.size() >= scheme.size() &&
            std::equal(scheme.begin(), scheme.end(), rest.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            })) {
            rest.remove_prefix(scheme.size());
            schemeFound = true;
            break;
        }
    }
    // An empty address has no scheme and is refused before back() is called on it.
    if (!schemeFound || url.back() != '/')
        return refuse();
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Drops a user part, whose own colon would otherwise be taken for the port's: "u:p@host:80"
    // becomes "host:80", and the host is then "host".
    if (auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // A bracketed IPv6 host contains colons, so it is cut after "]": "[::1]:8080" gives "[::1]".
    // With no "]", npos + 1 wraps to 0, the host comes out empty and is refused below.
    const bool bracketed = !authority.empty() && authority.front() == '[';
    const std::string_view host = bracketed ? authority.substr(0, authority.find(']') + 1)
                                            : authority.substr(0, authority.find(':'));
    if (host.empty() || host == "[]" || (bracketed && host.back() != ']'))
        return refuse();
    return std::nullopt;
}

std::optional<std::string> CheckTimeout(const nlohmann::json& value) {
    const double seconds = value.get<double>();
    if (seconds >= kMinTimeoutSeconds && seconds <= kMaxTimeoutSeconds)
        return std::nullopt;
    return "must be from 0.1 to 600 seconds: " + value.dump();
}

}  // namespace

void Declare(eng::Settings& s) {
    // The unqualified name is the setting's name; the game:: constant of the same spelling is its
    // default value.
    s.Declare(kInternalPassPhrase, game::kInternalPassPhrase);
    s.Declare(kExternalPassPhrase, game::kExternalPassPhrase);
    s.Declare(kLibraryName, game::kDefaultLibraryName);
    // The local service of tools/leaderboard-server, whose default keys are these; a page is
    // served by that service, so there it is the page's own origin.
    s.Declare(kLeaderboardUrl, eng::PageOrigin().value_or("http://127.0.0.1:8765") + "/lb/",
              CheckLeaderboardUrl);
    s.Declare(kLeaderboardPrivateKey, "Qw5pCiVk1nXg_Fl1cBvN3xOl-Fk1xFk5RnYi1GtPiZvM");
    s.Declare(kLeaderboardPublicKey, "a3f19c0e7b2d48e65c1f0a97");
    s.Declare(kLeaderboardConnectTimeout, 5, CheckTimeout);
    s.Declare(kLeaderboardTimeout, 10, CheckTimeout);
    for (const char* secret :
         {kInternalPassPhrase, kExternalPassPhrase, kLeaderboardPrivateKey, kLeaderboardPublicKey})
        s.MarkSecret(secret);
    s.Declare(kAdsGameId, kDefaultAdsGameId);
    s.Declare(kGhost, true);
    for (const char* volume : {kMusicVolume, kEffectsVolume})
        s.Declare(
            volume, kMaxVolume, [](const nlohmann::json& value) -> std::optional<std::string> {
                // Read as a double, so the check itself lets fractions such as 62.5 through. Both
                // ends of the range are allowed.
                const double v = value.get<double>();
                if (v >= 0 && v <= kMaxVolume)
                    return std::nullopt;
                return "must be from 0 to " + std::to_string(kMaxVolume) + ": " + value.dump();
            });
    for (const KeyBinding& binding : kKeyBindings)
        s.Declare(binding.setting, binding.defaultKey,
                  [](const nlohmann::json& value) -> std::optional<std::string> {
                      const std::string name = value.get<std::string>();
                      // Only the name is checked here. Whether another action already uses the key
                      // is for ActionOnKey to tell.
                      if (eng::KeyName(name))
                          return std::nullopt;
                      return "is not an SDL key name: \"" + name + "\"";
                  });
}

// A name that KeyName cannot resolve is returned as it was stored.
std::string BoundKey(const eng::Settings& settings, const char* setting) {
    const std::string name = settings.GetString(setting);
    return eng::KeyName(name).value_or(name);
}

// Compares the text, not the pointers, so any string with the same characters finds its row. A
// name outside the table is a programming error and throws.
const KeyBinding& Binding(const char* setting) {
    for (const KeyBinding& binding : kKeyBindings)
        if (std::string_view(binding.setting) == setting)
            return binding;
    throw std::logic_error(std::string("no binding for ") + setting);
}

eng::PadButton BoundPadButton(const char* setting) {
    return Binding(setting).padButton;
}

// The comparison is case-sensitive, so `key` must already have SDL's spelling. With the default
// keys, "J" finds the Hook row, or nullptr when `except` is keyHook. If several actions share the
// key, the first in table order is returned.
const KeyBinding* ActionOnKey(const eng::Settings& settings, const std::string& key,
                              const char* except) {
    for (const KeyBinding& binding : kKeyBindings)
        if (std::string_view(binding.setting) != except &&
            BoundKey(settings, binding.setting) == key)
            return &binding;
    return nullptr;
}

bool ActionPressed(const eng::Input& input, const std::string& key, const char* setting) {
    return input.KeyPressed(key) || input.PadPressed(BoundPadButton(setting));
}

std::string BindingCaption(const eng::Input& input, const std::string& key, const char* setting) {
    return input.padUsedLast ? eng::PadButtonCaption(BoundPadButton(setting)) : key;
}

// Escape is also the default pause key and B the pad's attack button, so one press can satisfy
// both this and ActionPressed.
bool BackPressed(const eng::Input& input) {
    return input.KeyPressed(kBackKey) || input.PadPressed(kBackPadButton);
}

SaveLoadInternalConfig InternalStore(const eng::Services& services) {
    SaveLoadInternalConfig c;
    c.dataDir = services.paths.DataDir();
    c.passPhrase = services.settings.GetString(kInternalPassPhrase);
    c.libraryName = services.settings.GetString(kLibraryName);
    return c;
}

// Shares the data directory and library name with InternalStore, but has its own pass phrase and
// adds the shared storage root.
SaveLoadExternalConfig ExternalStore(const eng::Services& services) {
    SaveLoadExternalConfig c;
    c.dataDir = services.paths.DataDir();
    c.passPhrase = services.settings.GetString(kExternalPassPhrase);
    c.libraryName = services.settings.GetString(kLibraryName);
    c.sharedRoot = services.paths.SharedStorageRoot();
    return c;
}

}  // namespace game::settings
