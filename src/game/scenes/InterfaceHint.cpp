// The first-run hint: a dark gold-rimmed plate with the caption, and an arrowhead under it that
// points at the player. Its component moves both with the player; authored hidden.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/flow/FirstRunHints.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/scenes/UiBuild.h"

namespace game {

namespace {
constexpr float kCaptionFontSize = 44;
// Pivots at the bottom centre: the arrow's tip and the plate's lower edge are what get placed.
constexpr eng::Vec2 kBottomCentre{0.5f, 0};
}  // namespace

void BuildFirstRunHint(InterfaceBuilder& b, eng::GameObject& canvas) {
    eng::GameObject& root = ui::Stretched(b.scene, canvas, "Hint");
    auto& hints = root.AddComponent<FirstRunHints>();
    hints.hintCanvas = &ui::AddGroup(root, false);

    eng::GameObject& pointer =
        ui::Element(b.scene, root, "Pointer", ui::anchor::kCenter, {0, 0}, art::kHintPointerSize);
    ui::AddImage(pointer, b.art.hintPointer, false);
    eng::GameObject& bubble =
        ui::Element(b.scene, root, "Bubble", ui::anchor::kCenter, {0, 0}, art::kHintBubbleSize);
    ui::AddImage(bubble, b.art.hintBubble, false);
    hints.hintText = &ui::AddLabel(ui::Stretched(b.scene, bubble, "Caption"), "", kCaptionFontSize,
                                   palette::kGoldLight);
    for (eng::GameObject* placed : {&pointer, &bubble})
        placed->GetComponent<eng::RectTransform>()->SetPivot(kBottomCentre);
    hints.pointer = pointer.GetComponent<eng::RectTransform>();
    hints.bubble = bubble.GetComponent<eng::RectTransform>();
}

}  // namespace game
