// Binary records come from the disk cache and the network: any bytes read as a
// record or end in a ContentError, never a read outside them; a record read
// writes bytes that read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Error.h"
#include "framework/data/BinaryDataConverter.h"

namespace {

using Framework::Data::BinaryDataConverter;
using Framework::Data::Bytes;
using Framework::Data::BytesInput;
using Framework::Data::IBinaryDataConverter;

// Small record nested in Record, both singly and in an array. One Binary method serves both
// directions: given bytes it fills the fields, given nullopt it writes them out.
struct Leaf : IBinaryDataConverter {
    std::string name;
    int32_t count = 0;
    Bytes Binary(BytesInput bytes, int pos) override {
        BinaryDataConverter converter(bytes, pos, 1);
        name = converter.GetString(name);
        count = converter.GetTinyInt(count);
        return converter.BinaryConverterResult();
    }
};

// Puts scalars, text, arrays and nested records through the converter in one input.
struct Record : IBinaryDataConverter {
    std::uint8_t byte = 0;
    uint32_t tiny = 0;
    bool flag = false;
    int32_t integer = 0;
    uint32_t unsignedInteger = 0;
    int64_t large = 0;
    float real = 0;
    std::string text;
    std::vector<int32_t> integers;
    std::vector<uint32_t> unsignedIntegers;
    std::vector<float> reals;
    std::vector<bool> flags;
    std::vector<std::string> texts;
    Leaf leaf;
    std::vector<Leaf> leaves;
    Bytes Binary(BytesInput bytes, int pos) override {
        BinaryDataConverter converter(bytes, pos, 2);
        // Each getter takes the current value and returns the one to keep, so the same line works
        // for reading and writing. The order of these calls is the layout, which keeps both
        // directions in step.
        byte = converter.GetByte(byte);
        tiny = converter.GetTinyUint(tiny);
        flag = converter.GetBool(flag);
        integer = converter.GetInt(integer);
        unsignedInteger = converter.GetUInt(unsignedInteger);
        large = converter.GetLong(large);
        real = converter.GetFloat(real);
        text = converter.GetString(text);
        integers = converter.GetArrayInt(integers);
        unsignedIntegers = converter.GetArrayUInt(unsignedIntegers);
        reals = converter.GetArrayFloat(reals);
        flags = converter.GetArrayBool(flags);
        texts = converter.GetArrayString(texts);
        leaf = converter.GetT(leaf);
        leaves = converter.GetArrayT(leaves);
        return converter.BinaryConverterResult();
    }
};

}  // namespace

// The fuzzing engine calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::uint8_t> input(data, data + size);
    Record record;
    try {
        record.Binary(std::span<const std::uint8_t>(input), 0);
    } catch (const Engine::ContentError&) {
        // Only ContentError counts as a normal rejection; another exception type escapes and is
        // reported as a crash.
        return 0;
    }
    // The comparison starts from these bytes and not from the input, so input that encodes the
    // same record differently is no failure.
    const Bytes written = record.Binary(std::nullopt, 0);
    Record again;
    // Stands outside the try block on purpose: a ContentError here means the converter refused its
    // own output, and it must surface.
    again.Binary(std::span<const std::uint8_t>(written), 0);
    // Comparing bytes instead of fields also works for a NaN float, which is not equal to itself.
    Fuzz::Require(again.Binary(std::nullopt, 0) == written, "written bytes read back to the same bytes");
    return 0;
}
