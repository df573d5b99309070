#pragma once
// What the files that build the store's pages share: the interface builder, the store's pictures
// and the labelled pieces every page is made of.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/art/StoreArt.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/scenes/UiBuild.h"

namespace game {

class WeaponPurchaseManager;

struct StoreBuilder {
    InterfaceBuilder& b;
    const art::StoreSprites& art;

    eng::Text& Label(eng::GameObject& parent, const char* name, eng::Vec2 at, eng::Vec2 size,
                     std::string text, float fontSize, eng::Color color = eng::Color::White(),
                     eng::TextAlign align = eng::TextAlign::Left) {
        return ui::AddLabel(ui::Element(b.scene, parent, name, ui::anchor::kCenter, at, size),
                            std::move(text), fontSize, color, align);
    }
    eng::Image& Picture(eng::GameObject& parent, const char* name, eng::Vec2 at, eng::Vec2 size,
                        const eng::Sprite& sprite) {
        return ui::AddImage(ui::Element(b.scene, parent, name, ui::anchor::kCenter, at, size),
                            sprite, false);
    }
    // A price with the gem beside it.
    eng::Text& Price(eng::GameObject& parent, eng::Vec2 at, int price) {
        Picture(parent, "Gem", {at.x - 40, at.y}, {64, 64}, b.art.gemIcon);
        return Label(parent, "Price", {at.x + 70, at.y}, {170, 64}, std::to_string(price), 46,
                     palette::kGoldLight);
    }
};

// The weapons page: the bow's card beside a horizontal list of the swords' cards, and the weapon
// shop that runs them (InterfaceWeapons.cpp). Child 0 of the page is the list's scroll view.
WeaponPurchaseManager& BuildWeaponsPage(StoreBuilder& s, eng::GameObject& page);

}  // namespace game
