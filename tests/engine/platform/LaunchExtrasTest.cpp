/*
 * Checks how LaunchExtras turns "key=value" arguments into stored settings and reads them back.
 * The settings are shared by the whole process, so the fixture clears them both before and after
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/platform/LaunchExtras.h"

namespace {

using namespace Engine;

class LaunchExtrasTest : public ::testing::Test {
protected:
    void SetUp() override { LaunchExtras::Clear(); }
    void TearDown() override { LaunchExtras::Clear(); }
};

TEST_F(LaunchExtrasTest, ArgumentsSplitAtTheFirstEquals) {
    // Only the first equals sign separates, so the value of url keeps its own "a=b". An empty
    // value is accepted and stored.
    const std::tuple<const char*, const char*, const char*> accepted[] = {
        {"automator=lobby.json", "automator", "lobby.json"},
        {"automatorspeed=2.5", "automatorspeed", "2.5"},
        {"url=http://h/?a=b", "url", "http://h/?a=b"},
        {"automatorquit=", "automatorquit", ""},
    };
    for (const auto& [argument, key, value] : accepted) {
        EXPECT_TRUE(LaunchExtras::SetFromArgument(argument)) << argument;
        EXPECT_EQ(LaunchExtras::Get(key), value) << argument;
    }
    for (const char* rejected : {"", "=value", "automator"})
        EXPECT_FALSE(LaunchExtras::SetFromArgument(rejected));
    // Nothing is cleared in between, so exactly four entries show that the rejected arguments
    // stored nothing.
    EXPECT_EQ(LaunchExtras::All().size(), 4u);
}

TEST_F(LaunchExtrasTest, AbsentExtrasReadAsNothingAndLaterValuesWin) {
    EXPECT_FALSE(LaunchExtras::Get("automator").has_value());
    EXPECT_FALSE(LaunchExtras::Has("automator"));
    LaunchExtras::Set("automator", "a.json");
    LaunchExtras::Set("automator", "b.json");
    EXPECT_TRUE(LaunchExtras::Has("automator"));
    EXPECT_EQ(LaunchExtras::Get("automator"), "b.json");
    // Keys are case-sensitive.
    EXPECT_FALSE(LaunchExtras::Get("Automator").has_value());
    LaunchExtras::Clear();
    EXPECT_FALSE(LaunchExtras::Has("automator"));
}

}  // namespace
