#pragma once
// Which references of the game's scenes may be empty. Game code checks every reference before it
// uses one, so a reference the scene code forgets to set only makes a feature do nothing: the
// scene-wiring test and the game harness's accessors name every other empty one.
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace game_testing {

// "Type.field" of the references that may be empty after the first frame. A list field stands
// for each of its entries. An entry that is no longer empty anywhere fails the test too, so the
// list only ever holds fields that really are empty.
inline const std::set<std::string> kMayBeEmpty = {
    // The tile spawner's slots for the next trap and spider: empty means none was chosen.
    "TileSpawner.trap",
    "TileSpawner.spider",
    // The sword thrust by the attack button: none until a sword is equipped.
    "SwordAttack.equippedWeapon",
    // Plain panels and dimmers are images of a colour, without a sprite.
    "Image.sprite",
    // The effects' source plays each clip as a one-shot; it holds none of its own.
    "AudioSource.clip",
};

// The listed name of an empty reference "Type.field" or "Type.field[3]": "Type.field".
inline std::string Listed(const std::string& reference) {
    return reference.substr(0, reference.find('['));
}

// The component's empty references of every kind (objects, components, templates, clips,
// sprites), as "Type.field" or "Type.field[3]".
inline std::vector<std::string> EmptyReferences(const eng::Component& c) {
    std::vector<std::string> out;
    for (const eng::FieldReference& r : c.schema().References(c))
        if (!r.set)
            out.push_back(std::string(c.TypeName()) + "." + r.name);
    return out;
}

// Those of the component's empty references that are not on the list, joined by ", ".
inline std::string UnlistedEmptyReferences(const eng::Component& c) {
    std::string out;
    for (const std::string& reference : EmptyReferences(c))
        if (!kMayBeEmpty.count(Listed(reference)))
            out += (out.empty() ? "" : ", ") + reference;
    return out;
}

}  // namespace game_testing
