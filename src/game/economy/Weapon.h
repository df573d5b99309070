#pragma once
// One weapon of the weapons page: a record the scene hands to the weapon shop, not a scene
// object. Inspection shows it as an object of its own fields.
#include "engine/core/Reflect.h"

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
