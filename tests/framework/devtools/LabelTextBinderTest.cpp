/*
 * Checks that LabelTextBinder copies an observed string into a Text component, both when it starts
 * and on each later change. One binder is left without a label and uses the Text on its own node;
 * the other is pointed at a Text on a different node. Both observe the same source, so one Set
 * must update both labels.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "framework/devtools/LabelTextBinder.h"
#include "framework/devtools/TextSourceSupport.h"
#include "framework/mvvm/MvvmTypes.h"

namespace {

using DevtoolsTest::TextSource;
using Framework::Devtools::LabelTextBinder;
using Framework::Mvvm::Observer;

TEST(LabelTextBinderTest, TheLabelFollowsTheObservedText) {
    Framework::Mvvm::RegisterMvvmTypes();
    Engine::Scene scene;
    auto* source = scene.CreateNode("Source")->AddComponent<TextSource>();
    Engine::Node* own = scene.CreateNode("Own");
    auto* ownText = own->AddComponent<Engine::Text>();
    own->AddComponent<LabelTextBinder>()->_text = Observer(source, "_text");
    Engine::Node* other = scene.CreateNode("Other");
    auto* otherText = other->AddComponent<Engine::Text>();
    auto* pointing = scene.CreateNode("Pointing")->AddComponent<LabelTextBinder>();
    pointing->_text = Observer(source, "_text");
    // This binder's node has no Text of its own, so only the explicit label can receive the
    // string.
    pointing->_label = otherText;
    source->_text->Set("Console - Help");
    scene.Frame();
    EXPECT_EQ(ownText->GetText(), "Console - Help") << "its node's text";
    EXPECT_EQ(otherText->GetText(), "Console - Help") << "the text it names";
    source->_text->Set("Device - Resolution");
    EXPECT_EQ(ownText->GetText(), "Device - Resolution");
    EXPECT_EQ(otherText->GetText(), "Device - Resolution");
}

}  // namespace
