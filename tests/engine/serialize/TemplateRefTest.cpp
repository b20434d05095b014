/*
 * Exercises TemplateRef, a field that can name either a template asset or a node of its own tree,
 * and the hook that runs after a read. The fixture's Read splices a JSON value into a small
 * document and parses it with OneTemplate as the asset resolver. Tests then inspect the
 * prototype's Maker, instantiate the tree or write the reference back. Maker and Tally record what
 * their hooks saw, so the order of reading and waking can be checked afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/serialize/IAfterRead.h"
#include "engine/serialize/MethodTable.h"
#include "engine/serialize/TemplateRef.h"

namespace {

using namespace Engine;

// Hands out one template asset, and only when a template is asked for.
class OneTemplate : public AssetResolver {
public:
    // Runs while the fixture is constructed, before SetUp registers types. That works because the
    // Card document has no components.
    OneTemplate()
        : card(SceneTemplate::Parse(
              R"({"format": 1, "root": {"name": "Card", "children": [{"name": "Face"}]}})", "Card.prefab")) {}
    // Notes the requested type even when nothing matches, so a test can check what the reader
    // asked for. The returned pointer is not owned by the caller: card keeps the template alive.
    Object* FindAsset(std::string_view reference, const TypeInfo& type) override {
        asked = &type;
        return reference == "Card.prefab" && &type == &SceneTemplate::StaticType() ? card.get() : nullptr;
    }
    std::unique_ptr<SceneTemplate> card;
    const TypeInfo* asked = nullptr;
};

class Maker : public Component, public IAfterRead {
    ENGINE_TYPE(Maker, Component, IAfterRead)
public:
    static void DescribeFields(Fields<Maker>& fields) { fields.Add<&Maker::_prefab>("_prefab"); }
    // Captures the state at the moment of the call. Awake sets its flag later in the expected
    // order, so readBeforeAwake would be false if the hook came second.
    void OnAfterRead() override {
        ++afterRead;
        readBeforeAwake = !awake;
        sawPrefab = static_cast<bool>(_prefab);
    }
    TemplateRef _prefab;
    int afterRead = 0;
    bool readBeforeAwake = false;
    bool sawPrefab = false;
    bool awake = false;

protected:
    void Awake() override { awake = true; }
};

// A data asset that counts its entries once they are read.
class Tally : public DataAsset, public IAfterRead {
    ENGINE_TYPE(Tally, DataAsset, IAfterRead)
public:
    static void DescribeFields(Fields<Tally>& fields) { fields.Add<&Tally::_entries>("_entries"); }
    void OnAfterRead() override { counted = static_cast<int>(_entries.size()); }
    std::vector<std::string> _entries;
    // The start value -1 separates "never read" from "read with no entries", which gives 0.
    int counted = -1;
};

class TemplateRefTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterComponent<Maker>();
        RegisterSerializable<Tally>();
    }
    // The argument is raw JSON, not a plain name: a string value must bring its own quotes, and
    // null is passed as the bare word.
    std::unique_ptr<SceneTemplate> Read(const std::string& prefab) {
        return SceneTemplate::Parse(R"({"format": 1, "root": {"name": "Root", "components": [
            {"type": "Maker", "fields": {"_prefab": )" +
                                        prefab + R"(}}], "children": [{"name": "Local", "active": false,
            "children": [{"name": "Inner"}]}]}})",
                                    "root.json", &assets);
    }
    OneTemplate assets;
    Scene scene;
};

struct NamedCase {
    const char* json;
    const char* copiedRoot;  // the name of what Instantiate copies; null: nothing
    bool isAsset;
};

TEST_F(TemplateRefTest, AnAssetOrANodeOfTheTreeInstantiatesAndNullNamesNothing) {
    const NamedCase cases[] = {
        {R"({"asset": "Card.prefab"})", "Card", true},
        {R"({"ref": "Local"})", "Local", false},
        {"null", nullptr, false},
    };
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(c.json);
        auto root = Read(c.json);
        Node* live = Instantiate(*root, nullptr, &scene);
        auto* maker = live->GetComponent<Maker>();
        ASSERT_NE(maker, nullptr);
        EXPECT_EQ(maker->_prefab.Template() != nullptr, c.isAsset);
        // Nothing to copy gives a null node and no error, which the first branch below expects for
        // the null case.
        Node* copy = Instantiate(maker->_prefab, live);
        if (!c.copiedRoot) {
            EXPECT_EQ(copy, nullptr);
            EXPECT_FALSE(maker->_prefab);
            continue;
        }
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Name(), c.copiedRoot);
        EXPECT_EQ(copy->Parent(), live);
        // Card has the one child Face and Local the one child Inner, so the same count serves both
        // cases and shows that children are copied.
        EXPECT_EQ(copy->ChildCount(), 1u);
        if (!c.isAsset) {
            // The reference was remapped when the tree was cloned, so it names the live tree's
            // Local and not the prototype's.
            EXPECT_EQ(maker->_prefab.GetNode(), live->FindChild("Local")) << "a clone names its own node";
        } else {
            EXPECT_EQ(maker->_prefab.Template(), assets.card.get()) << "an asset is shared, not copied";
        }
    }
}

TEST_F(TemplateRefTest, AReferenceToSomethingElseFailsTheRead) {
    // In order: an asset the resolver does not have, a path to no node, a bare string instead of
    // an object, and a component where a node is needed.
    const char* const bad[] = {R"({"asset": "Missing.prefab"})", R"({"ref": "Nowhere"})", R"("Card.prefab")",
                               R"({"ref": ".:Maker"})"};
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        EXPECT_THROW(Read(json), ContentError);
    }
    // Uses the same document with a valid value, which shows that the failures above come from the
    // values and not from the surrounding text.
    EXPECT_NO_THROW(Read(R"({"asset": "Card.prefab"})"));
    EXPECT_EQ(assets.asked, &SceneTemplate::StaticType()) << "an asset is asked for as a template";
}

TEST_F(TemplateRefTest, EqualWhenNamingTheSameObjectAndWrittenBackAsRead) {
    auto root = Read(R"({"ref": "Local"})");
    Node* local = root->Prototype().FindChild("Local");
    EXPECT_EQ(TemplateRef(local), TemplateRef(local));
    EXPECT_FALSE(TemplateRef(local) == TemplateRef(assets.card.get()));
    EXPECT_EQ(TemplateRef(), TemplateRef(nullptr));
    // FromObject accepts other kinds of object but yields an empty reference for them, here for a
    // component.
    EXPECT_FALSE(TemplateRef::FromObject(root->Prototype().GetComponent<Maker>())) << "not a template";

    Json written;
    WriteContext context;
    context.root = &root->Prototype();
    ValueOps<TemplateRef>::Get().write(&root->Prototype().GetComponent<Maker>()->_prefab, written, context);
    // The nested braces build a JSON object with one key, because the inner pair starts with a
    // string.
    EXPECT_EQ(written, Json({{"ref", "Local"}}));
    TemplateRef asset(assets.card.get());
    // Reuses the Json that already holds the "ref" form. The comparison below also proves that
    // writing replaces the old value and does not add to it.
    ValueOps<TemplateRef>::Get().write(&asset, written, context);
    EXPECT_EQ(written, Json({{"asset", "Card.prefab"}}));
}

TEST_F(TemplateRefTest, TheAfterReadHookRunsOnceForTheReadAndOnceForEachCopyBeforeAwake) {
    auto root = Read(R"({"asset": "Card.prefab"})");
    auto* prototype = root->Prototype().GetComponent<Maker>();
    EXPECT_EQ(prototype->afterRead, 1);
    EXPECT_TRUE(prototype->sawPrefab) << "asset references are in place by then";
    Node* live = Instantiate(*root, nullptr, &scene);
    auto* copy = live->GetComponent<Maker>();
    // afterRead is not a described field. Had the copy inherited the prototype's 1, its own hook
    // would have made it 2.
    EXPECT_EQ(copy->afterRead, 1);
    EXPECT_TRUE(copy->readBeforeAwake);
    EXPECT_TRUE(copy->awake);
    EXPECT_TRUE(copy->sawPrefab);
    EXPECT_EQ(prototype->afterRead, 1) << "copying does not read the original again";
}

TEST_F(TemplateRefTest, ADataAssetIsToldOnceItsFieldsAreRead) {
    struct Case {
        const char* fields;
        // An asset with no "_entries" key still gets its hook call, so the expected count is 0 and
        // not the initial -1.
        int counted;
    } cases[] = {{R"({"_entries": ["a", "b", "c"]})", 3}, {"{}", 0}};
    for (const Case& c : cases) {
        auto read = DataAsset::Parse(
            std::string(R"({"format": 1, "asset": {"type": "Tally", "fields": )") + c.fields + "}}",
            "tally.asset");
        auto* tally = dynamic_cast<Tally*>(read.get());
        ASSERT_NE(tally, nullptr);
        EXPECT_EQ(tally->counted, c.counted) << c.fields;
    }
    EXPECT_EQ(Tally().counted, -1) << "made in code, nothing was read";
}

}  // namespace
