/*
 * Checks the JSON that inspection gives for UI components, and that a component's method can be
 * called by name with text arguments. The first test follows references held by a small component
 * of its own, the second looks up every UI type by name and checks its field names, and the last
 * moves a scroll view through its schema. Each test builds its own UiFixture, whose canvas is the
 * root of the object paths. Field names and paths are compared as plain strings, so renaming a
 * described field or a test object means changing the expectations too.
 */
#include <gtest/gtest.h>

#include "engine/app/Inspection.h"
#include "engine/ui/Shiny.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFixture.h"

namespace eng {
namespace {

using testing_support::UiFixture;

// A component that refers to UI parts, as game components do.
class Holder final : public Component {
    QUILL_COMPONENT(Holder)
  public:
    // The three kinds of reference read differently: a Button as an object with its path, state
    // and scale, a Text as the text it shows, an Image as the path of its object.
    Ref<Button> button;
    Ref<Text> label;
    Ref<Image> image;
    // The names given here are the keys the test looks up under "fields", so the two have to
    // change together.
    static void Describe(Schema<Holder>& s) {
        s.Field("button", &Holder::button);
        s.Field("label", &Holder::label);
        s.Field("image", &Holder::image);
    }
};

TEST(UiInspection, ReferencesReadAsTheGameExpects) {
    UiFixture f;
    Button& b = f.MakeButton("Play", {0, 0, 100, 100}, nullptr);
    b.interactable = false;
    // With 1.2 on x and 1 on z, the checks of elements 0 and 2 can tell the axes apart.
    b.transform().SetLocalScale({1.2f, 1.2f, 1});
    GameObject& caption = f.Element("Caption", {0, 0, 100, 100}, &b.gameObject());
    Text& text = caption.AddComponent<Text>();
    text.text = "x3";
    Holder& holder = f.scene->CreateObject("Holder").AddComponent<Holder>();
    holder.button = &b;
    holder.label = &text;
    holder.image = b.gameObject().GetComponent<Image>();

    const Json fields = InspectComponent(holder)["fields"];
    // value() yields null when "path" is missing, so the check fails with a readable message.
    EXPECT_EQ(fields["button"].value("path", Json()), "Canvas/Play");
    EXPECT_EQ(fields["button"]["interactable"], false);
    // An ASSERT, because the next lines index into the array.
    ASSERT_EQ(fields["button"]["scale"].size(), 3u);
    EXPECT_FLOAT_EQ(fields["button"]["scale"][0].get<float>(), 1.2f);
    EXPECT_FLOAT_EQ(fields["button"]["scale"][2].get<float>(), 1.0f);
    EXPECT_EQ(fields["label"], "x3");
    EXPECT_EQ(fields["image"], "Canvas/Play");
    // A cleared reference has to read as null, not as an object with empty fields.
    holder.button = nullptr;
    EXPECT_TRUE(InspectComponent(holder)["fields"]["button"].is_null());
}

TEST(UiInspection, EveryComponentListsItsFields) {
    UiFixture f;
    GameObject& o = f.Element("All", {0, 0, 100, 100});
    GameObject& content = f.Element("Content", {0, 0, 200, 200}, &o);
    o.AddComponent<CanvasGroup>();
    o.AddComponent<Image>();
    o.AddComponent<Shiny>();
    o.AddComponent<Button>();
    // The callback does nothing; the entry is there so that "triggers" has an event name to show,
    // checked below as ["PointerDown"].
    o.AddComponent<EventTrigger>().triggers.push_back({EventTriggerType::PointerDown, [] {}});
    o.AddComponent<ScrollRect>().content = content.GetComponent<RectTransform>();
    GameObject& field = f.Element("Field", {0, 0, 100, 100});
    field.AddComponent<InputField>();
    field.AddComponent<Text>();
    f.Element("Slider", {0, 0, 100, 20}).AddComponent<Slider>();

    // Canvas and RectTransform are not added above: they come with the fixture and its elements.
    // The lists are a minimum, since the loop only looks for the names given and a component may
    // show more.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Canvas", {"referenceResolution", "screenMatchMode", "matchWidthOrHeight", "scaleFactor"}},
        {"RectTransform",
         {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "screenRect"}},
        {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts"}},
        {"Image", {"sprite", "color", "raycastTarget"}},
        {"Shiny", {"effectFactor", "width", "angle", "brightness", "color"}},
        {"Button", {"interactable", "navigable", "targetGraphic", "state", "scale", "onClick"}},
        {"EventTrigger", {"triggers"}},
        {"ScrollRect",
         {"content", "horizontal", "vertical", "inertia", "normalizedPosition", "onValueChanged"}},
        {"InputField",
         {"text", "placeholder", "characterLimit", "interactable", "isFocused", "onValueChanged",
          "onSubmit"}},
        {"Text", {"text", "fontSize", "alignment", "bold", "color", "raycastTarget"}},
        {"Slider",
         {"interactable", "navigable", "targetGraphic", "state", "fillRect", "handleRect",
          "minValue", "maxValue", "wholeNumbers", "value", "onValueChanged"}},
    };
    for (const auto& [type, names] : expected) {
        const Json all = InspectType(*f.scene, type);
        // Stops the test here if the type was not found, since the next line reads the first
        // entry.
        ASSERT_TRUE(all.is_array() && !all.empty()) << type;
        const Json& fields = all[0]["fields"];
        for (const std::string& name : names)
            EXPECT_TRUE(fields.contains(name)) << type << " lacks " << name;
    }
    EXPECT_EQ(InspectType(*f.scene, "EventTrigger")[0]["fields"]["triggers"],
              Json::array({"PointerDown"}));
    EXPECT_EQ(InspectType(*f.scene, "ScrollRect")[0]["fields"]["content"], "Canvas/All/Content");
    // UI objects' positions read in screen pixels.
    EXPECT_EQ(InspectType(*f.scene, "InputField")[0]["position"], Json::array({0, 0, 0}));
}

TEST(UiInspection, ScrollViewsCanBeMovedByAutomation) {
    UiFixture f;
    GameObject& view = f.Element("View", {0, 0, 100, 100});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    // The content is 300 wide in a view of 100, so 200 are hidden and 0.5 is a real position
    // halfway along. Both are 100 high, which leaves nothing to scroll on y, and only x is
    // checked.
    scroll.content = f.Element("Content", {0, 0, 300, 100}, &view).GetComponent<RectTransform>();
    scroll.schema().Invoke(scroll, "SetNormalizedPosition", Args({"0.5", "0"}));
    EXPECT_NEAR(scroll.normalizedPosition().x, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace eng
