#pragma once
// A save store's two operations for automation, as the game calls them: Save writes a record named
// by a record field ("Save CharacterController2D.data"), Load prints the record the file holds,
// or null when there is none.
#include "engine/scene/Schema.h"
#include "game/persistence/SaveLoad.h"

namespace game {

void DescribeStore(eng::Schema<SaveStore>& s);

}  // namespace game
