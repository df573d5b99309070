#pragma once
// The progress record's accessors as operations, for automation: a component that holds a record
// offers them under the field's name ("data.SetGem 5", "data.ReturnGem"). A record field reads as
// the record's JSON and is written from it.
#include <string>
#include <vector>

#include "engine/scene/Schema.h"
#include "game/persistence/Data.h"
#include "game/persistence/RecordJson.h"

namespace game {

void DescribeData(eng::Schema<Data>& s);

}  // namespace game

template <>
struct eng::FieldValue<game::Data> {
    static constexpr RefKind kKind = RefKind::None;
    static Json Show(const game::Data& d) { return game::ToJson(d); }
    static Json Save(const game::Data& d) { return game::ToJson(d); }
    static void Load(game::Data& d, const Json& j, const Component&) {
        std::string error;
        std::optional<game::Data> read = game::RecordFromJson(j, error);
        if (!read)
            throw FieldError("not a progress record: " + error);
        d = std::move(*read);
    }
};
