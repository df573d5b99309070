#pragma once
// One step of an upgrade ladder: a record the scene hands to the upgrade manager, not a scene
// object. Inspection shows it as an object of its own fields.
#include <string>

#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldValue.h"

namespace game {

struct Upgrade {
    std::string description;
    // The ladder's value once this step is bought: metres of boost for wings, seconds of shield.
    float effectiveness = 0;
    int price = 0;
    eng::Sprite upgradeBarArtwork;

    const std::string& ReturnDescription() const { return description; }
    float ReturnEffectiveness() const { return effectiveness; }
    int ReturnPrice() const { return price; }
    const eng::Sprite& ReturnUpgradeBarArtwork() const { return upgradeBarArtwork; }
};

eng::Json ToJson(const Upgrade& upgrade);

}  // namespace game

// Written from the JSON it shows, so that scene data carries the store's ladders.
template <>
struct eng::FieldValue<game::Upgrade> {
    static constexpr RefKind kKind = RefKind::None;
    static Json Show(const game::Upgrade& u) { return game::ToJson(u); }
    static Json Save(const game::Upgrade& u) { return game::ToJson(u); }
    static void Load(game::Upgrade& u, const Json& j, const Component& owner);
};
