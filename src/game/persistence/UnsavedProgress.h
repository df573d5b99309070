#pragma once
// The record of a save point that could not be written (a full disk, a read-only folder). It
// outlives the reload of the game scene, so the next scene starts from it rather than from the
// older file, and the next save point writes it; the file on disk stays the last good save.
#include <optional>

#include "engine/platform/Services.h"
#include "game/persistence/Data.h"

namespace game {

class UnsavedProgress final : public eng::Service {
  public:
    static UnsavedProgress& In(eng::Services& services);

    // Held from just before a save until the save has written it.
    void Hold(const Data& record) { record_ = record; }
    void Written() { record_.reset(); }
    const std::optional<Data>& Record() const { return record_; }

  private:
    std::optional<Data> record_;
};

}  // namespace game
