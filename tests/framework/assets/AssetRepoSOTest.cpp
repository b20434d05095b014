/*
 * Checks the repositories that pair an id with an asset, and how look-ups behave when nothing
 * fits. Repositories are either parsed from JSON, which also tests the content format, or filled
 * in code through Assets(). Look-ups go both ways, from id to asset and from asset to id. Value
 * kinds such as colours and texts answer an optional, object kinds a pointer that may be null. The
 * last tests cover content that must be refused with an error.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "engine/serialize/DataAsset.h"
#include "framework/assets/AssetRepoSO.h"
#include "framework/assets/AssetRepos.h"
#include "framework/assets/AssetTypes.h"

namespace {

using namespace Framework::Assets;
using Engine::Color;

class AssetRepoSOTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        Engine::RegisterRenderTypes();
        RegisterAssetTypes();
    }
};

template <class Repo>
std::unique_ptr<Repo> Read(const std::string& assets) {
    // The type name in the JSON is taken from Repo itself, so the class has to be registered
    // before the call; SetUpTestSuite sees to that.
    std::unique_ptr<Engine::DataAsset> read = Engine::DataAsset::Parse(
        R"({"format": 1, "asset": {"type": ")" + std::string(Repo::StaticType().Name()) +
            R"(", "fields": {"_assets": )" + assets + "}}}",
        "repo.asset");
    auto* repo = dynamic_cast<Repo*>(read.get());
    // Ownership moves only when the cast succeeds. For another class, read keeps the object and
    // deletes it, and the caller gets null, which is why the tests assert the result first.
    if (repo) read.release();
    return std::unique_ptr<Repo>(repo);
}

TEST_F(AssetRepoSOTest, EachRepositoryReportsTheKindItsPairsHold) {
    struct Case {
        std::unique_ptr<AssetRepoSO> repo;
        const Engine::TypeInfo& kind;
    };
    Case cases[] = {
        {std::make_unique<AssetRepo_AssetSource_SO>(), AssetSource::StaticType()},
        {std::make_unique<AssetRepo_AudioClip_SO>(), Engine::AudioClip::StaticType()},
        {std::make_unique<AssetRepo_Color_SO>(), Engine::TypeOf<Color>()},
        {std::make_unique<AssetRepo_GameObject_SO>(), Engine::TemplateRef::StaticType()},
        {std::make_unique<AssetRepo_Sprite_SO>(), Engine::Sprite::StaticType()},
        {std::make_unique<AssetRepo_String_SO>(), Engine::TypeOf<std::string>()},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.repo->GetType().Name());
        EXPECT_EQ(&c.repo->GetAssetType(), &c.kind);
        // Asked twice because the repository may keep its first answer; both must be the same type
        // object.
        EXPECT_EQ(&c.repo->GetAssetType(), &c.kind) << "kept after the first answer";
        EXPECT_TRUE(AssetRepoSO::StaticType().IsAssignableFrom(c.repo->GetType()));
        EXPECT_NE(Engine::TypeRegistry::Find(c.repo->GetType().Name()), nullptr) << "content can name it";
    }
}

TEST_F(AssetRepoSOTest, AutoSetIdsNumbersThePairsInListOrder) {
    // Two pairs share the id "b" and one has none, so the numbering has to replace duplicates and
    // fill gaps. Before it "b" finds "zero"; afterwards the ids are the list positions "0", "1"
    // and "2", and the old ones are gone.
    auto repo = Read<AssetRepo_String_SO>(
        R"([{"Id": "b", "Object": "zero"}, {"Id": "", "Object": "one"}, {"Id": "b", "Object": "two"}])");
    ASSERT_TRUE(repo);
    EXPECT_EQ(repo->GetAssetById<std::string>("b"), "zero") << "the first pair with the id wins";
    repo->AutoSetIds();
    std::vector<std::string> ids;
    for (IAssetPair* pair : repo->GetEnumerableAssets()) ids.push_back(pair->GetId());
    EXPECT_EQ(ids, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(repo->GetAssetById<std::string>(2), "two") << "the integer 2 is the id \"2\", the third pair";
    // GetObject hands the value out as std::any, and any_cast throws if the stored type is not
    // exactly std::string.
    EXPECT_EQ(std::any_cast<std::string>(repo->GetEnumerableAssets()[1]->GetObject()), "one");
}

TEST_F(AssetRepoSOTest, LookUpsAnswerNoneForAnUnknownIdAnotherKindOrAnInexactId) {
    auto repo = Read<AssetRepo_Color_SO>(
        R"([{"Id": "red", "Object": "#FF0000"}, {"Id": "green", "Object": "#00FF00"}, {"Id": "7", "Object": [0, 0, 1]}])");
    ASSERT_TRUE(repo);
    struct Case {
        const char* id;
        std::optional<Color> expected;
    };
    // "Red" differs from "red" by case alone and must not match. The blue given as [0, 0, 1] has
    // no fourth number and reads with alpha 1.
    const Case cases[] = {
        {"red", Color(1, 0, 0, 1)}, {"green", Color(0, 1, 0, 1)}, {"Red", std::nullopt},
        {"", std::nullopt},         {"blue", std::nullopt},       {"7", Color(0, 0, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(repo->GetAssetById<Color>(c.id), c.expected);
    }
    // An integer is looked up as its decimal text, so 7 finds the pair "7", while -7 becomes "-7",
    // which no pair has.
    EXPECT_EQ(repo->GetAssetById<Color>(7), Color(0, 0, 1, 1));
    EXPECT_EQ(repo->GetAssetById<Color>(-7), std::nullopt);
    EXPECT_EQ(repo->GetAssetById<std::string>("red"), std::nullopt) << "a colour is not a text";
    EXPECT_EQ(repo->GetIdByAsset<Color>(Color(0, 1, 0, 1)), "green");
    EXPECT_EQ(repo->GetIdByAsset<Color>(Color(1, 1, 1, 1)), std::nullopt);
}

TEST_F(AssetRepoSOTest, ObjectKindsAnswerAPointerCheckedAgainstTheAskedClass) {
    auto texture = std::make_unique<Engine::Texture>(4, 4);
    auto first = Engine::Sprite::Create(texture.get(), Engine::Rect(0, 0, 2, 2), {0.5f, 0.5f});
    auto second = Engine::Sprite::Create(texture.get(), Engine::Rect(2, 2, 2, 2), {0.5f, 0.5f});
    AssetRepo_Sprite_SO repo;
    // The third pair keeps a null object on purpose: its id "2" exists, yet the answer is null,
    // the same as for the unknown id "3".
    repo.Assets().resize(3);
    repo.Assets()[0].Object = first.get();
    repo.Assets()[1].Object = second.get();
    repo.AutoSetIds();
    EXPECT_EQ(repo.GetAssetById<Engine::Sprite>(1), second.get());
    EXPECT_EQ(repo.GetAssetById<Engine::Object>("0"), first.get()) << "a base class is an X too";
    EXPECT_EQ(repo.GetAssetById<Engine::Texture>("0"), nullptr) << "a sprite is not a texture";
    EXPECT_EQ(repo.GetAssetById<Engine::Sprite>("2"), nullptr) << "a pair without object";
    EXPECT_EQ(repo.GetAssetById<Engine::Sprite>("3"), nullptr);
    EXPECT_EQ(repo.GetIdByAsset<Engine::Sprite>(*second), "1");
    // This sprite is in no pair, so there is no id to give. The temporary lives until the end of
    // the whole expression, long enough for the comparison.
    EXPECT_EQ(repo.GetIdByAsset<Engine::Sprite>(*Engine::Sprite::Create(texture.get(), {0, 0, 1, 1}, {})),
              std::nullopt);
}

TEST_F(AssetRepoSOTest, AssetSourcePairsReadAndCompareTheirNames) {
    auto repo = Read<AssetRepo_AssetSource_SO>(
        R"([{"Id": "moon", "Object": {"assetName": "Moon.prefab", "assetBundleName": "samples/moons"}}])");
    ASSERT_TRUE(repo);
    std::optional<AssetSource> source = repo->GetAssetById<AssetSource>("moon");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->AssetName(), "Moon.prefab");
    // The asset name matches although its case differs: MOON.prefab finds the pair holding
    // Moon.prefab.
    EXPECT_EQ(repo->GetIdByAsset<AssetSource>(AssetSource("MOON.prefab", "samples/moons")), "moon");
    EXPECT_THROW(Read<AssetRepo_AssetSource_SO>(R"([{"Id": "x", "Object": 3}])"), Engine::ContentError);
}

// Knows one picture of one bundle, as the bundle resolver would.
class OnePicture : public Engine::AssetResolver {
public:
    Engine::Object* FindAsset(std::string_view reference, const Engine::TypeInfo& type) override {
        // Both the text and the exact class must fit. The same reference asked for as a texture
        // gets null, which the reader reports as not found.
        if (reference != "shared/pictures:star.png" || &type != &Engine::Sprite::StaticType()) return nullptr;
        return sprite.get();
    }
    // Declared before the sprite, whose initialiser takes the texture's address; members are
    // constructed in this order and destroyed in reverse.
    Engine::Texture texture{2, 2};
    std::unique_ptr<Engine::Sprite> sprite =
        Engine::Sprite::Create(&texture, Engine::Rect(0, 0, 2, 2), {0.5f, 0.5f});
};

// The linter reads every repository of every bundle like this, so a broken
// entry is reported there rather than met by the game.
TEST_F(AssetRepoSOTest, ABrokenReferenceInARepositoryFailsItsReadNamingTheEntry) {
    OnePicture pictures;
    // Entry "0" resolves each time, so a failure can come only from the object pasted into entry
    // "1".
    auto read = [&](const std::string& object) {
        return Engine::DataAsset::Parse(
            R"({"format": 1, "asset": {"type": "AssetRepo_Sprite_SO", "fields": {"_assets": [
                {"Id": "0", "Object": {"asset": "shared/pictures:star.png"}}, {"Id": "1", "Object": )" +
                object + "}]}}}",
            "moons.asset", &pictures);
    };
    // A null object is allowed. This read shows that the surrounding JSON and the resolver work,
    // so the errors below are due to the broken entry.
    auto sound = read("null");
    auto* repo = dynamic_cast<AssetRepo_Sprite_SO*>(sound.get());
    ASSERT_NE(repo, nullptr);
    EXPECT_EQ(repo->GetAssetById<Engine::Sprite>(0), pictures.sprite.get());
    // Three different causes: a well-formed reference that the resolver does not know, a node
    // reference, which has no meaning outside a scene, and a plain string where a reference object
    // belongs.
    struct Case {
        const char* object;
        const char* message;
    } cases[] = {
        {R"({"asset": "shared/pictures:missing.png"})", "asset \"shared/pictures:missing.png\" not found"},
        {R"({"ref": "Somewhere"})", "a data asset cannot refer to nodes"},
        {R"("star.png")", "expected a reference"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        try {
            read(c.object);
            // Reached only when the read did not throw. An exception of another type is not caught
            // here, and the test framework reports it as a failure.
            ADD_FAILURE() << "read without an error";
        } catch (const Engine::ContentError& error) {
            std::string text = error.what();
            // The message has to name the file as well as the cause, so that someone with many
            // repositories can find the broken one.
            EXPECT_NE(text.find("moons.asset"), std::string::npos) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
    }
}

}  // namespace
