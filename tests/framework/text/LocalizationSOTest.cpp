/*
 * Checks an asset that carries one text in several languages: that it loads from authored JSON,
 * and that a lookup by language code returns the first exact match or null. The lookup test fills
 * the list directly, so it does not depend on parsing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/MethodTable.h"
#include "framework/text/LocalizationSO.h"
#include "framework/text/TextTypes.h"

namespace {

using Framework::Text::LocalizationSO;

class LocalizationSOTest : public ::testing::Test {
protected:
    // Parsing finds the class by the "type" string, so it must be registered first. This runs
    // before each test, so registering again has to be harmless.
    void SetUp() override { Framework::Text::RegisterTextTypes(); }
};

TEST_F(LocalizationSOTest, ContentAuthorsOneTextPerLanguage) {
    std::unique_ptr<Engine::DataAsset> asset = Engine::DataAsset::Parse(R"({"format": 1, "asset": {
        "type": "LocalizationSO", "fields": { "Languages": [
            { "Language": "en", "Localization": "Hello" },
            { "Language": "es", "Localization": "Hola" } ] } }})",
                                                                        "greeting.asset");
    // The cast gives null for another asset type, and the unique_ptr above keeps ownership.
    auto* greeting = Engine::Cast<LocalizationSO>(asset.get());
    ASSERT_NE(greeting, nullptr);
    ASSERT_EQ(greeting->Languages.size(), 2u);
    EXPECT_EQ(greeting->Languages[1].Language, "es");
    EXPECT_EQ(greeting->Languages[1].Localization, "Hola");
}

TEST_F(LocalizationSOTest, FindLanguageGivesTheFirstExactMatchOrNone) {
    LocalizationSO greeting;
    // "es" is there twice on purpose: the lookup must give "Hola", and "Buenas" can never be
    // reached.
    greeting.Languages = {{"en", "Hello"}, {"es", "Hola"}, {"es", "Buenas"}};
    ASSERT_NE(greeting.FindLanguage("es"), nullptr);
    EXPECT_EQ(greeting.FindLanguage("es")->Localization, "Hola");
    EXPECT_EQ(greeting.FindLanguage("en")->Localization, "Hello");
    EXPECT_EQ(greeting.FindLanguage("ES"), nullptr) << "codes compare exactly";
    EXPECT_EQ(greeting.FindLanguage("fr"), nullptr);
    EXPECT_EQ(LocalizationSO().FindLanguage("en"), nullptr);
}

}  // namespace
