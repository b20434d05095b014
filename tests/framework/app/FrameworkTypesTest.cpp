/*
 * Checks that after RegisterFrameworkTypes the type registry finds each listed framework component
 * by name and can create it. Scene content refers to components by these strings, so a renamed or
 * dropped registration shows up here although the code still compiles.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeInfo.h"
#include "framework/app/FrameworkTypes.h"

namespace {

TEST(FrameworkTypesTest, ContentCanNameTheRulerTheViewModelsAndTheBinders) {
    Framework::RegisterFrameworkTypes();
    for (const char* name : {"StateRulerBehaviour", "IntVM", "FloatVM", "StringVM", "ConditionVMBinder",
                             "ViewModelInjector", "AndOrLogicalStatesBinder", "EqualityCheckBinder"}) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(name);
        // This has to stop the test, because the pointer is used on the next line.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->CanCreate()) << name;
    }
}

TEST(FrameworkTypesTest, ContentCanNameTheTouchComponents) {
    // The other test may have registered the types already in this process, so registering must
    // bear repetition.
    Framework::RegisterFrameworkTypes();
    for (const char* name :
         {"TouchManager", "TouchManagerDownBinder", "TouchManagerUpBinder", "TouchManagerDoubleClickBinder",
          "TouchManagerHoldBinder", "TouchManagerMoveBinder", "TouchAnywhereBinder", "BackButtonBinder",
          "BackButtonInputModule", "ExtendedStandaloneInputModule", "TransparentRaycastCheck",
          "SpriteRendererTouchAlphaCheck", "ButtonBinder", "SliderBinder", "HapticFeedbackStatesBinder"}) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->CanCreate()) << name;
    }
}

}  // namespace
