/*
 * Checks a converter that serves both directions through one method per record. Without input
 * bytes it writes: each Get call appends its argument and returns it. With input bytes it reads:
 * each Get call ignores its argument and returns the next stored value. A record therefore lists
 * its fields once, in Binary, and ends with BinaryConverterResult, which hands out the written
 * bytes. The layout is a version byte, then the fields without names or types, so the order of the
 * calls is the format. Truncated or impossible input must end in a ContentError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "framework/data/BinaryDataConverter.h"

namespace Framework::Data {
namespace {

struct OneInt : IBinaryDataConverter {
    int32_t _value = 0;
    std::uint8_t _readVersion = 0;

    Bytes Binary(BytesInput bytes, int pos) override {
        // The 3 is the version to write; when reading, the constructor takes the version from the
        // first byte instead.
        BinaryDataConverter converter(bytes, pos, 3);
        _readVersion = converter.version;
        // Passing the field and storing the result serves both directions: writing stores the same
        // value back, reading replaces it.
        _value = converter.GetInt(_value);
        return converter.BinaryConverterResult();
    }
};

struct Child : IBinaryDataConverter {
    std::string _name;
    int32_t _count = 0;

    Bytes Binary(BytesInput bytes, int pos) override {
        BinaryDataConverter converter(bytes, pos, 1);
        _name = converter.GetString(_name);
        // A tiny int takes one byte, so only 0 to 255 comes back unchanged.
        _count = converter.GetTinyInt(_count);
        return converter.BinaryConverterResult();
    }
    // Needed to compare the child and the vector of children after a round trip.
    bool operator==(const Child& other) const { return _name == other._name && _count == other._count; }
};

// Every kind of field once, in a fixed order.
struct Everything : IBinaryDataConverter {
    std::uint8_t _byte = 0;
    uint32_t _tinyUint = 0;
    bool _flag = false;
    int32_t _int = 0;
    uint32_t _uint = 0;
    int64_t _long = 0;
    float _float = 0;
    std::string _text;
    std::vector<int32_t> _ints;
    std::vector<uint32_t> _uints;
    std::vector<float> _floats;
    std::vector<bool> _flags;
    std::vector<std::string> _texts;
    std::vector<std::string> _textList;
    Child _child;
    std::vector<Child> _children;

    // Reordering, adding or removing a call changes the layout for both directions at once, and
    // bytes written earlier would then be read into the wrong fields. The expected bytes in
    // EveryFieldKindHasItsLittleEndianLayout pin this order.
    Bytes Binary(BytesInput bytes, int pos) override {
        BinaryDataConverter converter(bytes, pos, 2);
        _byte = converter.GetByte(_byte);
        _tinyUint = converter.GetTinyUint(_tinyUint);
        _flag = converter.GetBool(_flag);
        _int = converter.GetInt(_int);
        _uint = converter.GetUInt(_uint);
        _long = converter.GetLong(_long);
        _float = converter.GetFloat(_float);
        _text = converter.GetString(_text);
        _ints = converter.GetArrayInt(_ints);
        _uints = converter.GetListUInt(_uints);
        _floats = converter.GetArrayFloat(_floats);
        _flags = converter.GetArrayBool(_flags);
        _texts = converter.GetArrayString(_texts);
        _textList = converter.GetListString(_textList);
        // A nested record is stored with its own length and version, both handled by GetT.
        _child = converter.GetT(_child);
        _children = converter.GetListT(_children);
        return converter.BinaryConverterResult();
    }
};

Bytes Write(IBinaryDataConverter& record) {
    // No input bytes selects writing; the record's fields keep their values.
    return record.Binary(std::nullopt, 0);
}

TEST(BinaryDataConverterTest, RecordWithOneIntWrittenWithVersionThreeIsTheKnownBytes) {
    OneInt record;
    record._value = 1;
    // Version byte 3, then the int 1 in four bytes, lowest byte first.
    EXPECT_EQ(Write(record), (Bytes{0x03, 0x01, 0x00, 0x00, 0x00}));
}

TEST(BinaryDataConverterTest, ReadingTakesTheVersionFromTheFirstByte) {
    Bytes bytes{0x07, 0x2A, 0x00, 0x00, 0x00};
    OneInt record;
    record.Binary(bytes, 0);
    // OneInt asks for version 3, but the stored 7 wins.
    EXPECT_EQ(record._readVersion, 7);
    EXPECT_EQ(record._value, 42);
}

TEST(BinaryDataConverterTest, ReadingStartsAtTheGivenPosition) {
    Bytes bytes{0xEE, 0xEE, 0x03, 0xFE, 0xFF, 0xFF, 0xFF};
    OneInt record;
    record.Binary(bytes, 2);
    // The two 0xEE bytes are skipped and the version is read at index 2; FE FF FF FF is -2.
    EXPECT_EQ(record._value, -2);
}

Everything Sample() {
    Everything record;
    record._byte = 0xAB;
    // 200 and the 255 below lie above 127, so a tiny number read as a signed byte would come back
    // negative.
    record._tinyUint = 200;
    record._flag = true;
    record._int = -2;
    record._uint = 0x01020304u;
    record._long = -3;
    record._float = 1.5f;
    record._text = "h\xC3\xA9";  // "hé": 3 UTF-8 bytes
    record._ints = {1, -1};
    record._uints = {0xFFFFFFFFu};
    record._floats = {-2.0f};
    record._flags = {true, false, true};
    record._texts = {"", "ab"};
    // An empty list is still written, as a count of zero.
    record._textList = {};
    record._child._name = "c";
    record._child._count = 255;
    Child second;
    second._name = "";
    second._count = 0;
    record._children = {record._child, second};
    return record;
}

TEST(BinaryDataConverterTest, EveryFieldKindHasItsLittleEndianLayout) {
    Everything record = Sample();
    Bytes expected{
        0x02,                                            // version
        0xAB,                                            // byte
        0xC8,                                            // tiny uint 200
        0x01,                                            // bool
        0xFE, 0xFF, 0xFF, 0xFF,                          // int -2
        0x04, 0x03, 0x02, 0x01,                          // uint
        0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // long -3
        0x00, 0x00, 0xC0, 0x3F,                          // float 1.5
        0x03, 'h',  0xC3, 0xA9,                          // text: UTF-8 length, then bytes
        0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,  // ints
        0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,                          // uints
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,                          // floats {-2}
        0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,                                // flags
        0x02, 0x00, 0x00, 0x00, 0x00, 0x02, 'a',  'b',                           // texts
        0x00, 0x00, 0x00, 0x00,                                                  // empty list
        0x04, 0x00, 0x00, 0x00, 0x01, 0x01, 'c',  0xFF,                          // child: length, its bytes
        0x02, 0x00, 0x00, 0x00,                                                  // children
        0x04, 0x00, 0x00, 0x00, 0x01, 0x01, 'c',  0xFF,                          //
        0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,                                //
    };
    // The child's length counts what follows it: version, text length, 'c' and count make 4, while
    // the child with the empty name has 3. Array counts and record lengths take four bytes, but a
    // text length takes one.
    EXPECT_EQ(Write(record), expected);
}

TEST(BinaryDataConverterTest, EveryFieldKindRoundTrips) {
    Everything original = Sample();
    Bytes bytes = Write(original);
    // The copy starts with default values, so a field the reader missed would differ from the
    // sample; the empty list is the exception.
    Everything copy;
    copy.Binary(bytes, 0);
    EXPECT_EQ(copy._byte, original._byte);
    EXPECT_EQ(copy._tinyUint, original._tinyUint);
    EXPECT_EQ(copy._flag, original._flag);
    EXPECT_EQ(copy._int, original._int);
    EXPECT_EQ(copy._uint, original._uint);
    EXPECT_EQ(copy._long, original._long);
    EXPECT_EQ(copy._float, original._float);
    EXPECT_EQ(copy._text, original._text);
    EXPECT_EQ(copy._ints, original._ints);
    EXPECT_EQ(copy._uints, original._uints);
    EXPECT_EQ(copy._floats, original._floats);
    EXPECT_EQ(copy._flags, original._flags);
    EXPECT_EQ(copy._texts, original._texts);
    EXPECT_EQ(copy._textList, original._textList);
    EXPECT_EQ(copy._child, original._child);
    EXPECT_EQ(copy._children, original._children);
    // Writing the copy gives the same bytes again.
    EXPECT_EQ(Write(copy), bytes);
}

TEST(BinaryDataConverterTest, ExtremeNumbersRoundTrip) {
    // The converter is used directly here, without a record, so the reader below must make its
    // calls in the writer's order.
    BinaryDataConverter writer(std::nullopt, 0, 0);
    writer.GetInt(std::numeric_limits<int32_t>::min());
    writer.GetUInt(std::numeric_limits<uint32_t>::max());
    writer.GetLong(std::numeric_limits<int64_t>::min());
    writer.GetLong(std::numeric_limits<int64_t>::max());
    writer.GetFloat(-0.0f);
    writer.GetFloat(std::numeric_limits<float>::infinity());
    writer.GetFloat(std::numeric_limits<float>::denorm_min());
    Bytes bytes = writer.BinaryConverterResult();

    BinaryDataConverter reader(bytes, 0, 0);
    EXPECT_EQ(reader.GetInt(0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reader.GetUInt(0), std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(reader.GetLong(0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(reader.GetLong(0), std::numeric_limits<int64_t>::max());
    float negativeZero = reader.GetFloat(1.0f);
    EXPECT_EQ(negativeZero, 0.0f);
    // -0.0 compares equal to 0.0, so only the sign bit shows that it survived.
    EXPECT_TRUE(std::signbit(negativeZero));
    EXPECT_EQ(reader.GetFloat(0), std::numeric_limits<float>::infinity());
    EXPECT_EQ(reader.GetFloat(0), std::numeric_limits<float>::denorm_min());
    // All 37 bytes are used: 1 for the version, 4 + 4 for the ints, 8 + 8 for the longs and 3 * 4
    // for the floats.
    EXPECT_EQ(reader.pos, static_cast<int>(bytes.size()));
}

TEST(BinaryDataConverterTest, AnyNonZeroByteReadsAsTrue) {
    Bytes bytes{0x00, 0x00, 0x01, 0x02, 0xFF};
    BinaryDataConverter reader(bytes, 0, 0);
    // The first byte was taken as the version. The arguments are the opposite of the expected
    // results, so an echoed argument would fail.
    EXPECT_FALSE(reader.GetBool(true));
    EXPECT_TRUE(reader.GetBool(false));
    EXPECT_TRUE(reader.GetBool(false));
    EXPECT_TRUE(reader.GetBool(false));
}

TEST(BinaryDataConverterTest, ReadingIgnoresTheValuePassedIn) {
    Bytes bytes{0x00, 0x05, 0x00, 0x00, 0x00, 0x00};
    BinaryDataConverter reader(bytes, 0, 9);
    // The stored 0 replaces the 9 passed to the constructor.
    EXPECT_EQ(reader.version, 0);
    EXPECT_EQ(reader.GetInt(1234), 5);
    // The sixth byte is a text length of 0.
    EXPECT_EQ(reader.GetString("ignored"), "");
    EXPECT_FALSE(reader.IsSerializing());
}

TEST(BinaryDataConverterTest, WritingReturnsTheValuePassedIn) {
    BinaryDataConverter writer(std::nullopt, 0, 0);
    EXPECT_TRUE(writer.IsSerializing());
    // Records rely on this: an assignment such as _value = converter.GetInt(_value) must leave the
    // field unchanged while writing.
    EXPECT_EQ(writer.GetInt(77), 77);
    EXPECT_EQ(writer.GetString("text"), "text");
    EXPECT_EQ(writer.GetArrayInt({1, 2}), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(writer.GetTinyInt(255), 255);
}

TEST(BinaryDataConverterTest, TextOf255BytesRoundTripsAndTheEmptyTextIsOneZeroByte) {
    // 255 is the largest length that fits the one length byte.
    std::string longest(255, 'x');
    BinaryDataConverter writer(std::nullopt, 0, 0);
    writer.GetString(longest);
    writer.GetString("");
    Bytes bytes = writer.BinaryConverterResult();
    ASSERT_EQ(bytes.size(), 1u + 1u + 255u + 1u);
    EXPECT_EQ(bytes[1], 255);
    EXPECT_EQ(bytes.back(), 0);

    BinaryDataConverter reader(bytes, 0, 0);
    EXPECT_EQ(reader.GetString(""), longest);
    EXPECT_EQ(reader.GetString("x"), "");
}

TEST(BinaryDataConverterTest, TextLongerThan255Utf8BytesIsRefusedAtWrite) {
    // 128 two-byte characters: few characters, too many bytes.
    std::string accented;
    // The limit counts bytes: 128 * 2 = 256 is one too many.
    for (int i = 0; i < 128; ++i) accented += "\xC3\xA9";
    for (const std::string& text : {std::string(256, 'x'), accented}) {
        BinaryDataConverter writer(std::nullopt, 0, 0);
        EXPECT_THROW(writer.GetString(text), Engine::ArgumentError) << text.size();
        // Nothing of the refused text was written.
        EXPECT_EQ(writer.BinaryConverterResult(), Bytes{0x00});
    }
}

TEST(BinaryDataConverterTest, TinyIntsWriteTheirLowByteAndReadBackAsZeroTo255) {
    struct Case {
        int64_t value;
        std::uint8_t byte;
    };
    // Only the lowest eight bits are kept: 300 is 0x12C and leaves 0x2C, which reads as 44; -56
    // leaves 0xC8, which reads as 200.
    const Case cases[] = {{0, 0x00},   {200, 0xC8}, {255, 0xFF}, {256, 0x00},
                          {300, 0x2C}, {-1, 0xFF},  {-56, 0xC8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        BinaryDataConverter writer(std::nullopt, 0, 0);
        EXPECT_EQ(writer.GetTinyInt(static_cast<int32_t>(c.value)), c.value);  // writing hands the value back
        // Negative values skip the unsigned calls, so those cases hold one byte fewer.
        if (c.value >= 0) {
            EXPECT_EQ(writer.GetTinyUint(static_cast<uint32_t>(c.value)), c.value);
        }
        Bytes bytes = writer.BinaryConverterResult();
        Bytes expected = c.value >= 0 ? Bytes{0x00, c.byte, c.byte} : Bytes{0x00, c.byte};
        EXPECT_EQ(bytes, expected);

        BinaryDataConverter reader(bytes, 0, 0);
        EXPECT_EQ(reader.GetTinyInt(-7), c.byte);
        if (c.value >= 0) {
            EXPECT_EQ(reader.GetTinyUint(7), c.byte);
        }
    }
}

TEST(BinaryDataConverterTest, BufferGrowsPastItsFirst32Bytes) {
    std::vector<int32_t> many;
    for (int32_t i = 0; i < 100; ++i) many.push_back(i * 1000);
    BinaryDataConverter writer(std::nullopt, 0, 0);
    writer.GetArrayInt(many);
    writer.GetString(std::string(200, 'y'));
    Bytes bytes = writer.BinaryConverterResult();
    // This makes 606 bytes in all, so the first 32 are outgrown within the array, and the earlier
    // bytes must survive the growth.
    EXPECT_EQ(bytes.size(), 1u + 4u + 400u + 1u + 200u);

    BinaryDataConverter reader(bytes, 0, 0);
    // Reading with the list method what the array method wrote shows that both share one layout.
    EXPECT_EQ(reader.GetListInt({}), many);
    EXPECT_EQ(reader.GetString(""), std::string(200, 'y'));
}

TEST(BinaryDataConverterTest, ResultAppendsTheBaseBytesAndEmptiesTheConverter) {
    BinaryDataConverter writer(std::nullopt, 0, 4);
    writer.GetByte(0x10);
    Bytes base{0xA0, 0xA1};
    // The base bytes go after the written ones, not in front.
    EXPECT_EQ(writer.BinaryConverterResult(base), (Bytes{0x04, 0x10, 0xA0, 0xA1}));
    EXPECT_EQ(writer.pos, 0);
    // Taking the result uses the converter up: not even the version byte is left for a second
    // result.
    EXPECT_EQ(writer.BinaryConverterResult(), Bytes{});
}

TEST(BinaryDataConverterTest, ReadingResultHoldsOnlyTheBaseBytes) {
    Bytes bytes{0x01, 0x02};
    BinaryDataConverter reader(bytes, 0, 0);
    reader.GetByte(0);
    Bytes base{0x09};
    EXPECT_EQ(reader.BinaryConverterResult(base), base);
    // The position had moved to 2, past the version and one byte, and is set back.
    EXPECT_EQ(reader.pos, 0);
}

TEST(BinaryDataConverterTest, ReadingSkipsTheWholeLengthOfANestedRecord) {
    // A nested record whose stored length is longer than what its reader
    // reads (a newer writer may have appended fields): the outer reader
    // continues after the stored length.
    Bytes bytes{0x00, 0x07, 0x00, 0x00, 0x00, 0x01, 0x01, 'c', 0x05, 0xEE, 0xEE, 0xEE, 0x2A};
    // The length 7 covers version, text length, 'c', 5 and the three 0xEE bytes. Child reads only
    // the first four, and the outer reader must go on at 0x2A.
    BinaryDataConverter reader(bytes, 0, 0);
    Child child = reader.GetT(Child{});
    EXPECT_EQ(child._name, "c");
    EXPECT_EQ(child._count, 5);
    EXPECT_EQ(reader.GetByte(0), 0x2A);
}

// Bad input: each case reads from the bytes and must fail with a clear error.
struct BadInputCase {
    const char* name;
    Bytes bytes;
    int position;
    std::function<void(BinaryDataConverter&)> read;
};

class BinaryDataConverterBadInputTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BinaryDataConverterBadInputTest, FailsWithAContentErrorInsteadOfReadingPastTheEnd) {
    const BadInputCase& c = GetParam();
    // An exact-size copy on the heap, so that a read past its end is caught
    // by the address sanitizer.
    auto* exact = new std::uint8_t[c.bytes.size() + (c.bytes.empty() ? 1 : 0)];
    // For empty input one byte is allocated, but the span keeps length 0.
    std::copy(c.bytes.begin(), c.bytes.end(), exact);
    std::span<const std::uint8_t> input(exact, c.bytes.size());
    try {
        // Inside the try block because the constructor reads the version byte and can fail itself,
        // as with an empty input or a bad position.
        BinaryDataConverter reader(input, c.position, 0);
        c.read(reader);
        // This records the failure without leaving the function, so the buffer below is still
        // freed.
        ADD_FAILURE() << c.name << ": no error";
    } catch (const Engine::ContentError& error) {
        // Looking for the common words only keeps the test independent of the rest of the message.
        EXPECT_NE(std::string(error.what()).find("Binary data"), std::string::npos) << error.what();
    }
    delete[] exact;
}

void ReadInt(BinaryDataConverter& reader) {
    reader.GetInt(0);
}

// A stored count or length has to be held against the bytes that are left. HugeIntCount is
// 2147483647 with four bytes left. HugeUIntCount is 2^30, whose four-byte elements take 2^32
// bytes, a size that becomes 0 in 32-bit arithmetic. IntCountOneTooMany needs 8 bytes for its two
// ints and has 5. The negative cases, -1 as a count and -16 as a record length, would slip under a
// plain upper limit. PositionPastTheEnd starts at 3 in an input of two bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BinaryDataConverterBadInputTest,
    ::testing::Values(
        BadInputCase{"NoVersionByte", {}, 0, ReadInt},
        BadInputCase{"PositionPastTheEnd", {0x00, 0x00}, 3, ReadInt},
        BadInputCase{"NegativePosition", {0x00, 0x00}, -1, ReadInt},
        BadInputCase{"ShortInt", {0x00, 0x01, 0x02, 0x03}, 0, ReadInt},
        BadInputCase{"ShortUInt", {0x00, 0x01}, 0, [](BinaryDataConverter& r) { r.GetUInt(0); }},
        BadInputCase{
            "ShortLong", {0x00, 1, 2, 3, 4, 5, 6, 7}, 0, [](BinaryDataConverter& r) { r.GetLong(0); }},
        BadInputCase{"ShortFloat", {0x00, 1, 2}, 0, [](BinaryDataConverter& r) { r.GetFloat(0); }},
        BadInputCase{"MissingByte", {0x00}, 0, [](BinaryDataConverter& r) { r.GetByte(0); }},
        BadInputCase{"MissingBool", {0x00}, 0, [](BinaryDataConverter& r) { r.GetBool(false); }},
        BadInputCase{"MissingTextLength", {0x00}, 0, [](BinaryDataConverter& r) { r.GetString(""); }},
        BadInputCase{"TextLengthPastTheEnd",
                     {0x00, 0x0A, 'a', 'b', 'c'},
                     0,
                     [](BinaryDataConverter& r) { r.GetString(""); }},
        BadInputCase{"HugeIntCount",
                     {0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00, 0x00, 0x00},
                     0,
                     [](BinaryDataConverter& r) { r.GetArrayInt({}); }},
        BadInputCase{"IntCountOneTooMany",
                     {0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02},
                     0,
                     [](BinaryDataConverter& r) { r.GetListInt({}); }},
        BadInputCase{"NegativeCount",
                     {0x00, 0xFF, 0xFF, 0xFF, 0xFF},
                     0,
                     [](BinaryDataConverter& r) { r.GetArrayFloat({}); }},
        BadInputCase{"HugeUIntCount",
                     {0x00, 0x00, 0x00, 0x00, 0x40},
                     0,
                     [](BinaryDataConverter& r) { r.GetArrayUInt({}); }},
        BadInputCase{"HugeBoolCount",
                     {0x00, 0x05, 0x00, 0x00, 0x00, 0x01},
                     0,
                     [](BinaryDataConverter& r) { r.GetArrayBool({}); }},
        BadInputCase{"HugeTextCount",
                     {0x00, 0x00, 0x00, 0x00, 0x10, 0x00},
                     0,
                     [](BinaryDataConverter& r) { r.GetArrayString({}); }},
        BadInputCase{"TextInArrayPastTheEnd",
                     {0x00, 0x01, 0x00, 0x00, 0x00, 0x09, 'a'},
                     0,
                     [](BinaryDataConverter& r) { r.GetListString({}); }},
        BadInputCase{"ShortCount", {0x00, 0x01, 0x00}, 0, [](BinaryDataConverter& r) { r.GetArrayInt({}); }},
        BadInputCase{"HugeRecordLength",
                     {0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00},
                     0,
                     [](BinaryDataConverter& r) { r.GetT(Child{}); }},
        BadInputCase{"NegativeRecordLength",
                     {0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0x01, 0x00},
                     0,
                     [](BinaryDataConverter& r) { r.GetT(Child{}); }},
        // The stored length (2) is shorter than the record's fields, which
        // continue in the bytes after it; the record may not read them.
        BadInputCase{"RecordReadsPastItsLength",
                     {0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x01, 'c', 0x05},
                     0,
                     [](BinaryDataConverter& r) { r.GetT(Child{}); }},
        BadInputCase{"HugeRecordCount",
                     {0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00},
                     0,
                     [](BinaryDataConverter& r) { r.GetArrayT(std::vector<Child>{}); }},
        BadInputCase{"RecordInListPastTheEnd",
                     {0x00, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x01},
                     0,
                     [](BinaryDataConverter& r) { r.GetListT(std::vector<Child>{}); }}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.name); });

TEST(BinaryDataConverterTest, ARecordReadFromBytesThatEndTooSoonFails) {
    OneInt original;
    original._value = 99;
    Bytes bytes = Write(original);
    // The lengths 0 to 4 of the 5 bytes are tried: 0 lacks the version byte, and 1 to 4 leave the
    // int missing or incomplete.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        OneInt copy;
        EXPECT_THROW(copy.Binary(cut, 0), Engine::ContentError) << length;
    }
}

}  // namespace
}  // namespace Framework::Data
