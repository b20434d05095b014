/*
 * Checks the tables that describe a record's fields: reading from and writing to JSON, copying,
 * setting single numbers by path, and walking the held values. Small records name their members in
 * DescribeFields, and TableOf or ValueOps then works on them through pointers to the whole record.
 * Some records have setters that count writes, so a test can tell whether a value went through the
 * setter or was left alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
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

// Unknown keys sit at three places: the top level, inside a list element and inside a nested
// record.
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
    // Caught by hand rather than with EXPECT_THROW because the message matters: it must name the
    // path to the bad value.
    try {
        TableOf<Outer>().Read(&outer, Json::parse(R"({"extra": 1, "Single": {"Value": "seven"}})"), context);
        FAIL() << "no error";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("Single.Value"), std::string::npos) << error.what();
    }
}

// Values held every way a field can hold them: in a list, in a map, shared,
// behind a property, and directly.
struct Shelf {
    ENGINE_RECORD(Shelf, void)
    static void DescribeFields(Fields<Shelf>& fields) {
        fields.Add<&Shelf::Items>("Items")
            .Add<&Shelf::Named>("Named")
            .Add<&Shelf::Spare>("Spare")
            .Add<&Shelf::Top, &Shelf::SetTop>("Top")
            .Add<&Shelf::Count>("Count");
    }
    Inner Top() const { return _top; }
    // Counts calls, so the walk test can show that visiting a property does not write it back.
    void SetTop(Inner top) {
        _top = top;
        ++writes;
    }
    std::vector<Inner> Items;
    std::map<std::string, Inner> Named;
    std::shared_ptr<Inner> Spare;
    int Count = 0;
    Inner _top;
    int writes = 0;
};

// "place=value" for each integer met by walking `value` generically.
void CollectNumbers(void* value, const ValueOpsBase& ops, const std::string& place,
                    std::vector<std::string>& found) {
    // There is one ops object per type, so comparing addresses identifies an int.
    if (&ops == &ValueOps<int>::Get()) {
        found.push_back(place + "=" + std::to_string(*static_cast<int*>(value)));
        return;
    }
    // Types without parts, such as strings, have a null function here and end the recursion.
    if (!ops.forEachPart) return;
    auto visit = [&](const ValuePart& part) {
        std::string inner = place;
        // List places become [0], map places [key], and fields .name; the steps add up to a place
        // such as shelf.Items[0].Value.
        if (part.kind == ValuePart::Kind::Element)
            inner += "[" + std::to_string(part.index) + "]";
        else if (part.kind == ValuePart::Kind::Entry)
            inner += "[" + std::string(part.name) + "]";
        else
            inner += "." + std::string(part.name);
        CollectNumbers(part.value, *part.ops, inner, found);
    };
    ops.forEachPart(value, PartVisitor::Of(visit));
}

TEST(FieldTableTest, AWalkReachesEveryHeldValueInOrderAndWritesNothing) {
    Shelf shelf;
    shelf.Items = {Inner{1}, Inner{2}};
    // Given out of order: std::map sorts its keys, so a is visited before b.
    shelf.Named = {{"b", Inner{4}}, {"a", Inner{3}}};
    shelf._top.Value = 6;
    shelf.Count = 7;
    std::vector<std::string> found;
    CollectNumbers(&shelf, ValueOps<Shelf>::Get(), "shelf", found);
    // Fields come in the order DescribeFields adds them; Spare is null and gives no entry.
    EXPECT_EQ(found, (std::vector<std::string>{"shelf.Items[0].Value=1", "shelf.Items[1].Value=2",
                                               "shelf.Named[a].Value=3", "shelf.Named[b].Value=4",
                                               "shelf.Top.Value=6", "shelf.Count=7"}));

    shelf.Spare = std::make_shared<Inner>(Inner{5});
    found.clear();
    CollectNumbers(&shelf.Spare, ValueOps<std::shared_ptr<Inner>>::Get(), "spare", found);
    EXPECT_EQ(found, std::vector<std::string>{"spare.Value=5"});
    EXPECT_EQ(shelf.writes, 0);
    EXPECT_EQ(ValueOps<std::string>::Get().forEachPart, nullptr);
}

// A record whose setters react: the level is kept in 0..1 and every write is counted.
struct Gauge {
    ENGINE_RECORD(Gauge, void)
    static void DescribeFields(Fields<Gauge>& fields) {
        fields.Add<&Gauge::Level, &Gauge::SetLevel>("level").Add<&Gauge::Offset, &Gauge::SetOffset>("offset");
    }
    float Level() const { return _level; }
    // Clamps before storing: 7 is kept as 1 and -3 as 0.
    void SetLevel(float level) {
        _level = level < 0 ? 0 : (level > 1 ? 1 : level);
        ++writes;
    }
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) {
        _offset = offset;
        ++writes;
    }
    float _level = 0.5f;
    Vector2 _offset;
    int writes = 0;
};

// Its inherited fields sit behind another base, so reaching them needs the pointer adjusted.
struct Padding {
    // Three doubles ahead of Gauge, so a NamedGauge and its Gauge part have different addresses.
    double pad[3] = {1, 2, 3};
};
struct NamedGauge : Padding, Gauge {
    ENGINE_RECORD(NamedGauge, Gauge)
    static void DescribeFields(Fields<NamedGauge>& fields) {
        // Declares level again, reading the member directly but still writing through the setter;
        // offset is inherited from Gauge's table.
        fields.Add<&NamedGauge::name>("name").Add<&NamedGauge::_level, &NamedGauge::SetLevel>("level");
    }
    std::string name;
};

// The typed tests below run once for Gauge and once for NamedGauge, so inherited fields meet the
// same checks.
template <class G>
class PropertyTest : public ::testing::Test {};
using GaugeTypes = ::testing::Types<Gauge, NamedGauge>;
TYPED_TEST_SUITE(PropertyTest, GaugeTypes);

TYPED_TEST(PropertyTest, ReadingGoesThroughTheSetters) {
    TypeParam gauge;
    ReadContext context;
    // Level 7 is clamped to 1, and x, which the JSON leaves out, stays 0. One setter call per
    // field makes 2 writes.
    TableOf<TypeParam>().Read(&gauge, Json::parse(R"({"level": 7, "offset": {"y": 2}})"), context);
    EXPECT_EQ(gauge.Level(), 1.0f);
    EXPECT_EQ(gauge.Offset(), Vector2(0, 2));
    EXPECT_EQ(gauge.writes, 2);
}

TYPED_TEST(PropertyTest, AnimatedNumbersAndPartsGoThroughTheSettersAndReadThroughTheGetters) {
    TypeParam gauge;
    const FieldTable& table = TableOf<TypeParam>();
    ASSERT_TRUE(table.SetFloat(&gauge, "level", -3));
    // Sets one part: the vector is read, its x replaced and the whole passed to the setter, which
    // counts as one write.
    ASSERT_TRUE(table.SetFloat(&gauge, "offset.x", 4));
    EXPECT_EQ(gauge.Level(), 0.0f);
    EXPECT_EQ(gauge.Offset(), Vector2(4, 0));
    EXPECT_EQ(gauge.writes, 2);

    float value = -1;
    ASSERT_TRUE(table.GetFloat(&gauge, "offset.x", value));
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(table.SetFloat(&gauge, "offset.q", 1));
    EXPECT_FALSE(table.GetFloat(&gauge, "offset", value)) << "a vector is not one number";
    EXPECT_EQ(gauge.writes, 2) << "a failed write reached the setter";
}

TYPED_TEST(PropertyTest, CopyingWritesTheTargetThroughTheSettersAndLeavesTheSource) {
    TypeParam source;
    // Set past the setters, so that the source's count stays 0 unless the copy writes to it.
    source._level = 0.25f;
    source._offset = {3, 4};
    TypeParam target;
    TableOf<TypeParam>().Copy(&target, &source, CopyContext{});
    EXPECT_EQ(target.Level(), 0.25f);
    EXPECT_EQ(target.Offset(), Vector2(3, 4));
    EXPECT_EQ(target.writes, 2);
    EXPECT_EQ(source.writes, 0);
}

TYPED_TEST(PropertyTest, WritingReadsTheGetters) {
    TypeParam gauge;
    gauge._level = 0.75f;
    gauge._offset = {1, 2};
    Json json = TableOf<TypeParam>().Write(&gauge, WriteContext{});
    EXPECT_EQ(json["level"], 0.75);
    // A vector is written as an array, though reading also accepts an object with named parts.
    EXPECT_EQ(json["offset"], Json::parse("[1, 2]"));
}

TEST(FieldTableTest, ARedeclaredFieldKeepsItsPlaceAndInheritedFieldsComeFirst) {
    std::vector<std::string> names;
    for (const FieldInfo& field : TableOf<NamedGauge>().Fields()) names.push_back(field.name);
    // level keeps the place it has in Gauge's table although NamedGauge adds it again, and name
    // comes after the inherited fields.
    EXPECT_EQ(names, (std::vector<std::string>{"level", "offset", "name"}));
    EXPECT_TRUE(TableOf<NamedGauge>().Find("level")->IsProperty());
    EXPECT_FALSE(TableOf<NamedGauge>().Find("name")->IsProperty());
}

TEST(FieldTableTest, AReadThatFailsDoesNotReachTheSetter) {
    Gauge gauge;
    ReadContext context;
    // The text is rejected before the setter is called, so the level keeps its default and the
    // count stays 0.
    EXPECT_THROW(TableOf<Gauge>().Read(&gauge, Json::parse(R"({"level": "high"})"), context), ContentError);
    EXPECT_EQ(gauge.writes, 0);
    EXPECT_EQ(gauge.Level(), 0.5f);
}

}  // namespace
