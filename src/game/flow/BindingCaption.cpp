/*
 * Writes the label at the start, then again only when the input device or the settings' revision
 * differs from what the last Write recorded.
 */
#include "game/flow/BindingCaption.h"

#include "engine/platform/Services.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"

namespace game {

void BindingCaption::Start() {
    Write();
}

void BindingCaption::Update() {
    if (services().input.padUsedLast != showsPad || keyRead_ != services().settings.revision())
        Write();
}

void BindingCaption::Write() {
    const eng::Input& input = services().input;
    showsPad = input.padUsedLast;
    // Recorded before the test for a label, so that a missing one does not make Update call Write
    // every frame.
    keyRead_ = services().settings.revision();
    if (!text)
        return;
    std::string caption = format;
    // In "WINGS [{0}]" the mark is found at 7 and its three characters are replaced; a format
    // without it is shown unchanged.
    if (const auto at = caption.find("{0}"); at != std::string::npos) {
        const std::string key = settings::BoundKey(services().settings, setting.c_str());
        caption.replace(at, 3, settings::BindingCaption(input, key, setting.c_str()));
    }
    text->text = caption;
}

void BindingCaption::Describe(eng::Schema<BindingCaption>& s) {
    s.Field("text", &BindingCaption::text);
    s.Field("setting", &BindingCaption::setting);
    s.Field("format", &BindingCaption::format);
    s.Field("showsPad", &BindingCaption::showsPad);
}

}  // namespace game
