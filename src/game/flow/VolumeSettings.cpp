/*
 * Keeps the music and effects volumes as whole numbers and carries them to the audio sources,
 * sliders and texts. Awake loads them, a setter rounds and stores a new one in the prefs, and both
 * end in Apply, which alone writes to the sources and the interface. Apply moves the sliders
 * without notifying, so it does not call back into the setters.
 */
#include "game/flow/VolumeSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Services.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"

namespace game {

namespace {
// Rounds to a whole volume within the range: -5 gives 0 and 0.6 gives 1. NaN is caught first,
// since clamping would let it through to a rounding with no defined result.
int Held(double volume) {
    if (std::isnan(volume))
        return settings::kMaxVolume;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0 * settings::kMaxVolume)));
}
// The stored choice, else the setting; a hand-edited pref out of range is held within it.
int Read(const eng::Services& s, const char* key, const char* setting) {
    if (s.prefs.HasKey(key))
        return Held(s.prefs.GetInt(key));
    return Held(s.settings.GetNumber(setting));
}
// The cast keeps this from being an integer division, which would give 0 for every volume below
// the maximum.
float Share(int volume) {
    return static_cast<float>(volume) / settings::kMaxVolume;
}
}  // namespace

void VolumeSettings::Awake() {
    musicVolume = Read(services(), kMusicVolumeKey, settings::kMusicVolume);
    effectsVolume = Read(services(), kEffectsVolumeKey, settings::kEffectsVolume);
    Apply();
}

void VolumeSettings::Update() {
    // Counts in unscaled time, so the spacing of the clicks does not depend on the time scale.
    clickWait = std::max(0.0f, clickWait - services().time.unscaledDeltaTime);
}

void VolumeSettings::SetMusicVolume(float volume) {
    // Taken before the field changes, and on rounded values: at volume 0, a slider moved to 0.4
    // makes no click.
    const bool moved = Held(volume) != musicVolume;
    musicVolume = Held(volume);
    services().prefs.SetInt(kMusicVolumeKey, musicVolume);
    Apply();
    if (moved)
        Click();
}

void VolumeSettings::SetEffectsVolume(float volume) {
    // Applied first, so the click sounds at the new volume.
    const bool moved = Held(volume) != effectsVolume;
    effectsVolume = Held(volume);
    services().prefs.SetInt(kEffectsVolumeKey, effectsVolume);
    Apply();
    if (moved)
        Click();
}

void VolumeSettings::Click() {
    // A click that comes too early is dropped, not queued, so dragging a slider gives spaced
    // clicks.
    if (clickWait > 0)
        return;
    clickWait = kClickSpacing;
    if (GameManager* manager = Linker::GetGameManager())
        manager->PlayClickSfx();
}

// The theme's own level is scaled by the player's share, so 0.5 at half volume plays at 0.25; the
// effects take the share alone.
void VolumeSettings::Apply() {
    // A playing theme takes a new volume at its next frame; effects at their next play.
    if (themeSource)
        themeSource->volume = themeVolume * Share(musicVolume);
    if (sfxSource)
        sfxSource->volume = Share(effectsVolume);
    if (musicSlider)
        musicSlider->SetValueWithoutNotify(static_cast<float>(musicVolume));
    if (effectsSlider)
        effectsSlider->SetValueWithoutNotify(static_cast<float>(effectsVolume));
    if (musicValueText)
        musicValueText->text = std::to_string(musicVolume);
    if (effectsValueText)
        effectsValueText->text = std::to_string(effectsVolume);
}

void VolumeSettings::Describe(eng::Schema<VolumeSettings>& s) {
    s.Field("themeSource", &VolumeSettings::themeSource);
    s.Field("sfxSource", &VolumeSettings::sfxSource);
    s.Field("musicSlider", &VolumeSettings::musicSlider);
    s.Field("effectsSlider", &VolumeSettings::effectsSlider);
    s.Field("musicValueText", &VolumeSettings::musicValueText);
    s.Field("effectsValueText", &VolumeSettings::effectsValueText);
    s.Field("themeVolume", &VolumeSettings::themeVolume);
    s.Field("musicVolume", &VolumeSettings::musicVolume);
    s.Field("effectsVolume", &VolumeSettings::effectsVolume);
    s.Field("clickWait", &VolumeSettings::clickWait);
    s.Operation("SetMusicVolume", &VolumeSettings::SetMusicVolume);
    s.Operation("SetEffectsVolume", &VolumeSettings::SetEffectsVolume);
}

}  // namespace game
