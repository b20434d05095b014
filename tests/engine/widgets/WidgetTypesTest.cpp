/*
 * Builds a node tree from JSON text and checks that ScrollRect, Slider and InputField can be named
 * in content and receive their authored fields. The types are registered first so that the names
 * in the document can be resolved; then the text is parsed, instantiated under the canvas, and
 * each widget is found by its node path and read through its getters.
 */
#include <gtest/gtest.h>

#include "engine/input/PointerTestSupport.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/WidgetTypes.h"

namespace Engine::PointerTest {
namespace {

class WidgetTypesTest : public PointerSceneTest {};

TEST_F(WidgetTypesTest, ContentNamesTheWidgetsAndTheirFields) {
    RegisterUiTypes();
    RegisterWidgetTypes();
    // A reference is written as a node path and a component type. The path starts below the root,
    // so "Widgets" is not part of it. Enumerations are given by name.
    auto sceneTemplate = SceneTemplate::Parse(R"({"format": 1, "root": {
        "name": "Widgets", "rect": {},
        "children": [
          { "name": "List", "rect": {},
            "components": [ { "type": "ScrollRect", "fields": {
                "_content": { "ref": "List/Content:RectTransform" }, "_horizontal": false,
                "_movementType": "Clamped", "_decelerationRate": 0.01 } } ],
            "children": [ { "name": "Content", "rect": {} } ] },
          { "name": "Volume", "rect": {},
            "components": [ { "type": "Slider", "fields": {
                "_direction": "TopToBottom", "_maxValue": 10, "_wholeNumbers": true, "_value": 7 } } ] },
          { "name": "Name", "rect": {},
            "components": [ { "type": "InputField", "fields": {
                "_text": "Ana", "_characterLimit": 12, "_textComponent": { "ref": "Name/Label:Text" } } } ],
            "children": [ { "name": "Label", "rect": {}, "components": [ { "type": "Text" } ] } ] }
        ] }})",
                                              "widgets.json");
    Node* root = Instantiate(*sceneTemplate, canvas->GetNode());

    auto* scroll = root->Find("List")->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The reference has to lead to the Content node of this instance, not to the template's own
    // node.
    EXPECT_EQ(scroll->Content(), root->Find("List/Content")->GetComponent<RectTransform>());
    EXPECT_FALSE(scroll->Horizontal());
    EXPECT_EQ(scroll->GetMovementType(), MovementType::Clamped);
    EXPECT_FLOAT_EQ(scroll->DecelerationRate(), 0.01f);

    auto* slider = root->Find("Volume")->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->Direction(), SliderDirection::TopToBottom);
    // 7 fits only because _maxValue is 10; the default range would cut it to 1. Normalized it is 7
    // / 10 = 0.7.
    EXPECT_EQ(slider->Value(), 7);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.7f);

    auto* field = root->Find("Name")->GetComponent<InputField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetText(), "Ana");
    EXPECT_EQ(field->CharacterLimit(), 12);
    ASSERT_NE(field->TextComponent(), nullptr);
    // The Label has no text of its own in the document, so "Ana" must have come from the field.
    EXPECT_EQ(field->TextComponent()->GetText(), "Ana") << "the label shows the authored text";
}

}  // namespace
}  // namespace Engine::PointerTest
