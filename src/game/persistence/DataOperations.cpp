/*
 * Registers the progress record's setters and getters as operations under their own names. Most go
 * straight to the member function; a lambda stands in where the arguments or the result need
 * another form. The setters change the record in memory and save nothing themselves.
 */
#include "game/persistence/DataOperations.h"

#include <stdexcept>

namespace game {

void DescribeData(eng::Schema<Data>& s) {
    // Takes a plain string although the record's setter takes an optional, so this operation can
    // set a name but cannot make it absent again.
    s.Operation("SetUsername", [](Data& d, const std::string& name) { d.SetUsername(name); });
    s.Operation("ReturnUsername", &Data::ReturnUsername);
    s.Operation("SetScore", &Data::SetScore);
    s.Operation("ReturnScore", &Data::ReturnScore);
    s.Operation("SetGem", &Data::SetGem);
    s.Operation("ReturnGem", &Data::ReturnGem);
    s.Operation("SetWingValue", &Data::SetWingValue);
    s.Operation("ReturnWingVal", &Data::ReturnWingVal);
    s.Operation("SetShieldValue", &Data::SetShieldValue);
    s.Operation("ReturnShieldVal", &Data::ReturnShieldVal);
    s.Operation("SetBossChapterLevel", &Data::SetBossChapterLevel);
    s.Operation("ReturnBossChapterLevel", &Data::ReturnBossChapterLevel);
    s.Operation("SetHookMasterValue", &Data::SetHookMasterValue);
    s.Operation("ReturnHookMasterVal", &Data::ReturnHookMasterVal);
    s.Operation("SetWingIndex", &Data::SetWingIndex);
    s.Operation("ReturnWingIndex", &Data::ReturnWingIndex);
    s.Operation("SetShieldIndex", &Data::SetShieldIndex);
    s.Operation("ReturnShieldIndex", &Data::ReturnShieldIndex);
    s.Operation("SetSelectedWeaponIndex", &Data::SetSelectedWeaponIndex);
    s.Operation("ReturnSelectedWeaponIndex", &Data::ReturnSelectedWeaponIndex);
    // One flag a word (SignPurchasedWeapon true false false), or the single word null.
    s.Operation("SignPurchasedWeapon", [](Data& d, std::optional<std::vector<bool>> flags) {
        // The number of words becomes the length of the stored list, with no check against
        // kFreshPurchaseCount; null leaves the list absent.
        d.SignPurchasedWeapon(std::move(flags));
    });
    s.Operation("ReturnSignedWeapon", &Data::ReturnSignedWeapon);
    s.Operation("SetForceFieldValue", &Data::SetForceFieldValue);
    s.Operation("ReturnForceFieldVal", &Data::ReturnForceFieldVal);
    s.Operation("SetRemainingTime", &Data::SetRemainingTime);
    s.Operation("ReturnRemainingTime", &Data::ReturnRemainingTime);
    // The tick count (100 ns since 0001-01-01) and the kind (0 to 3), as the save shows them.
    s.Operation("SetDateTime", [](Data& d, long long ticks, int kind) {
        // Tested before the cast because the kind has just two bits in the stored value. The tick
        // count is checked by the DateTime constructor, which throws when it is out of range;
        // either failure leaves the record unchanged.
        if (kind < 0 || kind > 3)
            throw std::invalid_argument("a date-time kind is 0 to 3, not " + std::to_string(kind));
        d.SetDateTime(DateTime(ticks, static_cast<DateTime::Kind>(kind)));
    });
    s.Operation("ReturnLastTime", [](const Data& d) {
        // Gives the same two numbers that SetDateTime takes, so a time read here can be set again
        // exactly.
        const DateTime when = d.ReturnLastTime();
        return eng::Json{{"ticks", when.TickCount()}, {"kind", static_cast<int>(when.GetKind())}};
    });
    s.Operation("SetEnemyTracingValue", &Data::SetEnemyTracingValue);
    s.Operation("ReturnEnemyTracing", &Data::ReturnEnemyTracing);
}

}  // namespace game
