#pragma once
// The progress record's accessors as operations, for automation: a component that holds a record
// offers them under the field's name ("data.SetGem 5", "data.ReturnGem").
#include "engine/scene/Operations.h"
#include "game/persistence/Data.h"

namespace game {

// `data` must outlive the table.
void DataOperations(Data& data, eng::OperationTable& ops);

}  // namespace game
