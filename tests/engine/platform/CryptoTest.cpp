/*
 * Compares the hashes, MACs and Base64 coding of Crypto with published test vectors, and checks by
 * properties what has no fixed answer, such as random bytes. Digests are turned into hexadecimal
 * text first, so a mismatch prints readably. Base64 is tested in both directions and with
 * malformed input, and Md5Hasher is held to the same digest as the one-shot call.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/Crypto.h"

namespace {

using namespace Engine;

std::string Repeat(char byte, size_t count) {
    return std::string(count, byte);
}

// The key and message are std::string because they carry raw bytes such as 0xaa, not only text;
// name just labels failures.
struct HmacCase {
    const char* name;
    std::string key;
    std::string message;
    const char* hex;
};

// RFC 4231, test cases 1-4, 6 and 7 (case 5 checks a truncated output, below).
std::vector<HmacCase> Rfc4231Cases() {
    std::string key4;
    // Builds the 25-byte key 0x01, 0x02 and so on up to 0x19.
    for (char c = 1; c <= 25; ++c) key4.push_back(c);
    return {
        {"case1", Repeat('\x0b', 20), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"case2", "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"case3", Repeat('\xaa', 20), Repeat('\xdd', 50),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"case4", key4, Repeat('\xcd', 50),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {"case6", Repeat('\xaa', 131), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"case7", Repeat('\xaa', 131),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs "
         "to be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
}

TEST(CryptoTest, HmacSha256MatchesRfc4231Vectors) {
    // The 131-byte keys are longer than SHA-256's 64-byte block, so they take the path where HMAC
    // hashes the key before using it.
    for (const HmacCase& test : Rfc4231Cases()) {
        Bytes mac = Crypto::HmacSha256(test.key, test.message);
        EXPECT_EQ(mac.size(), Crypto::SHA256_SIZE) << test.name;
        EXPECT_EQ(Crypto::ToHex(mac), test.hex) << test.name;
    }
    Bytes truncated = Crypto::HmacSha256(Repeat('\x0c', 20), "Test With Truncation");
    // Truncation keeps the leading bytes: the first 16 of the 32 give 32 hexadecimal digits.
    EXPECT_EQ(Crypto::ToHex(ByteSpan(truncated).first(16)), "a3b6167473100ee06e0c796c2955552b");
}

TEST(CryptoTest, HmacSha256Base64IsTheStandardEncodingOfTheMac) {
    // This is the MAC of case2 above: its first bytes 5b dc c1 become "W9zB". 32 bytes leave two
    // over after ten groups of three, hence the single "=" at the end.
    EXPECT_EQ(Crypto::HmacSha256Base64("Jefe", "what do ya want for nothing?"),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
    // An empty key and body still sign (an unconfigured secret must not crash).
    EXPECT_EQ(Crypto::HmacSha256Base64("", ""), "thNnmggU2ex3L5XXeMNfxf8Wl8STcVZTxscSFEKSxa0=");
}

TEST(CryptoTest, Md5MatchesRfc1321TestSuite) {
    // The lengths reach around MD5's 64-byte block: 62 characters leave no room for the padding
    // and length in the first block, and 80 need a second block for the data itself.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, hex] : cases) EXPECT_EQ(Crypto::Md5Hex(std::string_view(input)), hex) << input;
}

TEST(CryptoTest, IncrementalMd5EqualsOneShotAndRestartsAfterFinish) {
    const std::string text =
        "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
    Md5Hasher hasher;
    // Seven does not divide 64, so the piece starting at 63 straddles the block boundary and the
    // hasher must carry bytes over between calls. The last piece has only 3 bytes, as substr stops
    // at the end of the text.
    for (size_t i = 0; i < text.size(); i += 7) {
        std::string_view piece = std::string_view(text).substr(i, 7);
        hasher.Update(ByteSpan(reinterpret_cast<const uint8_t*>(piece.data()), piece.size()));
    }
    EXPECT_EQ(Crypto::ToHex(hasher.Finish()), "57edf4a22be3c955ac49da2e2107b67a");
    // No Update came in between, so this is the digest of empty input. Finish must therefore have
    // reset the state, or the earlier text would still count.
    EXPECT_EQ(Crypto::ToHex(hasher.Finish()), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(CryptoTest, Base64MatchesRfc4648VectorsBothWays) {
    // One byte over a group of three gives two characters and "==", two bytes give three and "=",
    // and full groups need no padding.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Crypto::Base64Encode(std::string_view(plain)), encoded) << plain;
        Result<std::string> decoded = Crypto::Base64DecodeToString(encoded);
        // The assertion must come before the dereference below, since a failed Result holds no
        // text to compare.
        ASSERT_TRUE(decoded.Ok()) << encoded << ": " << decoded.Error();
        EXPECT_EQ(*decoded, plain);
    }
}

TEST(CryptoTest, Base64RoundTripsEveryByteValue) {
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    // The lengths cover each remainder modulo three: 255 is 85 full groups, and 256 leaves one
    // byte over.
    for (size_t length : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(255), size_t(256)}) {
        ByteSpan input(all.data(), length);
        Result<Bytes> back = Crypto::Base64Decode(Crypto::Base64Encode(input));
        ASSERT_TRUE(back.Ok()) << back.Error();
        EXPECT_EQ(*back, Bytes(input.begin(), input.end())) << length;
    }
}

TEST(CryptoTest, Base64DecodeIgnoresLineBreaksBetweenGroups) {
    EXPECT_EQ(Crypto::Base64DecodeToString("Zm9v\r\nYmFy\n"), "foobar");
    // Spaces are skipped too, both before the text and after its padding.
    EXPECT_EQ(Crypto::Base64DecodeToString(" Zm9vYg== "), "foob");
}

TEST(CryptoTest, Base64DecodeOfInvalidTextFailsWithAReason) {
    // In order: incomplete groups, too few data characters before the padding, padding alone, a
    // foreign character, data after the padding, padding inside a group, the URL-safe alphabet,
    // and bytes outside ASCII.
    const char* invalid[] = {"Zm9",      "Zg=",  "Z===",     "====",       "Zm9v!mFy",
                             "Zg==Zm8=", "Zm=v", "Zm9v-_==", "\xc3\xa9xyz"};
    for (const char* text : invalid) {
        Result<Bytes> decoded = Crypto::Base64Decode(text);
        EXPECT_FALSE(decoded.Ok()) << text;
        EXPECT_FALSE(decoded.Error().empty()) << text;
    }
}

TEST(CryptoTest, RandomBytesHaveTheAskedLengthAndDiffer) {
    EXPECT_TRUE(Crypto::RandomBytes(0).empty());
    Bytes first = Crypto::RandomBytes(32);
    Bytes second = Crypto::RandomBytes(32);
    EXPECT_EQ(first.size(), 32u);
    // Equal 256-bit draws would mean the generator is not random at all.
    EXPECT_NE(first, second);
}

}  // namespace
