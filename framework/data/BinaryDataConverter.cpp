/*
 * Turns record fields into bytes and back through one set of calls, the direction being fixed at
 * construction. When writing, the fields end in AddToBytes, which grows _bytes and advances pos;
 * when reading, they go through Take, which checks the range against _source and advances pos. The
 * fields carry no tags, so they must be read in the order and with the types they were written.
 * BinaryConverterResult closes the work by handing over the bytes and emptying the state.
 */
#include "framework/data/BinaryDataConverter.h"

#include <fmt/format.h>

#include <bit>
#include <limits>

#include "engine/core/Error.h"

namespace Framework::Data {

namespace {
constexpr std::size_t MAX_STRING_BYTES = 255;
// pos is an int and counts are read back as int32_t, so no size may go beyond the largest int32_t.
constexpr std::size_t MAX_SIZE = static_cast<std::size_t>(std::numeric_limits<int32_t>::max());
}  // namespace

BinaryDataConverter::BinaryDataConverter(BytesInput bytes, int position, std::uint8_t formatVersion) {
    if (!bytes) {
        _isSerializing = true;
        // The buffer's size is room, not content: pos marks the end of what was written, and
        // BinaryConverterResult cuts off the spare bytes after it. Writing the version below
        // leaves pos at 1.
        _bytes.resize(GROWTH);
        pos = 0;
        version = formatVersion;
        AddToByte(version);
        return;
    }
    _isSerializing = false;
    _source = *bytes;
    pos = position;
    // Going through Take means that empty input or a position outside the data throws here, before
    // a field is asked for. The fields start at position + 1.
    version = Take(1, "version")[0];
}

// In a reading converter appended bytes would be lost, since BinaryConverterResult then takes
// nothing from _bytes, so the call throws instead.
void BinaryDataConverter::RequireWriting(const char* what) const {
    if (!_isSerializing) {
        throw Engine::InvalidOperationError(
            fmt::format("BinaryDataConverter: {} is only possible when writing", what));
    }
}

std::span<const std::uint8_t> BinaryDataConverter::Take(std::size_t count, const char* what) {
    std::size_t size = _source.size();
    // The order of the tests matters: pos is public and may hold anything, and the subtraction is
    // reached only once pos is known to lie within the data, so it cannot wrap. With 10 bytes and
    // pos at 8, a count of 3 fails because 2 are left. On failure pos stays where it was.
    if (pos < 0 || static_cast<std::size_t>(pos) > size || count > size - static_cast<std::size_t>(pos)) {
        throw Engine::ContentError(fmt::format(
            "Binary data too short: {} needs {} bytes at position {}, but the data holds {} bytes", what,
            count, pos, size));
    }
    auto taken = _source.subspan(static_cast<std::size_t>(pos), count);
    pos += static_cast<int>(count);
    return taken;
}

uint32_t BinaryDataConverter::ReadWord(const char* what) {
    auto bytes = Take(4, what);
    // Each byte is widened before its shift, because a plain uint8_t would be promoted to a signed
    // int and a high byte shifted by 24 would reach the sign bit. The bytes 2C 01 00 00 give 300.
    return uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
           (uint32_t{bytes[3]} << 24);
}

std::size_t BinaryDataConverter::ReadCount(std::size_t minimumElementSize, const char* what) {
    int start = pos;
    auto count = static_cast<int32_t>(ReadWord(what));
    if (count < 0) {
        throw Engine::ContentError(
            fmt::format("Binary data is malformed: negative {} {} at position {}", what, count, start));
    }
    // pos is within the data after ReadWord succeeded.
    std::size_t left = _source.size() - static_cast<std::size_t>(pos);
    // This runs before the caller reserves memory, so a corrupt count cannot ask for a huge
    // allocation. Dividing avoids a product that might overflow: with 10 bytes left and 4-byte
    // elements, 2 pass and 3 are refused. minimumElementSize must not be zero.
    if (static_cast<std::size_t>(count) > left / minimumElementSize) {
        throw Engine::ContentError(fmt::format(
            "Binary data too short: {} {} at position {} needs at least {} bytes, but only {} are left", what,
            count, start, static_cast<std::size_t>(count) * minimumElementSize, left));
    }
    return static_cast<std::size_t>(count);
}

void BinaryDataConverter::AddToByte(std::uint8_t value) {
    std::uint8_t bytes[1] = {value};
    AddToBytes(bytes);
}

void BinaryDataConverter::AddToBytes(std::span<const std::uint8_t> values) {
    RequireWriting("appending bytes");
    // A caller may have moved pos. A value equal to the buffer size is accepted, as it means
    // appending right at the end.
    if (pos < 0 || static_cast<std::size_t>(pos) > _bytes.size()) {
        throw Engine::InvalidOperationError(fmt::format(
            "BinaryDataConverter: write position {} is outside the {}-byte buffer", pos, _bytes.size()));
    }
    std::size_t needed = static_cast<std::size_t>(pos) + values.size();
    // The new position must fit in an int. The length is also tested alone, in case the sum itself
    // wrapped to a small number.
    if (values.size() > MAX_SIZE || needed > MAX_SIZE) {
        throw Engine::ArgumentError(
            fmt::format("BinaryDataConverter: a record of {} bytes is too large", needed));
    }
    // The extra room spares a resize for every small field. An int written at pos 30 of the first
    // 32-byte buffer needs 34 bytes, so the buffer becomes 66.
    if (needed > _bytes.size()) _bytes.resize(needed + GROWTH);
    std::copy(values.begin(), values.end(), _bytes.begin() + pos);
    pos = static_cast<int>(needed);
}

void BinaryDataConverter::WriteWord(uint32_t word) {
    std::uint8_t bytes[4] = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                             static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)};
    AddToBytes(bytes);
}

void BinaryDataConverter::WriteCount(std::size_t count, const char* what) {
    // ReadCount takes the word as signed, so a larger count would come back negative and be
    // refused there.
    if (count > MAX_SIZE) {
        throw Engine::ArgumentError(
            fmt::format("BinaryDataConverter: {} {} is too large to write", what, count));
    }
    WriteWord(static_cast<uint32_t>(count));
}

std::uint8_t BinaryDataConverter::GetByte(std::uint8_t value) {
    if (_isSerializing) {
        AddToByte(value);
        return value;
    }
    return Take(1, "a byte")[0];
}

// Only the low byte is kept, so a value outside 0..255 reads back as that byte.
int32_t BinaryDataConverter::GetTinyInt(int32_t value) {
    if (_isSerializing) {
        AddToByte(static_cast<std::uint8_t>(value));
        return value;
    }
    // The argument is a dummy that reading ignores. The byte is unsigned, so widening it never
    // gives a negative number.
    return GetByte(0);
}

uint32_t BinaryDataConverter::GetTinyUint(uint32_t value) {
    if (_isSerializing) {
        AddToByte(static_cast<std::uint8_t>(value));
        return value;
    }
    return GetByte(0);
}

bool BinaryDataConverter::GetBool(bool value) {
    if (_isSerializing) {
        AddToByte(value ? 1 : 0);
        return value;
    }
    return Take(1, "a bool")[0] != 0;
}

int32_t BinaryDataConverter::GetInt(int32_t value) {
    if (_isSerializing) {
        WriteWord(static_cast<uint32_t>(value));
        return value;
    }
    return static_cast<int32_t>(ReadWord("an int"));
}

uint32_t BinaryDataConverter::GetUInt(uint32_t value) {
    if (_isSerializing) {
        WriteWord(value);
        return value;
    }
    return ReadWord("a uint");
}

int64_t BinaryDataConverter::GetLong(int64_t value) {
    if (_isSerializing) {
        auto word = static_cast<uint64_t>(value);
        // The low word goes first, which together with WriteWord's byte order gives the eight
        // little-endian bytes the reading loop below puts together.
        WriteWord(static_cast<uint32_t>(word));
        WriteWord(static_cast<uint32_t>(word >> 32));
        return value;
    }
    auto bytes = Take(8, "a long");
    uint64_t word = 0;
    for (std::size_t i = 0; i < 8; ++i) word |= uint64_t{bytes[i]} << (8 * i);
    return static_cast<int64_t>(word);
}

float BinaryDataConverter::GetFloat(float value) {
    if (_isSerializing) {
        // The bit pattern is stored rather than a rounded number, so 1.0 is written as 0x3F800000
        // and comes back exactly.
        WriteWord(std::bit_cast<uint32_t>(value));
        return value;
    }
    return std::bit_cast<float>(ReadWord("a float"));
}

std::string BinaryDataConverter::GetString(std::string_view value) {
    if (_isSerializing) {
        // The length is one byte; cutting a longer text would lose data silently.
        if (value.size() > MAX_STRING_BYTES) {
            throw Engine::ArgumentError(
                fmt::format("BinaryDataConverter: a text of {} UTF-8 bytes is longer than the 255 the format "
                            "holds: \"{}...\"",
                            value.size(), value.substr(0, 32)));
        }
        AddToByte(static_cast<std::uint8_t>(value.size()));
        AddToBytes(std::span(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
        return std::string(value);
    }
    // An empty text is a single zero byte. Taking 0 bytes after it succeeds even at the very end
    // of the data, where pos equals the size.
    std::size_t length = Take(1, "a text length")[0];
    auto bytes = Take(length, "a text");
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// `element` is one of this converter's own getters, so it writes its argument or reads a value
// depending on the direction, and T{} is only a dummy when reading. `elementSize` is the least an
// element can take, not its exact size. The body is defined here, so only code in this file can
// instantiate it.
template <class T, class Element>
std::vector<T> BinaryDataConverter::GetArray(const std::vector<T>& value, std::size_t elementSize,
                                             const char* what, Element element) {
    if (_isSerializing) {
        WriteCount(value.size(), what);
        for (std::size_t i = 0; i < value.size(); ++i) element(value[i]);
        return value;
    }
    std::size_t count = ReadCount(elementSize, what);
    std::vector<T> result;
    result.reserve(count);
    for (std::size_t i = 0; i < count; ++i) result.push_back(element(T{}));
    return result;
}

std::vector<std::string> BinaryDataConverter::GetArrayString(const std::vector<std::string>& value) {
    // Each text takes at least its length byte.
    return GetArray(value, 1, "text count", [this](const std::string& text) { return GetString(text); });
}

std::vector<int32_t> BinaryDataConverter::GetArrayInt(const std::vector<int32_t>& value) {
    return GetArray(value, 4, "int count", [this](int32_t number) { return GetInt(number); });
}

std::vector<uint32_t> BinaryDataConverter::GetArrayUInt(const std::vector<uint32_t>& value) {
    return GetArray(value, 4, "uint count", [this](uint32_t number) { return GetUInt(number); });
}

std::vector<float> BinaryDataConverter::GetArrayFloat(const std::vector<float>& value) {
    return GetArray(value, 4, "float count", [this](float number) { return GetFloat(number); });
}

std::vector<bool> BinaryDataConverter::GetArrayBool(const std::vector<bool>& value) {
    return GetArray(value, 1, "bool count", [this](bool flag) { return GetBool(flag); });
}

Bytes BinaryDataConverter::BinaryConverterResult(std::span<const std::uint8_t> baseArr) {
    if (_isSerializing && (pos < 0 || static_cast<std::size_t>(pos) > _bytes.size())) {
        throw Engine::InvalidOperationError(fmt::format(
            "BinaryDataConverter: write position {} is outside the {}-byte buffer", pos, _bytes.size()));
    }
    Bytes result;
    std::size_t written = _isSerializing ? static_cast<std::size_t>(pos) : 0;
    result.reserve(written + baseArr.size());
    // Only the first pos bytes count as written. If a caller moved pos back, whatever lies after
    // it is dropped.
    result.insert(result.end(), _bytes.begin(), _bytes.begin() + static_cast<std::ptrdiff_t>(written));
    result.insert(result.end(), baseArr.begin(), baseArr.end());
    // The direction is kept while the data goes, so a converter serves one record: later writes
    // would begin a buffer with no version byte, and later reads would find no input.
    _bytes = Bytes{};
    _source = {};
    pos = 0;
    return result;
}

}  // namespace Framework::Data
