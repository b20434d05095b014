#pragma once
// Hashes, message authentication, Base64 and random bytes for request signing,
// bundle hashes and identifiers. Every operation works on bytes; the string_view
// overloads take the text's UTF-8 bytes as they are.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

struct evp_md_ctx_st;

namespace Engine {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

class Crypto {
public:
    static constexpr size_t SHA256_SIZE = 32;
    static constexpr size_t MD5_SIZE = 16;

    static Bytes HmacSha256(ByteSpan key, ByteSpan message);
    static Bytes HmacSha256(std::string_view key, std::string_view message);
    // The signature in standard Base64 with padding, as request headers carry it.
    static std::string HmacSha256Base64(std::string_view key, std::string_view message);

    static Bytes Md5(ByteSpan data);
    // 32 lower-case hexadecimal digits.
    static std::string Md5Hex(ByteSpan data);
    static std::string Md5Hex(std::string_view data);

    static std::string ToHex(ByteSpan bytes);

    // Standard alphabet (RFC 4648 section 4) with "=" padding.
    static std::string Base64Encode(ByteSpan data);
    static std::string Base64Encode(std::string_view data);
    // Accepts padded standard Base64, ignoring ASCII white space between groups.
    // Anything else (a foreign character, a bad length, misplaced padding) is a
    // failure saying what was wrong.
    static Result<Bytes> Base64Decode(std::string_view text);
    static Result<std::string> Base64DecodeToString(std::string_view text);

    // Bytes from the system's cryptographic generator.
    static Bytes RandomBytes(size_t count);
    static void FillRandom(std::span<uint8_t> destination);
};

// Incremental MD5 for content too large to hold at once (bundle archives).
class Md5Hasher {
public:
    Md5Hasher();
    ~Md5Hasher();
    Md5Hasher(const Md5Hasher&) = delete;
    Md5Hasher& operator=(const Md5Hasher&) = delete;

    void Update(ByteSpan data);
    // Ends the computation; the hasher starts over afterwards.
    Bytes Finish();

private:
    ::evp_md_ctx_st* _context;
};

}  // namespace Engine
