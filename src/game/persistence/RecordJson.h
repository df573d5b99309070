#pragma once
// The progress record as JSON, for players and support: the field names of Data in their order,
// null for an absent name or purchase array, {"ticks": N, "kind": K} for lastSavedTime, and
// "NaN", "Infinity" or "-Infinity" for a remainingTime that JSON cannot write as a number.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/persistence/Data.h"

namespace game {

nlohmann::ordered_json RecordToJson(const Data& data);
// How a record field reads in an inspection: its fields, as above.
nlohmann::json ToJson(const Data& data);

// Fields missing from the object take a fresh record's defaults. Unknown fields, wrong types and
// out-of-range values are refused with a one-line reason in `error`.
std::optional<Data> RecordFromJson(const nlohmann::json& json, std::string& error);

}  // namespace game
