#pragma once
// Where the files the game writes need a further step to last: a browser keeps them in memory
// until they are copied to IndexedDB. Called after every completed file write.
namespace eng {

void PersistStorage();

}  // namespace eng
