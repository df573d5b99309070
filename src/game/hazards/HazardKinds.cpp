/*
 * Loads the hazard table into rows and looks them up by tag or kind with linear searches. Read
 * refuses repeated kinds and tags, so a lookup's first match is its sole match. The free functions
 * go through Game, whose table loads at the first call; there an unknown tag gives nullptr, while
 * an unknown kind throws.
 */
#include "game/hazards/HazardKinds.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

HazardKinds HazardKinds::Read(const data::Table& table) {
    HazardKinds kinds;
    const data::Entry root = table.root().Object({"hazards"});
    for (const data::Entry& row : root["hazards"].Items()) {
        row.Object({"kind", "tag", "killsPlayer", "absorbedByProtection", "killedBySword",
                    "killedByArrow"});
        // Values match HazardKind's members by position; reordering its four flags without this
        // list would swap their meanings silently.
        HazardKind k{row["kind"].String(),        row["tag"].String(),
                     row["killsPlayer"].Bool(),   row["absorbedByProtection"].Bool(),
                     row["killedBySword"].Bool(), row["killedByArrow"].Bool()};
        for (const HazardKind& earlier : kinds.rows_) {
            if (earlier.kind == k.kind)
                row["kind"].Fail("\"" + k.kind + "\" is listed twice");
            if (earlier.tag == k.tag)
                row["tag"].Fail("\"" + k.tag + "\" is another kind's tag");
        }
        kinds.rows_.push_back(std::move(k));
    }
    return kinds;
}

const HazardKinds& HazardKinds::Game() {
    // If loading throws, the static stays unset and the next call tries again. Once loaded it is
    // const, so the rows never move and returned pointers and references stay good until exit.
    static const HazardKinds kinds = Read(data::Table(kFile));
    return kinds;
}

const HazardKind* HazardKinds::OfTag(std::string_view tag) const {
    for (const HazardKind& row : rows_)
        if (row.tag == tag)
            return &row;
    return nullptr;
}

const HazardKind* HazardKinds::Find(std::string_view kind) const {
    for (const HazardKind& row : rows_)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

const HazardKind& HazardKinds::Of(std::string_view kind) const {
    if (const HazardKind* row = Find(kind))
        return *row;
    // The code names a kind the table lacks: the scene cannot be built as written.
    throw eng::SceneError(std::string(kFile) + " has no kind \"" + std::string(kind) + "\"");
}

const HazardKind* HazardKindOf(const eng::GameObject& object) {
    return HazardKinds::Game().OfTag(object.tag);
}

const std::string& HazardTag(std::string_view kind) {
    return HazardKinds::Game().Of(kind).tag;
}

}  // namespace game
