#pragma once
// One weapon of the weapons page: a record the scene hands to the weapon shop, not a scene
// object. Inspection shows it as an object of its own fields.
#include "engine/core/Reflect.h"
#include "engine/scene/FieldValue.h"

namespace game {

struct Weapon {
    int cost = 0;
    // Replaced by the saved flag when progress is loaded.
    bool isPurchased = false;

    void SetPurchased(bool value) { isPurchased = value; }
    bool ReturnPurchased() const { return isPurchased; }
    int ReturnCost() const { return cost; }
};

eng::Json ToJson(const Weapon& weapon);

}  // namespace game

// Written from the JSON it shows, so that scene data carries the weapons page's table.
template <>
struct eng::FieldValue<game::Weapon> {
    static constexpr RefKind kKind = RefKind::None;
    static Json Show(const game::Weapon& w) { return game::ToJson(w); }
    static Json Save(const game::Weapon& w) { return game::ToJson(w); }
    static void Load(game::Weapon& w, const Json& j, const Component& owner);
};
