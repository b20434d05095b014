/*
 * Covers the key and default text pair: constructor order, text form, and reading from and writing
 * to JSON.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/data/JSONParser.h"
#include "framework/text/LocalizableString.h"

namespace {

using Framework::Data::JSONParser;
using Framework::Text::LocalizableString;

TEST(LocalizableStringTest, TheConstructorTakesTheKeyThenTheDefault) {
    LocalizableString play("play", "Play");
    EXPECT_EQ(play.LocalizationKey, "play");
    EXPECT_EQ(play.DefaultString, "Play");
    EXPECT_EQ(LocalizableString().LocalizationKey, "");
}

TEST(LocalizableStringTest, ItsTextFormIsTheKeyADashAndTheDefault) {
    EXPECT_EQ(LocalizableString("play", "Play").ToString(), "play - Play");
    // The separator is written even when both parts are empty.
    EXPECT_EQ(LocalizableString("", "").ToString(), " - ");
    // The key is not escaped, so the text form cannot be split back reliably: the key "a - b" with
    // "c" reads the same as "a" with "b - c".
    EXPECT_EQ(LocalizableString("a - b", "c").ToString(), "a - b - c");
}

TEST(LocalizableStringTest, ContentAuthorsBothFieldsByName) {
    std::optional<LocalizableString> read = JSONParser::FromJsonString<LocalizableString>(
        R"({"LocalizationKey": "music", "DefaultString": "Music"})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, LocalizableString("music", "Music"));
    // Both sides are optionals, so a failed second parse would make them unequal as well.
    EXPECT_EQ(JSONParser::FromJsonString<LocalizableString>(JSONParser::ToJsonString(*read)), read);
}

}  // namespace
