#pragma once
// The two-way encoder behind IBinaryDataConverter records. Each GetX call
// writes its value and returns it when writing, and reads and returns the next
// value when reading, so a record lists its fields once, in order:
//   Bytes Binary(BytesInput bytes, int pos) override {
//       BinaryDataConverter converter(bytes, pos, 1);
//       _score = converter.GetInt(_score);
//       _name = converter.GetString(_name);
//       return converter.BinaryConverterResult();
//   }
// Layout: the version byte, then the fields little-endian; texts are a length
// byte and UTF-8; arrays are a 4-byte count and their elements; nested records
// are a 4-byte length and their own bytes. Bad input (a count or length that
// runs past the end) is a ContentError, never a read outside the bytes.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/IBinaryDataConverter.h"

namespace Framework::Data {

class BinaryDataConverter {
public:
    // Next byte to read or write.
    int pos = 0;
    // Format version of the record: given when writing, the first byte when reading.
    std::uint8_t version = 0;

    // No bytes: writing, into a new buffer that starts with `formatVersion`.
    // Bytes: reading from `position`; `formatVersion` is ignored. The bytes
    // must outlive the converter.
    BinaryDataConverter(BytesInput bytes, int position, std::uint8_t formatVersion);

    bool IsSerializing() const { return _isSerializing; }

    std::uint8_t GetByte(std::uint8_t value);
    // One byte, unsigned: the value's low byte is written, so a tiny int reads
    // back as 0 to 255 (300 reads back as 44, -1 as 255).
    int32_t GetTinyInt(int32_t value);
    uint32_t GetTinyUint(uint32_t value);
    // Writes 1 or 0; any non-zero byte reads as true.
    bool GetBool(bool value);
    int32_t GetInt(int32_t value);
    uint32_t GetUInt(uint32_t value);
    int64_t GetLong(int64_t value);
    float GetFloat(float value);
    // A length byte, then UTF-8; a text of more than 255 bytes is refused when writing.
    std::string GetString(std::string_view value);

    std::vector<std::string> GetArrayString(const std::vector<std::string>& value);
    std::vector<int32_t> GetArrayInt(const std::vector<int32_t>& value);
    std::vector<uint32_t> GetArrayUInt(const std::vector<uint32_t>& value);
    std::vector<float> GetArrayFloat(const std::vector<float>& value);
    std::vector<bool> GetArrayBool(const std::vector<bool>& value);

    std::vector<std::string> GetListString(const std::vector<std::string>& value) {
        return GetArrayString(value);
    }
    std::vector<int32_t> GetListInt(const std::vector<int32_t>& value) { return GetArrayInt(value); }
    std::vector<uint32_t> GetListUInt(const std::vector<uint32_t>& value) { return GetArrayUInt(value); }
    std::vector<float> GetListFloat(const std::vector<float>& value) { return GetArrayFloat(value); }

    // A nested record: its length, then its own bytes. Reading gives the
    // record exactly those bytes, so a faulty record cannot read into its neighbours.
    template <class T>
    requires std::derived_from<T, IBinaryDataConverter> && std::default_initializable<T> T GetT(T value) {
        if (_isSerializing) {
            Bytes bytes = value.Binary(std::nullopt, 0);
            WriteCount(bytes.size(), "record length");
            AddToBytes(bytes);
            return value;
        }
        std::size_t length = ReadCount(1, "record length");
        T record{};
        record.Binary(_source.first(static_cast<std::size_t>(pos) + length), pos);
        pos += static_cast<int>(length);
        return record;
    }

    template <class T>
    requires std::derived_from<T, IBinaryDataConverter> && std::default_initializable<T> std::vector<T>
    GetArrayT(const std::vector<T>& value) {
        if (_isSerializing) {
            WriteCount(value.size(), "record count");
            for (const T& record : value) GetT(record);
            return value;
        }
        // Each record takes at least its 4-byte length.
        std::size_t count = ReadCount(4, "record count");
        std::vector<T> records;
        records.reserve(count);
        for (std::size_t i = 0; i < count; ++i) records.push_back(GetT(T{}));
        return records;
    }

    template <class T>
    requires std::derived_from<T, IBinaryDataConverter> && std::default_initializable<T> std::vector<T>
    GetListT(const std::vector<T>& value) {
        return GetArrayT(value);
    }

    // The bytes written so far followed by `baseArr` (nothing is written when
    // reading, so that gives `baseArr` alone). Leaves the converter empty.
    Bytes BinaryConverterResult(std::span<const std::uint8_t> baseArr = {});

    // Append raw bytes when writing; the buffer grows to the needed size plus 32.
    void AddToByte(std::uint8_t value);
    void AddToBytes(std::span<const std::uint8_t> values);

private:
    static constexpr std::size_t GROWTH = 32;

    void RequireWriting(const char* what) const;
    // The next `count` bytes to read, checked against the end of the input.
    std::span<const std::uint8_t> Take(std::size_t count, const char* what);
    uint32_t ReadWord(const char* what);
    // A 4-byte count whose elements, at `minimumElementSize` bytes each, must
    // fit in what is left of the input.
    std::size_t ReadCount(std::size_t minimumElementSize, const char* what);
    void WriteWord(uint32_t word);
    void WriteCount(std::size_t count, const char* what);

    template <class T, class Element>
    std::vector<T> GetArray(const std::vector<T>& value, std::size_t elementSize, const char* what,
                            Element element);

    bool _isSerializing = true;
    Bytes _bytes;
    std::span<const std::uint8_t> _source;
};

}  // namespace Framework::Data
