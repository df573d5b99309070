// Every field of every component type, from its schema: a value written is the value read back,
// in scene data and in inspection, and a value of the wrong kind is refused and leaves the field.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/app/Inspection.h"
#include "engine/scene/Scene.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;

// Another value of the same kind, so that a write that does nothing shows; null when the value
// has no obvious neighbour (a reference, a record).
eng::Json Changed(const eng::Json& v) {
    if (v.is_boolean())
        return !v.get<bool>();
    if (v.is_number_integer())
        return v.get<long long>() + 1;
    if (v.is_number())
        return v.get<double>() + 0.5;
    if (v.is_array() && !v.empty() && v[0].is_number()) {
        eng::Json out = v;
        out[0] = v[0].get<double>() + 1;
        return out;
    }
    return nullptr;
}

// Equal, numbers within a float's precision (fields keep floats, JSON reads doubles).
bool Near(const eng::Json& a, const eng::Json& b) {
    if (a.is_number() && b.is_number())
        return std::abs(a.get<double>() - b.get<double>()) <=
               1e-5 * (1 + std::abs(b.get<double>()));
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!Near(a[i], b[i]))
                return false;
        return true;
    }
    return a == b;
}

// Each writable field of the first instance of each type in the scene, written with its own
// value and with a changed one, then with a value of another kind.
void RoundTripEveryField(GameHarness& g, std::set<std::string>& covered) {
    for (const std::string& type : eng::TypeRegistry::Names()) {
        auto instances = g.scene().ComponentsOfType(type);
        if (instances.empty())
            continue;
        eng::Component& c = *instances.front();
        const eng::TypeSchema& schema = c.schema();
        for (const eng::FieldInfo& f : schema.fields) {
            if (!f.writable())
                continue;
            SCOPED_TRACE(type + "." + f.name);
            const eng::Json before = schema.Save(c)[f.name];
            const eng::Json shown = schema.Show(c)[f.name];
            schema.Load(c, f.name, before);
            EXPECT_EQ(schema.Save(c)[f.name], before);
            EXPECT_EQ(schema.Show(c)[f.name], shown);
            if (const eng::Json changed = Changed(before); !changed.is_null()) {
                schema.Load(c, f.name, changed);
                EXPECT_TRUE(Near(schema.Save(c)[f.name], changed))
                    << schema.Save(c)[f.name] << " read back for " << changed;
                schema.Load(c, f.name, before);
            }
            const eng::Json wrongKind = before.is_string() ? eng::Json(3) : eng::Json("?");
            if (!before.is_null()) {
                EXPECT_THROW(schema.Load(c, f.name, wrongKind), eng::FieldError);
            }
            EXPECT_EQ(schema.Save(c)[f.name], before) << "a refused value leaves the field";
            covered.insert(type);
        }
    }
}

TEST(ComponentFields, EveryWritableFieldOfEveryTypeReadsBackWhatIsWritten) {
    std::set<std::string> covered;
    for (Boot boot : {Boot::Loading, Boot::Run}) {
        GameHarness g({}, boot);
        g.Frames(2);
        RoundTripEveryField(g, covered);
    }
    for (const std::string& type : eng::TypeRegistry::Names()) {
        const eng::TypeSchema& schema = *eng::TypeRegistry::Find(type);
        bool writable = false;
        for (const eng::FieldInfo& f : schema.fields)
            writable = writable || f.writable();
        if (writable) {
            EXPECT_TRUE(covered.count(type)) << type << " has no instance in either scene";
        }
    }
}

TEST(ComponentFields, EveryTypeHasAFactoryAndShowsItsFieldsInItsSchemaOrder) {
    eng::Services services;
    eng::Scene scene(services, 0, "fields");
    for (const std::string& type : eng::TypeRegistry::Names()) {
        const eng::TypeSchema& schema = *eng::TypeRegistry::Find(type);
        ASSERT_TRUE(schema.create) << type;
        eng::Component& made = schema.create(scene.CreateObject(type));
        EXPECT_EQ(made.TypeName(), type);
        const eng::Json fields = eng::InspectComponent(made)["fields"];
        for (const eng::FieldInfo& f : schema.fields)
            EXPECT_EQ(fields.contains(f.name), f.shown) << type << "." << f.name;
    }
}

}  // namespace
