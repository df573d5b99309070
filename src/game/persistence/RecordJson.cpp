/*
 * Converts the progress record to JSON and back. RecordToJson writes the fields one after another
 * in a fixed order, while RecordFromJson works from the table in Fields, where each entry pairs a
 * name with a check and a setter call. The two sides share no list, so a new field needs both a
 * line in RecordToJson and an entry in the table. Numbers are range-checked before they are
 * narrowed, and a refusal yields no record, only a reason.
 */
#include "game/persistence/RecordJson.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string_view>

#include "engine/core/Numbers.h"

namespace game {

namespace {

using Json = nlohmann::json;

// RecordToJson shows each NaN as the same text, so a NaN of other bits comes back as this one.
constexpr uint32_t kReferenceNaNBits = 0xffc00000;

// The shortest decimal that reads back as the same float, so that 0.1f shows as 0.1 rather than
// as the double nearest to it.
double ShortestFloat(float f) {
    const double d = eng::ShortestDecimal(f);
    // Rounding the decimal to double first can, rarely, land on another float; the exact value
    // always reads back.
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

// A parsed number that is not negative is held as unsigned, so it is tested in that type first:
// 18446744073709551615 read as int64_t would turn into -1 and pass. 2147483648 is refused, and so
// is 5.0, which the library does not count as an integer.
bool ReadInt32(const Json& v, int32_t& out) {
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return false;
        out = static_cast<int32_t>(u);
        return true;
    }
    if (!v.is_number_integer())
        return false;
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(i);
    return true;
}

bool ReadFloat(const Json& v, float& out) {
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        // The reference serializer's NaN constant is the negative quiet NaN; writing its bits
        // keeps a file that went through `save show` and `save write` byte for byte the same.
        if (s == "NaN")
            out = eng::BitCast<float>(kReferenceNaNBits);
        else if (s == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    if (!v.is_number())
        return false;
    // The shortest text of a float near its limit (-3.4028235e+38) reads back as a double just
    // beyond FLT_MAX, yet rounds to it: accept everything that rounds to a finite float, which is
    // below FLT_MAX plus half of its last step (2^103).
    double d = v.get<double>();
    const double top = static_cast<double>(std::numeric_limits<float>::max());
    if (!std::isfinite(d) || std::fabs(d) >= top + std::ldexp(1.0, 103))
        return false;
    // A value between FLT_MAX and the limit is clamped by hand, because converting a double beyond
    // the float range is undefined. 3.4028235e+38 becomes FLT_MAX, while 3.5e+38 was refused
    // above.
    out = std::fabs(d) > top ? static_cast<float>(std::copysign(top, d)) : static_cast<float>(d);
    return true;
}

bool ReadDateTime(const Json& v, DateTime& out) {
    // Two members, both of the wanted names, leave no room for a third. The test also has to come
    // before the lookups, since operator[] on a const object must not be given a missing key.
    if (!v.is_object() || v.size() != 2 || !v.contains("ticks") || !v.contains("kind"))
        return false;
    const Json& ticks = v["ticks"];
    const Json& kind = v["kind"];
    if (!ticks.is_number_integer() || !kind.is_number_integer())
        return false;
    if (ticks.is_number_unsigned() ? ticks.get<uint64_t>() > uint64_t{DateTime::kMaxTicks}
                                   : ticks.get<int64_t>() < 0)
        return false;
    if (kind.is_number_unsigned() ? kind.get<uint64_t>() > 3 : kind.get<int64_t>() < 0)
        return false;
    out = DateTime(ticks.get<int64_t>(), static_cast<DateTime::Kind>(kind.get<int64_t>()));
    return true;
}

// apply checks a value and sets it in the record, touching the record only when the value passed.
// expected finishes the sentence "field ... must be" in the error text.
struct Field {
    std::string_view name;
    const char* expected;
    std::function<bool(const Json&, Data&)> apply;
};

// The setter is a template argument, so each use is a plain function that fits Field::apply
// without a lambda.
template <void (Data::*Set)(int32_t)>
bool IntField(const Json& v, Data& d) {
    int32_t i = 0;
    if (!ReadInt32(v, i))
        return false;
    (d.*Set)(i);
    return true;
}

template <void (Data::*Set)(bool)>
bool BoolField(const Json& v, Data& d) {
    if (!v.is_boolean())
        return false;
    (d.*Set)(v.get<bool>());
    return true;
}

constexpr const char* kInt = "an integer from -2147483648 to 2147483647";
constexpr const char* kBool = "true or false";

// Built on the first call and shared afterwards. The table's order decides which bad field is
// reported when several are wrong.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields{
        {"username", "a string or null",
         [](const Json& v, Data& d) {
             if (v.is_null())
                 d.SetUsername(std::nullopt);
             else if (v.is_string())
                 d.SetUsername(v.get<std::string>());
             else
                 return false;
             return true;
         }},
        {"highScore", kInt, IntField<&Data::SetScore>},
        {"gem", kInt, IntField<&Data::SetGem>},
        {"wing", kBool, BoolField<&Data::SetWingValue>},
        {"shield", kBool, BoolField<&Data::SetShieldValue>},
        {"bossChapterLevel", kInt, IntField<&Data::SetBossChapterLevel>},
        {"hookMaster", kBool, BoolField<&Data::SetHookMasterValue>},
        {"wingIndex", kInt, IntField<&Data::SetWingIndex>},
        {"shieldIndex", kInt, IntField<&Data::SetShieldIndex>},
        {"selectedWeaponIndex", kInt, IntField<&Data::SetSelectedWeaponIndex>},
        {"purchasedIndexes", "an array of true/false or null",
         [](const Json& v, Data& d) {
             if (v.is_null()) {
                 d.SignPurchasedWeapon(std::nullopt);
                 return true;
             }
             if (!v.is_array())
                 return false;
             // The flags are gathered aside, so one element that is not a boolean refuses the
             // field and leaves the record's array as it was. An empty array is kept as present,
             // unlike null.
             std::vector<bool> flags;
             flags.reserve(v.size());
             for (const Json& e : v) {
                 if (!e.is_boolean())
                     return false;
                 flags.push_back(e.get<bool>());
             }
             d.SignPurchasedWeapon(std::move(flags));
             return true;
         }},
        {"forceFieldPurchased", kBool, BoolField<&Data::SetForceFieldValue>},
        {"remainingTime", "a number within the float range, \"NaN\", \"Infinity\" or \"-Infinity\"",
         [](const Json& v, Data& d) {
             float f = 0;
             if (!ReadFloat(v, f))
                 return false;
             d.SetRemainingTime(f);
             return true;
         }},
        {"lastSavedTime", "{\"ticks\": 0 to 3155378975999999999, \"kind\": 0 to 3}",
         [](const Json& v, Data& d) {
             DateTime t;
             if (!ReadDateTime(v, t))
                 return false;
             d.SetDateTime(t);
             return true;
         }},
        {"enemyTracing", kBool, BoolField<&Data::SetEnemyTracingValue>},
    };
    return fields;
}

}  // namespace

// The conversion to nlohmann::json sorts the keys by name; callers that need the record's order
// use RecordToJson.
nlohmann::json ToJson(const Data& data) {
    return RecordToJson(data);
}

nlohmann::ordered_json RecordToJson(const Data& data) {
    nlohmann::ordered_json j;
    const auto& username = data.ReturnUsername();
    j["username"] = username ? nlohmann::ordered_json(*username) : nlohmann::ordered_json(nullptr);
    j["highScore"] = data.ReturnScore();
    j["gem"] = data.ReturnGem();
    j["wing"] = data.ReturnWingVal();
    j["shield"] = data.ReturnShieldVal();
    j["bossChapterLevel"] = data.ReturnBossChapterLevel();
    j["hookMaster"] = data.ReturnHookMasterVal();
    j["wingIndex"] = data.ReturnWingIndex();
    j["shieldIndex"] = data.ReturnShieldIndex();
    j["selectedWeaponIndex"] = data.ReturnSelectedWeaponIndex();
    const auto& purchased = data.ReturnSignedWeapon();
    if (purchased) {
        auto flags = nlohmann::ordered_json::array();
        for (bool b : *purchased)
            flags.push_back(b);
        j["purchasedIndexes"] = std::move(flags);
    } else {
        j["purchasedIndexes"] = nullptr;
    }
    j["forceFieldPurchased"] = data.ReturnForceFieldVal();
    float t = data.ReturnRemainingTime();
    // JSON has no such numbers, and the library would write them as null, which ReadFloat refuses.
    if (std::isnan(t))
        j["remainingTime"] = "NaN";
    else if (std::isinf(t))
        j["remainingTime"] = t > 0 ? "Infinity" : "-Infinity";
    else
        j["remainingTime"] = ShortestFloat(t);
    DateTime when = data.ReturnLastTime();
    // A braced list whose entries are all pairs starting with a string becomes an object, not an
    // array; ReadDateTime expects exactly these two keys.
    j["lastSavedTime"] = {{"ticks", when.TickCount()}, {"kind", static_cast<int>(when.GetKind())}};
    j["enemyTracing"] = data.ReturnEnemyTracing();
    return j;
}

std::optional<Data> RecordFromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the record must be a JSON object";
        return std::nullopt;
    }
    // Unknown names are looked for before any value is read, so a misspelt field is reported even
    // when another has a wrong value.
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const auto& f : Fields())
            known = known || f.name == key;
        if (!known) {
            error = "unknown field \"" + key + "\"";
            return std::nullopt;
        }
    }
    Data data;
    for (const auto& f : Fields()) {
        // An absent key keeps the default of the fresh Data, whereas an explicit null for username
        // or purchasedIndexes clears it.
        auto it = json.find(std::string(f.name));
        if (it == json.end())
            continue;
        if (!f.apply(*it, data)) {
            error = "field \"" + std::string(f.name) + "\" must be " + f.expected;
            return std::nullopt;
        }
    }
    return data;
}

}  // namespace game
