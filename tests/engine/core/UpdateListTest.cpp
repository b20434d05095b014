/*
 * Tests a list of member pointers that may change while it is being walked. The visiting callbacks
 * add, remove or clear members from inside the walk, and the checks then look at who was visited
 * and what remains.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/UpdateList.h"

namespace {

using List = Engine::UpdateList<std::string>;

TEST(UpdateListTest, RemovalDuringAWalkMarksAndTheWalkEndSweeps) {
    std::string a = "a", b = "b", c = "c";
    List list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    std::vector<std::string> seen;
    list.Walk(
        [&](std::string* member) {
            seen.push_back(*member);
            // A member may remove itself while being visited, and b removes c before its turn, so
            // c is not visited at all.
            if (member == &a) list.Remove(&a);
            if (member == &b) list.Remove(&c);
        },
        List::Appended::Visit);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_FALSE(list.Contains(&a));
    EXPECT_TRUE(list.Contains(&b));
}

TEST(UpdateListTest, MembersAddedDuringAWalkAreVisitedOrWaitAsAsked) {
    for (List::Appended appended : {List::Appended::Visit, List::Appended::Wait}) {
        std::string a = "a", late = "late";
        List list;
        list.Add(&a);
        std::vector<std::string> seen;
        auto visit = [&](std::string* member) {
            seen.push_back(*member);
            // The check adds the late member only once, so the second walk finds it already
            // present and visits both under either setting.
            if (member == &a && !list.Contains(&late)) list.Add(&late);
        };
        list.Walk(visit, appended);
        EXPECT_EQ(seen.size(), appended == List::Appended::Visit ? 2u : 1u);
        seen.clear();
        list.Walk(visit, appended);
        EXPECT_EQ(seen, (std::vector<std::string>{"a", "late"}));
    }
}

TEST(UpdateListTest, ClearDuringAWalkStopsTheRest) {
    std::string a = "a", b = "b";
    List list;
    list.Add(&a);
    list.Add(&b);
    int visits = 0;
    list.Walk(
        [&](std::string*) {
            ++visits;
            // The member b is still ahead when the list is emptied, and must not be visited.
            list.Clear();
        },
        List::Appended::Visit);
    EXPECT_EQ(visits, 1);
    EXPECT_TRUE(list.Empty());
    // Adding again shows that a clear in the middle of a walk leaves the list usable.
    list.Add(&b);
    EXPECT_EQ(list.Count(), 1u);
}

}  // namespace
