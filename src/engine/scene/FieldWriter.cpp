/*
 * Looks operations up by name and copies one table into another under a prefix, replacing entries
 * whose full name already exists.
 */
#include "engine/scene/FieldWriter.h"

namespace eng {

const OperationTable::Operation* OperationTable::Find(std::string_view name) const {
    auto it = ops_.find(name);
    return it == ops_.end() ? nullptr : &it->second;
}

void OperationTable::AddAll(std::string_view prefix, const OperationTable& other) {
    for (const auto& [name, op] : other.ops_)
        ops_[std::string(prefix) + name] = op;
}

}  // namespace eng
