#pragma once
// The hazard kinds of data/hazards.json: one row per kind, with the tag the scene gives its
// objects and what a contact does with it. The player's contacts, the protections, both weapons
// and the spawner read it, so a new kind is a row here and the kind's own component.
//   killsPlayer           touching it ends the run (unless a protection has just absorbed a hit);
//                         a kind that does not is cut by the player's touch instead (a web)
//   absorbedByProtection  the shield and the force field take it and close
//   killedBySword         the sword's thrust kills it
//   killedByArrow         the player's arrow kills it
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataTable.h"

namespace eng {
class GameObject;
}

namespace game {

struct HazardKind {
    std::string kind;
    std::string tag;
    bool killsPlayer = false;
    bool absorbedByProtection = false;
    bool killedBySword = false;
    bool killedByArrow = false;
};

class HazardKinds final {
  public:
    static constexpr const char* kFile = "data/hazards.json";

    // The rows of a table (a DataError names a bad one).
    static HazardKinds Read(const data::Table& table);
    // The game's own table, read once.
    static const HazardKinds& Game();

    // The row whose objects carry this tag, or nullptr when the tag is no hazard's.
    const HazardKind* OfTag(std::string_view tag) const;
    // The row of a kind, or nullptr when the table has none.
    const HazardKind* Find(std::string_view kind) const;
    // The row of a kind the code names; a kind missing from the table is a SceneError.
    const HazardKind& Of(std::string_view kind) const;
    const std::vector<HazardKind>& rows() const { return rows_; }

  private:
    std::vector<HazardKind> rows_;
};

// The game's row for an object's tag, or nullptr when it is no hazard.
const HazardKind* HazardKindOf(const eng::GameObject& object);
// The tag of a kind in the game's table, for the scene to set.
const std::string& HazardTag(std::string_view kind);

}  // namespace game
