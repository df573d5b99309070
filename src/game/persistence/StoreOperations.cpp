/*
 * Exposes a store's saving and loading as named operations; each callback holds a shared pointer,
 * so the store lives as long as the table's entries.
 */
#include "game/persistence/StoreOperations.h"

#include "game/persistence/RecordJson.h"

namespace game {

void StoreOperations(std::shared_ptr<const SaveStore> store, eng::OperationTable& ops) {
    ops.Add("Save", [store](const eng::Args& a) { store->Save(a.Field<Data>(0)); });
    ops.Add("Load", [store](const eng::Args&) {
        const std::optional<Data> record = store->Load();
        return record ? nlohmann::json(RecordToJson(*record)) : nlohmann::json(nullptr);
    });
}

}  // namespace game
