/*
 * Registers named operations on a table so that one Data record can be read and changed by name.
 * The setters take their arguments by position from eng::Args and hand them to the matching Data
 * method, while the getters return what the record holds at the time of the call. The lambdas
 * share one pointer to the caller's record, so a value set through one operation shows in the
 * next. Three of them do more than forward: the purchase flags, the date-time setter and the
 * date-time getter.
 */
#include "game/persistence/DataOperations.h"

namespace game {

namespace {
// Splits the packed value into the same two numbers that SetDateTime takes, in the same order. A
// default DateTime gives ticks 0 and kind 0.
nlohmann::json DateTimeJson(DateTime when) {
    return {{"ticks", when.TickCount()}, {"kind", static_cast<int>(when.GetKind())}};
}
}  // namespace

void DataOperations(Data& data, eng::OperationTable& ops) {
    Data* d = &data;
    ops.Add("SetUsername", [d](const eng::Args& a) { d->SetUsername(a.Text(0)); });
    ops.Add("ReturnUsername", [d](const eng::Args&) { return d->ReturnUsername(); });
    ops.Add("SetScore", [d](const eng::Args& a) { d->SetScore(a.Int(0)); });
    ops.Add("ReturnScore", [d](const eng::Args&) { return d->ReturnScore(); });
    ops.Add("SetGem", [d](const eng::Args& a) { d->SetGem(a.Int(0)); });
    ops.Add("ReturnGem", [d](const eng::Args&) { return d->ReturnGem(); });
    ops.Add("SetWingValue", [d](const eng::Args& a) { d->SetWingValue(a.Bool(0)); });
    ops.Add("ReturnWingVal", [d](const eng::Args&) { return d->ReturnWingVal(); });
    ops.Add("SetShieldValue", [d](const eng::Args& a) { d->SetShieldValue(a.Bool(0)); });
    ops.Add("ReturnShieldVal", [d](const eng::Args&) { return d->ReturnShieldVal(); });
    ops.Add("SetBossChapterLevel", [d](const eng::Args& a) { d->SetBossChapterLevel(a.Int(0)); });
    ops.Add("ReturnBossChapterLevel",
            [d](const eng::Args&) { return d->ReturnBossChapterLevel(); });
    ops.Add("SetHookMasterValue", [d](const eng::Args& a) { d->SetHookMasterValue(a.Bool(0)); });
    ops.Add("ReturnHookMasterVal", [d](const eng::Args&) { return d->ReturnHookMasterVal(); });
    ops.Add("SetWingIndex", [d](const eng::Args& a) { d->SetWingIndex(a.Int(0)); });
    ops.Add("ReturnWingIndex", [d](const eng::Args&) { return d->ReturnWingIndex(); });
    ops.Add("SetShieldIndex", [d](const eng::Args& a) { d->SetShieldIndex(a.Int(0)); });
    ops.Add("ReturnShieldIndex", [d](const eng::Args&) { return d->ReturnShieldIndex(); });
    ops.Add("SetSelectedWeaponIndex",
            [d](const eng::Args& a) { d->SetSelectedWeaponIndex(a.Int(0)); });
    ops.Add("ReturnSelectedWeaponIndex",
            [d](const eng::Args&) { return d->ReturnSelectedWeaponIndex(); });
    // One flag a word (SignPurchasedWeapon true false false), or the single word null.
    ops.Add("SignPurchasedWeapon", [d](const eng::Args& a) {
        // The count is tested first so that Text(0) is read only when there is a word. No words at
        // all falls through to an empty list, which is not the same as null: the save stream
        // writes a zero-length array for one and a null record for the other.
        if (a.Count() == 1 && a.Text(0) == "null") {
            d->SignPurchasedWeapon(std::nullopt);
            return;
        }
        std::vector<bool> flags;
        for (size_t i = 0; i < a.Count(); ++i)
            flags.push_back(a.Bool(i));
        d->SignPurchasedWeapon(std::move(flags));
    });
    ops.Add("ReturnSignedWeapon", [d](const eng::Args&) { return d->ReturnSignedWeapon(); });
    ops.Add("SetForceFieldValue", [d](const eng::Args& a) { d->SetForceFieldValue(a.Bool(0)); });
    ops.Add("ReturnForceFieldVal", [d](const eng::Args&) { return d->ReturnForceFieldVal(); });
    ops.Add("SetRemainingTime", [d](const eng::Args& a) { d->SetRemainingTime(a.Float(0)); });
    ops.Add("ReturnRemainingTime", [d](const eng::Args&) { return d->ReturnRemainingTime(); });
    // The tick count (100 ns since 0001-01-01) and the kind (0 to 3), as the save shows them.
    ops.Add("SetDateTime", [d](const eng::Args& a) {
        // The DateTime constructor does not check the kind but shifts it into the top two bits,
        // where 4 would lose its set bit and pass for 0.
        const int kind = a.Int(1);
        if (kind < 0 || kind > 3)
            throw std::invalid_argument("a date-time kind is 0 to 3, not " + a.Text(1));
        // The constructor throws for a tick count out of range, before the record is touched.
        d->SetDateTime(DateTime(a.Int64(0), static_cast<DateTime::Kind>(kind)));
    });
    ops.Add("ReturnLastTime", [d](const eng::Args&) { return DateTimeJson(d->ReturnLastTime()); });
    ops.Add("SetEnemyTracingValue",
            [d](const eng::Args& a) { d->SetEnemyTracingValue(a.Bool(0)); });
    ops.Add("ReturnEnemyTracing", [d](const eng::Args&) { return d->ReturnEnemyTracing(); });
}

}  // namespace game
