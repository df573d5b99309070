#pragma once
// The music's and the effects' volume, 0 to 100, on top of the on/off toggles: the theme plays at
// its authored level scaled by the music volume, every effect at its own volume scaled by the
// effects volume. The player's choice (the settings screen's sliders) is kept in prefs; until there
// is one, the settings file gives the volumes.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class AudioSource;
class Slider;
class Text;
}  // namespace eng

namespace game {

class VolumeSettings final : public eng::Component {
    QUILL_COMPONENT(VolumeSettings)

    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
    // A slider's move clicks; a drag's many moves click this many seconds apart.
    static constexpr float kClickSpacing = 0.15f;

    eng::Ref<eng::AudioSource> themeSource;
    eng::Ref<eng::AudioSource> sfxSource;
    eng::Ref<eng::Slider> musicSlider;
    eng::Ref<eng::Slider> effectsSlider;
    eng::Ref<eng::Text> musicValueText;  // the number beside each slider
    eng::Ref<eng::Text> effectsValueText;
    float themeVolume = 1;  // the theme's level at full music volume
    int musicVolume = 100;
    int effectsVolume = 100;
    float clickWait = 0;  // seconds until a slider's move clicks again

    // Reads the volumes and applies them before anything plays.
    void Awake() override;
    void Update() override;
    // The sliders move while the game is paused too.
    bool UpdatesWhilePaused() const override { return true; }
    // Bound to the sliders: applies and remembers the player's choice.
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);

    static void Describe(eng::Schema<VolumeSettings>& s);

  private:
    void Apply();
    void Click();
};

}  // namespace game
