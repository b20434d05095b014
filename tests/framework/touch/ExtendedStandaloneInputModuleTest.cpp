// The input module in front of the event system: the live instance, the pointer
// data it hands out and the input source it reads.
#include <gtest/gtest.h>

#include "TouchTestSupport.h"
#include "framework/touch/ExtendedStandaloneInputModule.h"

namespace TouchTests {
namespace {

using Framework::Touch::ExtendedStandaloneInputModule;

class ExtendedStandaloneInputModuleTest : public TouchSceneTest {};

// The instances behave like a stack: a newer module covers the older one, and destroying it brings
// the older one back.
TEST_F(ExtendedStandaloneInputModuleTest, TheModuleCreatedLastIsTheInstanceUntilItGoes) {
    EXPECT_EQ(ExtendedStandaloneInputModule::Instance(), module);
    auto* second = scene.CreateNode("Second")->AddComponent<ExtendedStandaloneInputModule>();
    EXPECT_EQ(ExtendedStandaloneInputModule::Instance(), second);
    Engine::DestroyImmediate(second->GetNode());
    EXPECT_EQ(ExtendedStandaloneInputModule::Instance(), module);
}

TEST_F(ExtendedStandaloneInputModuleTest, PointerDataIsTheEventSystemsOwn) {
    Engine::PointerEventData& data = module->GetPointerEventData(Engine::Input::MOUSE_POINTER_ID);
    // Comparing addresses shows that the module passes on the event system's own object; a copy
    // with equal contents would fail here.
    EXPECT_EQ(&data, &system.GetPointerEventData(Engine::Input::MOUSE_POINTER_ID));
    // No pointer with id 4 has pressed in this test, yet asking for it gives data that carries the
    // id.
    EXPECT_EQ(module->GetPointerEventData(4).pointerId, 4);
}

TEST_F(ExtendedStandaloneInputModuleTest, TheInputIsTheEventSystemsSourceAndCanBeReplaced) {
    EXPECT_EQ(&ExtendedStandaloneInputModule::Input(), &pointer);
    Engine::SimulatedInput replay;
    module->SetInput(&replay);
    EXPECT_EQ(&ExtendedStandaloneInputModule::Input(), &replay);
    replay.MoveMouse({30, 70});
    Frame();
    // The replay has no fingers down, so touch 0 falls back to its mouse, which shows that the new
    // source is really read.
    Engine::UiTest::ExpectNear(TouchManager::GetTouchPosition(0), Scene({30, 70}));
    // The replay is a local object and dies at the end of the test, so the fixture's pointer has
    // to be put back before that.
    module->SetInput(&pointer);
}

}  // namespace
}  // namespace TouchTests
