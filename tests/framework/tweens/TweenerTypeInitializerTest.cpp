/*
 * Checks that the tween registry holds an exact, ordered list of type names, each with a callable
 * action and the expected value type, and that assigning an unknown name logs a warning and adds
 * no action. Expected() supplies the table; the first test fills the registry by constructing a
 * TweenerManager, then walks registry and table in step. Other tests may add names of their own to
 * the same registry, so the comparison leaves those out. The second test goes through SetTweenType
 * on a named node and collects the log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/TweenerManager.h"
#include "framework/tweens/TweenerTypeInitializer.h"

namespace Framework::Tweens {
namespace {

// The value type is held by reference because the test compares addresses: a registry entry must
// point at the very TypeInfo object that TypeOf returns here.
struct Registered {
    const char* name;
    const Engine::TypeInfo& valueType;
};

// The miscellaneous names, then the interface-rectangle ones, then the scene-node ones.
std::vector<Registered> Expected() {
    // Number is the one entry registered as double; the other numeric entries are float, and
    // mixing the two up fails the address comparison.
    const auto& number = Engine::TypeOf<float>();
    const auto& node = Engine::TypeOf<Engine::Node>();
    return {
        {"Color", Engine::TypeOf<Engine::Color>()},
        {"Brightness", number},
        {"Image/Color", Engine::TypeOf<Engine::Color>()},
        {"Image/Fill", number},
        {"CanvasGroupAlpha", number},
        {"Number", Engine::TypeOf<double>()},
        {"Component/Active", Engine::TypeOf<Engine::Component>()},
        {"Component/Destroy", Engine::TypeOf<Engine::Component>()},
        {"Audio/PlaySound", Engine::TypeOf<Engine::AudioClip>()},
        {"ScrollRect/NormalizedPosition", number},
        {"Move/AnchoredX", number},
        {"Move/AnchoredY", number},
        {"RectTransform/Edge/Left", number},
        {"RectTransform/Edge/Right", number},
        {"RectTransform/Edge/Top", number},
        {"RectTransform/Edge/Bottom", number},
        {"RectTransform/Size/Width", number},
        {"RectTransform/Size/Height", number},
        {"RectTransform/Anchor/X/Max", number},
        {"RectTransform/Anchor/X/Min", number},
        {"RectTransform/Anchor/Y/Max", number},
        {"RectTransform/Anchor/Y/Min", number},
        {"RectTransform/Pivot/X", number},
        {"RectTransform/Pivot/Y", number},
        {"RectTransform/World/Move", Engine::TypeOf<Engine::RectTransform>()},
        {"Move/X", number},
        {"Move/Y", number},
        {"Move/Z", number},
        {"Move/World/X", number},
        {"Move/World/Y", number},
        {"Move/World/Z", number},
        {"Rotate/X", number},
        {"Rotate/Y", number},
        {"Rotate/Z", number},
        {"Rotate/World/Z", number},
        {"Scale/All", number},
        {"Scale/2D", number},
        {"Scale/X", number},
        {"Scale/Y", number},
        {"Scale/Z", number},
        {"Transform/Local/All", node},
        {"Transform/Local/Rotate", node},
        {"Transform/Local/Move", node},
        {"Transform/World/All", node},
        {"Transform/World/Move", node},
        {"Transform/Reparent", node},
    };
}

TEST(TweenerTypeInitializerTest, RegistersEveryOperationFamilyInOrderWithItsValueKind) {
    TweenerManager first;  // any manager fills the registry
    ASSERT_TRUE(TweenerTypeInitializer::IsRegistered());
    std::vector<std::string> names;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: a name with Test/ further along is kept.
    for (const std::string& name : TweenTypeValue::RegisteredNames())
        if (name.rfind("Test/", 0) != 0) names.push_back(name);  // names the tests add
    const std::vector<Registered> expected = Expected();
    // Fatal on purpose: the loop indexes names by positions in expected and would read past its
    // end if fewer names were registered.
    ASSERT_EQ(names.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(names[i], expected[i].name) << "position " << i;
        const TweenTypeValue::ActionType* entry = TweenTypeValue::Find(expected[i].name);
        // Also fatal, because the next two checks dereference the entry.
        ASSERT_NE(entry, nullptr) << expected[i].name;
        EXPECT_TRUE(entry->action) << expected[i].name;
        EXPECT_EQ(entry->valueType, &expected[i].valueType) << expected[i].name;
    }
    // This count is unfiltered and taken before both ways of registering again, the direct call
    // and a second manager, so a duplicate from either one shows up.
    const size_t count = TweenTypeValue::RegisteredNames().size();
    TweenerTypeInitializer::EnsureRegistered();
    TweenerManager second;
    EXPECT_EQ(TweenTypeValue::RegisteredNames().size(), count) << "registering again adds nothing";
}

TEST(TweenerTypeInitializerTest, NamesAreCaseSensitiveAndAnUnknownOneWarns) {
    Engine::Node node("Star");
    TweenerManager manager(&node);
    std::vector<std::string> warnings;
    auto subscription = Engine::Log::Subscribe([&](const Engine::LogEntry& line) {
        if (line.kind == Engine::LogKind::Warning) warnings.push_back(line.text);
    });
    // The first differs from Move/X only in case, the second has an unknown last part, and the
    // third is merely the front of names such as Scale/All, so neither case folding nor prefix
    // matching may resolve a name.
    for (const char* name : {"move/x", "Move/W", "Scale"}) {
        TweenTypeValue value;
        value.typeName = name;
        manager.SetTweenType(value);
    }
    // Comparing the whole vector demands exactly one warning per name, in call order, and no other
    // warning while the subscription is listening.
    EXPECT_EQ(warnings, (std::vector<std::string>{"TweenType Name Error: move/x on /Star",
                                                  "TweenType Name Error: Move/W on /Star",
                                                  "TweenType Name Error: Scale on /Star"}));
    EXPECT_TRUE(manager.TweenerActions().empty());
}

}  // namespace
}  // namespace Framework::Tweens
