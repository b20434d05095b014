/*
 * Drives a text field with simulated mouse and keyboard input and checks its text, caret, focus
 * and events. The fixture listens to four of the field's events and writes each as a word plus its
 * text into one list, so a single comparison covers order and content. Typed text and keys are
 * first handed to the input device and reach the field in a frame, so the helpers run one right
 * after.
 */
#include <gtest/gtest.h>

#include "engine/input/PointerTestSupport.h"
#include "engine/ui/Text.h"
#include "engine/widgets/InputField.h"

namespace Engine::PointerTest {
namespace {

class InputFieldTest : public PointerSceneTest {
protected:
    void SetUp() override {
        PointerSceneTest::SetUp();
        Input::Reset();
        // Input::Update has to run as part of the scene's frame for the device's text and keys to
        // reach the field.
        scene.AddSystem(FramePhase::Input, Delegate<void()>::Bind<&Input::Update>());
        runScene = true;
        Node* node = AddBox(canvas->GetNode(), "Field", {20, 20, 100, 30});
        field = node->AddComponent<InputField>();
        label = node->CreateChild("Label")->AddComponent<Text>();
        placeholder = node->CreateChild("Placeholder")->AddComponent<Image>();
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->OnValueChanged().Add([this](const std::string& text) { events.push_back("changed " + text); });
        field->OnSubmit().Add([this](const std::string& text) { events.push_back("submit " + text); });
        field->OnSelect().Add([this](const std::string& text) { events.push_back("select " + text); });
        field->OnEndEdit().Add([this](const std::string& text) { events.push_back("end " + text); });
        // A second target at x 150..190, clear of the field's x 20..120; a click at (160, 30)
        // lands here and one at (50, 30) on the field.
        AddBox(canvas->GetNode(), "Elsewhere", {150, 20, 40, 30});
        Frame();
    }
    void TearDown() override {
        // The scene outlives this fixture's journal; an editing still under way ends with it.
        field->OnEndEdit().Clear();
        Input::Reset();
        PointerSceneTest::TearDown();
    }

    void Click(Vector2 at) {
        MouseDown(at);
        MouseUp(at);
    }
    void Type(std::string_view text) {
        Input::Device().TypeText(text);
        Frame();
    }
    // Press and release fall before the same frame, so the key has to count as pressed though it
    // is already up.
    void Press(KeyCode key) {
        Input::Device().PressKey(key);
        Input::Device().ReleaseKey(key);
        Frame();
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Image* placeholder = nullptr;
    std::vector<std::string> events;
};

// The caret counts characters, not bytes: after ñu it is 2, LeftArrow makes it 1, and inserting x
// gives ñxu with the caret at 2. The two Backspaces then remove x and ñ, which takes two bytes in
// UTF-8.
TEST_F(InputFieldTest, PressingTheFieldStartsEditingAndTypedTextGoesInAtTheCaret) {
    Click({50, 30});
    EXPECT_TRUE(field->IsFocused());
    Type("ñu");
    Press(KeyCode::LeftArrow);
    Type("x");
    EXPECT_EQ(field->GetText(), "ñxu");
    EXPECT_EQ(field->CaretPosition(), 2);
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "u") << "Backspace removes whole characters";
    Press(KeyCode::Delete);
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(events, (std::vector<std::string>{"select ", "changed ñu", "changed ñxu", "changed ñu",
                                                "changed u", "changed "}));
}

TEST_F(InputFieldTest, ReturnSubmitsAndEndsTheEditing) {
    Click({50, 30});
    Type("hi");
    Press(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(field->WasCanceled());
    EXPECT_EQ(events, (std::vector<std::string>{"select ", "changed hi", "submit hi", "end hi"}));
    Type("more");
    EXPECT_EQ(field->GetText(), "hi") << "no longer editing";
}

TEST_F(InputFieldTest, EscapeCancelsAndPutsBackTheTextTheEditingStartedWith) {
    field->SetText("old");
    // SetText raises a change event too, which is dropped here so that the list starts with the
    // selection.
    events.clear();
    Click({50, 30});
    // The typed letters follow old, so editing starts with the caret at the end of the text.
    Type("er");
    Press(KeyCode::Escape);
    EXPECT_EQ(field->GetText(), "old");
    EXPECT_TRUE(field->WasCanceled());
    EXPECT_FALSE(field->IsFocused());
    // Putting the old text back counts as a change and is told before the end.
    EXPECT_EQ(events, (std::vector<std::string>{"select old", "changed older", "changed old", "end old"}));
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditingKeepingTheText) {
    Click({50, 30});
    Type("kept");
    Click({160, 30});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(field->WasCanceled());
    EXPECT_EQ(field->GetText(), "kept");
    EXPECT_EQ(events.back(), "end kept");
}

TEST_F(InputFieldTest, TheTextKeepsToOneLineAndTheCharacterLimit) {
    field->SetCharacterLimit(3);
    field->SetText("ñandú\nsecond line");
    EXPECT_EQ(field->GetText(), "ñan");
    field->SetText("ab");
    Click({50, 30});
    // Two of the three characters are taken, so c fits and the rest is dropped.
    Type("cdef");
    EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(InputFieldTest, AFieldThatIsNotInteractableCannotBeEditedAndStopsBeingEdited) {
    field->SetInteractable(false);
    Click({50, 30});
    EXPECT_FALSE(field->IsFocused());
    field->SetInteractable(true);
    Click({50, 30});
    ASSERT_TRUE(field->IsFocused());
    // Takes effect at once, without a frame, and still raises the end event, here with empty text.
    field->SetInteractable(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(events.back(), "end ");
}

TEST_F(InputFieldTest, TheLabelShowsTheTextAsTypedAndThePlaceholderOnlyWhenEmpty) {
    EXPECT_TRUE(placeholder->Enabled());
    field->SetText("<color=red>x</color>");
    EXPECT_EQ(label->GetText(), "<color=red>x</color>");
    EXPECT_FALSE(label->RichText()) << "typed text is not markup";
    EXPECT_FALSE(placeholder->Enabled());
}

TEST_F(InputFieldTest, CodeCanSetTheTextAndSubmitAsATesterWould) {
    field->Select();
    ASSERT_TRUE(field->IsFocused());
    // Setting the text does not end the editing; Submit does, raising submit first and end after
    // it.
    field->SetText("typed");
    field->Submit();
    EXPECT_EQ(events, (std::vector<std::string>{"select ", "changed typed", "submit typed", "end typed"}));
}

}  // namespace
}  // namespace Engine::PointerTest
