/*
 * Exercises the two-way link InputFieldBinder makes between an InputField and an observed string.
 * Text set on the observable must reach the field without counting as an edit, while SetText on
 * the field must write the string back and invoke the action if one is bound. The fixture puts
 * field and binder on one node and binds the text at once; each test sets its remaining observers
 * before the first scene.Frame(), which is when the binder starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/widgets/InputField.h"
#include "framework/devtools/InputFieldBinder.h"
#include "framework/devtools/TextSourceSupport.h"
#include "framework/mvvm/MvvmTypes.h"

namespace {

using namespace Framework::Devtools;
using DevtoolsTest::TextSource;
using Framework::Mvvm::Observer;

class InputFieldBinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Framework::Mvvm::RegisterMvvmTypes();
        source = scene.CreateNode("Source")->AddComponent<TextSource>();
        Engine::Node* node = scene.CreateNode("Field");
        field = node->AddComponent<Engine::InputField>();
        binder = node->AddComponent<InputFieldBinder>();
        binder->_text = Observer(source, "_text");
    }

    Engine::Scene scene;
    TextSource* source = nullptr;
    Engine::InputField* field = nullptr;
    InputFieldBinder* binder = nullptr;
};

TEST_F(InputFieldBinderTest, TheFieldShowsTheObservedTextWithoutCallingTheAction) {
    binder->_onChangeAction = Observer(source, "_changed");
    source->_text->Set("first");
    scene.Frame();
    EXPECT_EQ(field->GetText(), "first") << "the text there when it starts";
    source->_text->Set("second");
    EXPECT_EQ(field->GetText(), "second");
    EXPECT_EQ(source->calls, 0) << "a text from the observable is no edit";
}

TEST_F(InputFieldBinderTest, EachEditWritesTheTextBackAndThenCallsTheAction) {
    struct Case {
        const char* what;
        bool withAction;
        int calls;
    } cases[] = {{"with an action", true, 2}, {"without one", false, 0}};
    // Each case builds its own scene, so the call count starts at 0: the edits "ap" and "apple"
    // give 2 calls with the action and 0 without it.
    for (const Case& c : cases) {
        Engine::Scene own;
        auto* src = own.CreateNode("Source")->AddComponent<TextSource>();
        Engine::Node* node = own.CreateNode("Field");
        auto* input = node->AddComponent<Engine::InputField>();
        auto* bound = node->AddComponent<InputFieldBinder>();
        bound->_text = Observer(src, "_text");
        if (c.withAction) bound->_onChangeAction = Observer(src, "_changed");
        own.Frame();
        input->SetText("ap");
        EXPECT_EQ(src->_text->Value(), "ap") << c.what;
        input->SetText("apple");
        EXPECT_EQ(src->_text->Value(), "apple") << c.what;
        EXPECT_EQ(src->calls, c.calls) << c.what;
    }
}

TEST_F(InputFieldBinderTest, AFieldWithoutAnObservedTextStillCallsTheAction) {
    // An empty Observer replaces the one SetUp bound, so the typed text has nowhere to go: _text
    // stays "" while the action still counts one call.
    binder->_text = Observer();
    binder->_onChangeAction = Observer(source, "_changed");
    scene.Frame();
    field->SetText("typed");
    EXPECT_EQ(source->calls, 1);
    EXPECT_EQ(source->_text->Value(), "");
}

}  // namespace
