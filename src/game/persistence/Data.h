#pragma once
// The player's progress record: everything that survives a scene reload or an app start. The
// fields, their order, names and types are the save file's format; do not reorder or retype them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/DateTime.h"

namespace game {

class Data final {
  public:
    // A fresh record holds a purchase flag for each weapon of the original shop list.
    static constexpr std::size_t kFreshPurchaseCount = 15;

    Data() : purchasedIndexes(std::vector<bool>(kFreshPurchaseCount, false)) {}

    // Absent (nullopt) until the player first enters a name.
    void SetUsername(std::optional<std::string> value) { username = std::move(value); }
    const std::optional<std::string>& ReturnUsername() const { return username; }

    void SetScore(int32_t value) { highScore = value; }
    int32_t ReturnScore() const { return highScore; }

    void SetGem(int32_t value) { gem = value; }
    int32_t ReturnGem() const { return gem; }

    void SetWingValue(bool value) { wing = value; }
    bool ReturnWingVal() const { return wing; }

    void SetShieldValue(bool value) { shield = value; }
    bool ReturnShieldVal() const { return shield; }

    void SetBossChapterLevel(int32_t value) { bossChapterLevel = value; }
    int32_t ReturnBossChapterLevel() const { return bossChapterLevel; }

    void SetHookMasterValue(bool value) { hookMaster = value; }
    bool ReturnHookMasterVal() const { return hookMaster; }

    void SetWingIndex(int32_t value) { wingIndex = value; }
    int32_t ReturnWingIndex() const { return wingIndex; }

    void SetShieldIndex(int32_t value) { shieldIndex = value; }
    int32_t ReturnShieldIndex() const { return shieldIndex; }

    void SetSelectedWeaponIndex(int32_t value) { selectedWeaponIndex = value; }
    int32_t ReturnSelectedWeaponIndex() const { return selectedWeaponIndex; }

    // Absent (nullopt) only when a loaded file carried no array.
    void SignPurchasedWeapon(std::optional<std::vector<bool>> values) {
        purchasedIndexes = std::move(values);
    }
    const std::optional<std::vector<bool>>& ReturnSignedWeapon() const { return purchasedIndexes; }

    void SetForceFieldValue(bool value) { forceFieldPurchased = value; }
    bool ReturnForceFieldVal() const { return forceFieldPurchased; }

    void SetRemainingTime(float value) { remainingTime = value; }
    float ReturnRemainingTime() const { return remainingTime; }

    void SetDateTime(DateTime value) { lastSavedTime = value; }
    DateTime ReturnLastTime() const { return lastSavedTime; }

    void SetEnemyTracingValue(bool value) { enemyTracing = value; }
    bool ReturnEnemyTracing() const { return enemyTracing; }

    // Field by field; a NaN remainingTime never compares equal.
    friend bool operator==(const Data&, const Data&) = default;

  private:
    std::optional<std::string> username;
    int32_t highScore = 0;
    int32_t gem = 0;
    bool wing = false;
    bool shield = false;
    int32_t bossChapterLevel = 0;
    bool hookMaster = false;
    int32_t wingIndex = 0;
    int32_t shieldIndex = 0;
    int32_t selectedWeaponIndex = 0;
    std::optional<std::vector<bool>> purchasedIndexes;
    bool forceFieldPurchased = false;
    float remainingTime = 0.0f;
    DateTime lastSavedTime;
    bool enemyTracing = false;
};

}  // namespace game
