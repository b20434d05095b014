/*
 * Wraps OpenSSL for HMAC-SHA256, MD5 and random bytes, and does hex and Base64 by hand. Text
 * overloads view their characters as bytes and forward to the byte versions, so embedded zero
 * bytes count like any other. Failures inside OpenSSL are asserted, while malformed Base64 comes
 * back as a Failure the caller can handle. One-shot MD5 runs through the incremental hasher, which
 * owns its context and can be used again after each digest.
 */
#include "engine/platform/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>

#include "engine/core/Error.h"

namespace Engine {

namespace {

ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

constexpr char BASE64_ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet at compile time. The marker for foreign characters is -1 because 0 is a
// real value, that of 'A'. '=' is marked too, so padding in the wrong place fails the lookup.
constexpr std::array<int8_t, 256> MakeBase64Table() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(BASE64_ALPHABET[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 256> BASE64_VALUES = MakeBase64Table();

// A fixed list, unlike isspace, which depends on the locale and is undefined for negative char
// values.
bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

Bytes Crypto::HmacSha256(ByteSpan key, ByteSpan message) {
    Bytes result(SHA256_SIZE);
    size_t written = 0;
    // A zero-length key must still point somewhere: the MAC refuses a null key.
    static const uint8_t EMPTY = 0;
    const uint8_t* keyData = key.empty() ? &EMPTY : key.data();
    const uint8_t* messageData = message.empty() ? &EMPTY : message.data();
    // The MAC is written straight into the result, which is why that is sized beforehand. A null
    // return means failure.
    const unsigned char* mac = EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, keyData, key.size(),
                                         messageData, message.size(), result.data(), result.size(), &written);
    ENGINE_ASSERT(mac != nullptr && written == SHA256_SIZE, "HMAC-SHA256 is always available in OpenSSL 3");
    return result;
}

Bytes Crypto::HmacSha256(std::string_view key, std::string_view message) {
    return HmacSha256(AsBytes(key), AsBytes(message));
}

std::string Crypto::HmacSha256Base64(std::string_view key, std::string_view message) {
    return Base64Encode(HmacSha256(key, message));
}

Bytes Crypto::Md5(ByteSpan data) {
    Md5Hasher hasher;
    hasher.Update(data);
    return hasher.Finish();
}

std::string Crypto::Md5Hex(ByteSpan data) {
    return ToHex(Md5(data));
}

std::string Crypto::Md5Hex(std::string_view data) {
    return Md5Hex(AsBytes(data));
}

std::string Crypto::ToHex(ByteSpan bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        // High half first, so 0xaf becomes "af".
        text.push_back(DIGITS[byte >> 4]);
        text.push_back(DIGITS[byte & 0x0f]);
    }
    return text;
}

std::string Crypto::Base64Encode(ByteSpan data) {
    std::string text;
    // Rounds up to whole groups of three bytes: 4 bytes need 8 characters.
    text.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // Three bytes make 24 bits, cut into four 6-bit indices: "Man" (77, 97, 110) gives 19, 22,
        // 5, 46, which is "TWFu".
        uint32_t group = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        text.push_back(BASE64_ALPHABET[(group >> 18) & 63]);
        text.push_back(BASE64_ALPHABET[(group >> 12) & 63]);
        text.push_back(BASE64_ALPHABET[(group >> 6) & 63]);
        text.push_back(BASE64_ALPHABET[group & 63]);
    }
    size_t rest = data.size() - i;
    if (rest > 0) {
        // Leftover bytes keep their place at the top of the group and the missing ones count as
        // zero: "M" gives "TQ==", "Ma" gives "TWE=".
        uint32_t group = uint32_t(data[i]) << 16;
        if (rest == 2) group |= uint32_t(data[i + 1]) << 8;
        text.push_back(BASE64_ALPHABET[(group >> 18) & 63]);
        text.push_back(BASE64_ALPHABET[(group >> 12) & 63]);
        text.push_back(rest == 2 ? BASE64_ALPHABET[(group >> 6) & 63] : '=');
        text.push_back('=');
    }
    return text;
}

std::string Crypto::Base64Encode(std::string_view data) {
    return Base64Encode(AsBytes(data));
}

Result<Bytes> Crypto::Base64Decode(std::string_view text) {
    std::string symbols;
    symbols.reserve(text.size());
    for (char c : text) {
        if (!IsAsciiSpace(c)) symbols.push_back(c);
    }
    // Counted after spaces are dropped, so wrapped lines are fine, but text without its padding is
    // refused.
    if (symbols.size() % 4 != 0) {
        return Failure("Base64 text length " + std::to_string(symbols.size()) + " is not a multiple of 4");
    }
    // At most two trailing '=' are taken as padding. A third stays among the data symbols and is
    // rejected in the loop below. Empty text passes through and decodes to no bytes.
    size_t padding = 0;
    while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') ++padding;

    Bytes result;
    result.reserve(symbols.size() / 4 * 3);
    const size_t dataSymbols = symbols.size() - padding;
    uint32_t group = 0;
    for (size_t i = 0; i < dataSymbols; ++i) {
        // The cast keeps characters above 127 from becoming negative indices where char is signed.
        int8_t value = BASE64_VALUES[static_cast<uint8_t>(symbols[i])];
        if (value < 0) {
            return Failure(symbols[i] == '='
                               ? "Base64 padding '=' inside the text at symbol " + std::to_string(i)
                               : "Base64 text has a character outside the alphabet at symbol " +
                                     std::to_string(i));
        }
        group = (group << 6) | static_cast<uint32_t>(value);
        // Every fourth symbol completes 24 bits, which are written as three bytes, highest first.
        if (i % 4 == 3) {
            result.push_back(static_cast<uint8_t>(group >> 16));
            result.push_back(static_cast<uint8_t>(group >> 8));
            result.push_back(static_cast<uint8_t>(group));
            group = 0;
        }
    }
    // The padded last group carries 2 (one "=") or 1 (two "=") bytes.
    if (padding == 1) {
        // Three symbols hold 18 bits; the shift lines them up as in a full group. "TWE=" (19, 22,
        // 4) yields 77 and 97.
        group <<= 6;
        result.push_back(static_cast<uint8_t>(group >> 16));
        result.push_back(static_cast<uint8_t>(group >> 8));
    } else if (padding == 2) {
        // Two symbols hold 12 bits, so the shift is twice as long: "TQ==" yields 77.
        group <<= 12;
        result.push_back(static_cast<uint8_t>(group >> 16));
    }
    return result;
}

Result<std::string> Crypto::Base64DecodeToString(std::string_view text) {
    Result<Bytes> bytes = Base64Decode(text);
    if (!bytes) return Failure(bytes.Error());
    return std::string(bytes->begin(), bytes->end());
}

Bytes Crypto::RandomBytes(size_t count) {
    Bytes bytes(count);
    FillRandom(bytes);
    return bytes;
}

void Crypto::FillRandom(std::span<uint8_t> destination) {
    // RAND_bytes takes an int length; fill large buffers in pieces.
    constexpr size_t CHUNK = 1 << 20;
    for (size_t offset = 0; offset < destination.size(); offset += CHUNK) {
        // The last piece may be shorter: 2.5 MiB is filled as 1, 1 and 0.5 MiB. An empty
        // destination never enters the loop.
        size_t length = std::min(CHUNK, destination.size() - offset);
        int ok = RAND_bytes(destination.data() + offset, static_cast<int>(length));
        ENGINE_ASSERT(ok == 1, "the system random generator failed");
    }
}

Md5Hasher::Md5Hasher() : _context(EVP_MD_CTX_new()) {
    ENGINE_ASSERT(_context != nullptr, "out of memory for an MD5 context");
    // Started here so that Update() or Finish() can come first; finishing at once gives the MD5 of
    // empty input.
    int ok = EVP_DigestInit_ex(_context, EVP_md5(), nullptr);
    ENGINE_ASSERT(ok == 1, "MD5 is always available in OpenSSL 3");
}

Md5Hasher::~Md5Hasher() {
    EVP_MD_CTX_free(_context);
}

void Md5Hasher::Update(ByteSpan data) {
    // An empty span may have a null pointer and adds nothing to the digest. Otherwise pieces
    // simply join up: "ab" then "c" hashes like "abc".
    if (data.empty()) return;
    int ok = EVP_DigestUpdate(_context, data.data(), data.size());
    ENGINE_ASSERT(ok == 1, "MD5 update failed");
}

Bytes Md5Hasher::Finish() {
    Bytes digest(Crypto::MD5_SIZE);
    unsigned int length = 0;
    int ok = EVP_DigestFinal_ex(_context, digest.data(), &length);
    ENGINE_ASSERT(ok == 1 && length == Crypto::MD5_SIZE, "MD5 final failed");
    // A finalised context accepts no more data until it is initialised again. Restarting here lets
    // the next Update() begin a new message, with nothing carried over from this one.
    ok = EVP_DigestInit_ex(_context, EVP_md5(), nullptr);
    ENGINE_ASSERT(ok == 1, "MD5 restart failed");
    return digest;
}

}  // namespace Engine
