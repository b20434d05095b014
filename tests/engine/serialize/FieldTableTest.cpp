#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/serialize/FieldTable.h"

namespace {

using namespace Engine;

struct Inner {
    ENGINE_RECORD(Inner, void)
    static void DescribeFields(Fields<Inner>& fields) { fields.Add<&Inner::Value>("Value"); }
    int Value = 0;
};

struct Outer {
    ENGINE_RECORD(Outer, void)
    static void DescribeFields(Fields<Outer>& fields) {
        fields.Add<&Outer::Name>("Name").Add<&Outer::Items>("Items").Add<&Outer::Single>("Single");
    }
    std::string Name;
    std::vector<Inner> Items;
    Inner Single;
};

const Json WITH_EXTRAS = Json::parse(R"({
    "Name": "kept", "extra": 1,
    "Items": [ { "Value": 4, "unused": "x" } ],
    "Single": { "Value": 7, "more": [1, 2] }
})");

TEST(FieldTableTest, UnknownFieldsFailByDefault) {
    Outer outer;
    ReadContext context;
    EXPECT_THROW(TableOf<Outer>().Read(&outer, WITH_EXTRAS, context), ContentError);
}

TEST(FieldTableTest, IgnoringUnknownFieldsSkipsThemAtEveryDepthAndReadsTheRest) {
    Outer outer;
    ReadContext context;
    context.ignoreUnknownFields = true;
    TableOf<Outer>().Read(&outer, WITH_EXTRAS, context);
    EXPECT_EQ(outer.Name, "kept");
    ASSERT_EQ(outer.Items.size(), 1u);
    EXPECT_EQ(outer.Items[0].Value, 4);
    EXPECT_EQ(outer.Single.Value, 7);
}

TEST(FieldTableTest, IgnoringUnknownFieldsStillFailsOnAKnownFieldOfTheWrongKind) {
    Outer outer;
    ReadContext context;
    context.ignoreUnknownFields = true;
    try {
        TableOf<Outer>().Read(&outer, Json::parse(R"({"extra": 1, "Single": {"Value": "seven"}})"), context);
        FAIL() << "no error";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("Single.Value"), std::string::npos) << error.what();
    }
}

}  // namespace
