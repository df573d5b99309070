#include "game/art/IconArt.h"

#include <string>

#include "engine/render/CairoCanvas.h"
#include "game/art/InterfaceArtParts.h"
#include "game/art/Palette.h"

namespace game::art {

using eng::CairoCanvas;
using eng::Color;
namespace pal = palette;

eng::Sprite WindowIcon() {
    // Large enough for the sharpest sizes desktops ask for; they scale it down themselves.
    return Icon(256);
}

eng::Sprite Icon(int size) {
    // Drawn on a 256-unit square, scaled to the size asked for, so every size is sharp.
    constexpr int kS = 256;
    constexpr float kMid = kS * 0.5f;
    CairoCanvas c(size, size);
    c.Scale({size / static_cast<float>(kS), size / static_cast<float>(kS)});
    c.SetLinearGradient({0, 0}, {0, kS}, {{0, pal::kNightTop}, {1, pal::kNightBottom}});
    c.Circle({kMid, kMid}, kMid - 12);
    c.Fill();
    c.SetColor(pal::kMoon);
    c.Circle({kS * 0.25f, kS * 0.27f}, kS * 0.09f);
    c.Fill();
    c.Save();
    c.Translate({kMid, kMid + 10});
    c.Scale({1.55f, 1.55f});
    parts::HookShape(c, pal::kSteel, 6);
    c.Restore();
    c.Circle({kMid, kMid}, kMid - 12);
    c.SetColor(pal::kInk);
    c.Stroke(20);
    c.Circle({kMid, kMid}, kMid - 12);
    c.SetLinearGradient({0, 0}, {0, kS}, {{0, pal::kGoldLight}, {1, pal::kGoldDark}});
    c.Stroke(11);
    return c.ToSprite("icon-" + std::to_string(size), parts::kCanvasUnitsPerWorldUnit);
}

}  // namespace game::art
