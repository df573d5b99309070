/*
 * Registers Save and Load on a store's schema. Save drops the returned path of a kept copy, and
 * Load turns an absent record into JSON null.
 */
#include "game/persistence/StoreOperations.h"

#include "game/persistence/DataOperations.h"
#include "game/persistence/RecordJson.h"

namespace game {

void DescribeStore(eng::Schema<SaveStore>& s) {
    s.Operation("Save", [](SaveStore& store, const Data& record) { store.Save(record); });
    s.Operation("Load", [](SaveStore& store) {
        const std::optional<Data> record = store.Load();
        return record ? nlohmann::json(RecordToJson(*record)) : nlohmann::json(nullptr);
    });
}

}  // namespace game
