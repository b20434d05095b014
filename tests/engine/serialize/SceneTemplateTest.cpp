/*
 * Checks how JSON text becomes a prototype node tree, how that tree is cloned into a scene, and
 * how its values are written back. Most tests parse a document, fetch a component from the
 * prototype and compare its fields, while others clone it or invoke the calls stored in it. Probe
 * is the shared subject: its described fields cover the value kinds, and its counters show which
 * hooks and methods ran. Types must be registered before a document naming them is parsed, so the
 * fixture or the test does that first. Static counters outlive a test and have to be reset.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/serialize/MethodTable.h"
#include "engine/serialize/SceneTemplate.h"

namespace {

using namespace Engine;

// Documents may give either the name or the number: SAMPLE writes "OR" in its first case and 0,
// meaning AND, in its second. Changing a name or number here changes what the JSON means.
enum class Logic { AND = 0, OR = 1 };

}  // namespace

// Stands at global scope, between two unnamed namespace blocks, where the enum is still reachable
// by its plain name. The listed names are the strings matched in JSON, so "XOR" is refused with an
// error.
ENGINE_ENUM(Logic, AND, OR)

namespace {

struct Evaluator {
    ENGINE_RECORD(Evaluator, void)
    static void DescribeFields(Fields<Evaluator>& fields) {
        fields.Add<&Evaluator::Comparer>("Comparer").Add<&Evaluator::States>("States");
    }
    std::string Comparer;
    std::vector<int> States;
};

// The field Logic hides the enum of the same name inside this struct, which is why its type and
// default are spelled with a leading "::".
struct CaseBase {
    ENGINE_RECORD(CaseBase, void)
    static void DescribeFields(Fields<CaseBase>& fields) {
        fields.Add<&CaseBase::Logic>("Logic").Add<&CaseBase::Evaluators>("Evaluators");
    }
    ::Logic Logic = ::Logic::AND;
    std::vector<Evaluator> Evaluators;
};

// Describes Targets alone. Logic and Evaluators are found through the base named in ENGINE_RECORD,
// so one JSON object can set the fields of both structs.
struct ActiveCase : CaseBase {
    ENGINE_RECORD(ActiveCase, CaseBase)
    static void DescribeFields(Fields<ActiveCase>& fields) { fields.Add<&ActiveCase::Targets>("Targets"); }
    std::vector<Ref<Node>> Targets;
};

class Probe : public Component {
    ENGINE_TYPE(Probe, Component)
public:
    // The strings are the keys used in documents and in error paths. A key that is not listed,
    // such as "_speed", makes the parse fail, so a new field has to be added here before JSON can
    // set it.
    static void DescribeFields(Fields<Probe>& fields) {
        fields.Add<&Probe::_duration>("_duration")
            .Add<&Probe::_count>("_count")
            .Add<&Probe::_label>("_label")
            .Add<&Probe::_tint>("_tint")
            .Add<&Probe::_offset>("_offset")
            .Add<&Probe::_flag>("_flag")
            .Add<&Probe::_cases>("_cases")
            .Add<&Probe::_target>("_target")
            .Add<&Probe::_peer>("_peer")
            .Add<&Probe::_onDone>("_onDone");
    }
    // Makes these methods callable by name from a ContentCall. Between them they take zero, one
    // and two parameters, which the argument tests rely on.
    static void DescribeMethods(Methods<Probe>& methods) {
        methods.Add<&Probe::Bump>("Bump")
            .Add<&Probe::AddAmount>("AddAmount")
            .Add<&Probe::AddScaled>("AddScaled");
    }
    void Bump() { ++_bumps; }
    void AddAmount(int amount) { _bumps += amount; }
    // Both parameters affect the result, so a lost or swapped argument shows: 3 with true adds 6,
    // 3 with false adds 3.
    void AddScaled(int amount, bool twice) { _bumps += twice ? 2 * amount : amount; }

    float _duration = 1;
    int _count = 0;
    std::string _label;
    Color _tint;
    Vector2 _offset;
    bool _flag = false;
    std::vector<ActiveCase> _cases;
    Ref<Node> _target;
    Ref<Probe> _peer;
    ContentEvent _onDone;
    // Not described as a field, so documents cannot set it. It starts at 0 on a new Probe and
    // tells how often, and with what amounts, the methods ran.
    int _bumps = 0;
    std::vector<std::string>* _journal = nullptr;

protected:
    void Awake() override { awakeCount++; }

public:
    // Shared by all Probe instances, because the tests need the total over a whole tree rather
    // than a count per component.
    static inline int awakeCount = 0;
};

class SceneTemplateTest : public ::testing::Test {
protected:
    // Runs before each test of this fixture and of those derived from it, so Probe is registered
    // repeatedly in one process. Zeroing the static count keeps wakes from an earlier test out of
    // the next one's total.
    void SetUp() override {
        RegisterComponent<Probe>();
        Time::Reset();
        Probe::awakeCount = 0;
    }
    // GoogleTest builds a new fixture object per test, so nodes created here do not carry over to
    // another test.
    Scene scene;
};

// Reference paths start below the root: "Panel/Star" is a grandchild, "." the root itself and
// "Panel:Probe" a component on Panel. The root's component mentions Panel and Star before the text
// defines them, so references can be resolved only once those nodes exist. The second case has an
// empty Targets list, which the instantiation test fills.
const char* const SAMPLE = R"({
  "format": 1,
  "root": {
    "name": "World",
    "components": [
      { "type": "Probe", "fields": {
          "_duration": 2.5, "_count": 3, "_label": "¡Hola!", "_tint": "#FF000080", "_offset": [1, 2],
          "_flag": true, "_target": { "ref": "Panel/Star" }, "_peer": { "ref": "Panel:Probe" },
          "_cases": [
            { "Logic": "OR", "Evaluators": [ { "Comparer": "Equal", "States": [1, 2] } ],
              "Targets": [ { "ref": "Panel" }, { "ref": "." } ] },
            { "Logic": 0, "Targets": [] } ],
          "_onDone": { "calls": [ { "target": { "ref": "Panel:Probe" }, "method": "AddAmount", "argument": 5 } ] } } } ],
    "children": [
      { "name": "Panel", "active": false, "position": [0, 1, 0],
        "components": [ { "type": "Probe", "enabled": false } ],
        "children": [ { "name": "Star", "rotation": [0, 0, 90], "scale": [2, 2, 1] } ] } ]
  }
})";

TEST_F(SceneTemplateTest, ReadsEveryValueKindAndResolvesReferencesInsideTheTree) {
    // The template owns the prototype tree, so root and the pointers taken from it below are
    // usable only while world lives.
    auto world = SceneTemplate::Parse(SAMPLE, "world.json");
    const Node& root = world->Prototype();
    auto* probe = root.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->_duration, 2.5f);
    EXPECT_EQ(probe->_count, 3);
    EXPECT_EQ(probe->_label, "¡Hola!");
    EXPECT_FLOAT_EQ(probe->_tint.r, 1.0f);
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502. The red FF gives
    // exactly 1.
    EXPECT_NEAR(probe->_tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(probe->_offset, Vector2(1, 2));
    EXPECT_TRUE(probe->_flag);
    // ASSERT rather than EXPECT, because the next lines index into the vector and must not run if
    // it is shorter.
    ASSERT_EQ(probe->_cases.size(), 2u);
    EXPECT_EQ(probe->_cases[0].Logic, Logic::OR);
    EXPECT_EQ(probe->_cases[0].Evaluators[0].States, (std::vector<int>{1, 2}));
    const Node* panel = root.FindChild("Panel");
    // Compares addresses, not names: a resolved reference has to be the very node in this tree.
    EXPECT_EQ(probe->_cases[0].Targets[0].Get(), panel);
    EXPECT_EQ(probe->_cases[0].Targets[1].Get(), &root);
    EXPECT_EQ(probe->_target.Get(), root.Find("Panel/Star"));
    EXPECT_EQ(probe->_peer.Get(), panel->GetComponent<Probe>());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(panel->GetComponent<Probe>()->Enabled());
    EXPECT_FLOAT_EQ(root.Find("Panel/Star")->LocalEulerAngles().z, 90);
    // SetUp zeroed the count, so 0 means that neither of the two Probes in SAMPLE was woken by
    // parsing.
    EXPECT_EQ(Probe::awakeCount, 0) << "a prototype is never woken";
}

TEST_F(SceneTemplateTest, InstantiateRemapsInternalReferencesKeepsExternalOnesAndWakesAtOnce) {
    auto world = SceneTemplate::Parse(SAMPLE, "world.json");
    Node* outside = scene.CreateNode("Outside");
    // Adds a target that lives outside the prototype. The second case starts with no targets, so
    // this one lands at index 0, where the copy is checked below.
    world->Prototype().GetComponent<Probe>()->_cases[1].Targets.push_back(outside);

    Node* copy = Instantiate(*world, nullptr, &scene);
    auto* probe = copy->GetComponent<Probe>();
    // The copy holds two Probes, one on the active root and one on the inactive Panel, so a count
    // of 1 shows that waking follows the active state and has already happened when Instantiate
    // returns.
    EXPECT_EQ(Probe::awakeCount, 1) << "the active root wakes now; the inactive panel does not";
    Node* panel = copy->FindChild("Panel");
    EXPECT_EQ(probe->_target.Get(), copy->Find("Panel/Star"));
    EXPECT_EQ(probe->_peer.Get(), panel->GetComponent<Probe>());
    EXPECT_EQ(probe->_cases[0].Targets[1].Get(), copy);
    EXPECT_EQ(probe->_cases[1].Targets[0].Get(), outside);

    // The call was authored against "Panel:Probe" with argument 5. In the copy its target must
    // have been remapped too, so the copy's panel goes from 0 to 5 and the prototype's stays at 0.
    // The target being inactive and disabled does not stop the call.
    probe->_onDone.Invoke();
    EXPECT_EQ(panel->GetComponent<Probe>()->_bumps, 5) << "the authored call reaches the copy";
    EXPECT_EQ(world->Prototype().FindChild("Panel")->GetComponent<Probe>()->_bumps, 0);

    // A live node is cloned the same way, its own state included.
    probe->_count = 42;
    Node* second = Instantiate(*copy, outside);
    EXPECT_EQ(second->Parent(), outside);
    EXPECT_EQ(second->GetComponent<Probe>()->_count, 42);
    // Looks for Star below the second copy: a reference left pointing into the first copy would
    // fail here.
    EXPECT_EQ(second->GetComponent<Probe>()->_target.Get(), second->Find("Panel/Star"));
}

// Clones its own node while that node is being destroyed (once), when the
// components before it are already gone but still listed.
class CloneOnDestroy : public Component {
    ENGINE_TYPE(CloneOnDestroy, Component)
public:
    // Static because the component that makes the clone is itself being destroyed, so the test
    // could not read the result from a member.
    static inline Node* clone = nullptr;
    static inline bool armed = false;

protected:
    void OnDestroy() override {
        if (!armed) return;
        // Cleared before cloning, since the clone carries a CloneOnDestroy of its own. Left set,
        // the clone's later destruction would start yet another clone.
        armed = false;
        clone = Instantiate(*GetNode(), nullptr, GetScene());
    }
};

TEST_F(SceneTemplateTest, CloningANodeMidDestructionPairsOnlyItsLiveComponents) {
    RegisterComponent<CloneOnDestroy>();
    Node* node = scene.CreateNode("Dying");
    // The order of the three components matters: this Probe is gone when CloneOnDestroy runs,
    // while the one added after it is still alive. The counts 1 and 2 tell the two Probes apart in
    // the clone.
    node->AddComponent<Probe>()->_count = 1;
    node->AddComponent<CloneOnDestroy>();
    auto* last = node->AddComponent<Probe>();
    last->_count = 2;
    // Points the Probe at itself, so the clone is right only if its own Probe takes the place of
    // the original in the reference.
    last->_peer = last;
    CloneOnDestroy::armed = true;
    CloneOnDestroy::clone = nullptr;
    // Destroys the node before returning, so OnDestroy has already stored the clone when the next
    // line reads it.
    scene.DestroyImmediate(node);

    Node* clone = CloneOnDestroy::clone;
    ASSERT_NE(clone, nullptr);
    // Three components less the destroyed Probe leaves CloneOnDestroy at index 0 and the surviving
    // Probe at index 1, which the cast below depends on.
    ASSERT_EQ(clone->Components().size(), 2u) << "the destroyed first probe is not copied";
    auto* copiedLast = Cast<Probe>(clone->Components()[1].get());
    ASSERT_NE(copiedLast, nullptr);
    EXPECT_EQ(copiedLast->_count, 2);
    EXPECT_EQ(copiedLast->_peer.Get(), copiedLast) << "a reference inside the copy points into the copy";
}

// The name becomes part of the GoogleTest test name, so it must be unique within the list and made
// of letters, digits or underscores.
struct BadCase {
    const char* name;
    const char* document;
    const char* message;  // expected to appear in the error
};

// Inherits the fixture so that Probe is registered. Otherwise the cases about its fields would
// stop at an unknown component type.
class BadContentTest : public SceneTemplateTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadContentTest, FailsWithAnErrorNamingFileNodeAndField) {
    const BadCase& bad = GetParam();
    try {
        SceneTemplate::Parse(bad.document, "bad.json");
        // Reached only when Parse does not throw. FAIL records the failure and returns from the
        // test, so the handler below is not involved.
        FAIL() << "expected an error";
    } catch (const ContentError& error) {
        // Searches for a substring, so a case may give just the telling part of a message. The
        // full text is printed when the search fails.
        EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("bad.json"), std::string::npos) << error.what();
    }
}

// Error paths name nodes from the root's own name, as in "R/C", while references start below the
// root. Field paths carry indexes down to the faulty element: in "States":[1,"x"] the string is at
// States[1]. Component numbers count from zero, so "Probe#1" asks for a second Probe where the
// root has one. The asset case passes no resolver and defines no assets, so "x" cannot be found.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContentTest,
    ::testing::Values(
        BadCase{"Malformed", R"({"format": 1, "root": {)", "malformed JSON"},
        BadCase{"Format", R"({"format": 2, "root": {}})", "\"format\" must be 1"},
        BadCase{"UnknownComponent", R"({"format":1,"root":{"name":"R","children":[{"name":"C",
            "components":[{"type":"Nope"}]}]}})",
                "node \"R/C\": field components[0]: unknown component type \"Nope\""},
        BadCase{"UnknownField",
                R"({"format":1,"root":{"components":[{"type":"Probe","fields":{"_speed":1}}]}})",
                "field components[0]._speed: unknown field of Probe"},
        BadCase{"WrongKind",
                R"({"format":1,"root":{"components":[{"type":"Probe","fields":{"_count":"many"}}]}})",
                "field components[0]._count: expected an integer"},
        BadCase{"NestedWrongKind", R"({"format":1,"root":{"components":[{"type":"Probe","fields":{
            "_cases":[{"Evaluators":[{"States":[1,"x"]}]}]}}]}})",
                "_cases[0].Evaluators[0].States[1]: expected an integer"},
        BadCase{"UnknownEnum", R"({"format":1,"root":{"components":[{"type":"Probe","fields":{
            "_cases":[{"Logic":"XOR"}]}}]}})",
                "unknown Logic value \"XOR\""},
        BadCase{
            "MissingNode",
            R"({"format":1,"root":{"components":[{"type":"Probe","fields":{"_target":{"ref":"Ghost"}}}]}})",
            "reference \"Ghost\": no node \"Ghost\""},
        BadCase{"WrongRefType",
                R"({"format":1,"root":{"components":[{"type":"Probe","fields":{"_peer":{"ref":"."}}}]}})",
                "is a Node, not a Probe"},
        BadCase{
            "MissingComponent",
            R"({"format":1,"root":{"components":[{"type":"Probe","fields":{"_peer":{"ref":".:Probe#1"}}}]}})",
            "has no Probe #1"},
        BadCase{"AssetWithoutBundle",
                R"({"format":1,"root":{"components":[{"type":"Probe","fields":{"_peer":{"asset":"x"}}}]}})",
                "asset \"x\" not found"},
        BadCase{"BadColour",
                R"({"format":1,"root":{"components":[{"type":"Probe","fields":{"_tint":"#GG0000"}}]}})",
                "bad colour"},
        BadCase{"UnknownNodeKey", R"({"format":1,"root":{"colour":1}})", "unknown node key \"colour\""}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST_F(SceneTemplateTest, ContentCallsRefuseUnknownMethodsAndWrongArguments) {
    Node* node = scene.CreateNode("N");
    auto* probe = node->AddComponent<Probe>();
    // An empty Variant stands for no argument, which suits Bump. The same call object is kept and
    // invoked again after its target is destroyed.
    ContentCall call{probe, "Bump", Variant()};
    call.Invoke();
    EXPECT_EQ(probe->_bumps, 1);
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    EXPECT_THROW((ContentCall{probe, "Explode", Variant()}.Invoke()), ArgumentError);
    EXPECT_THROW((ContentCall{probe, "AddAmount", Variant("five")}.Invoke()), ArgumentError);
    EXPECT_THROW((ContentCall{probe, "Bump", Variant(3)}.Invoke()), ArgumentError);
    // From here on probe is a dangling raw pointer and must not be used. The call notices that its
    // target is gone and does nothing.
    scene.DestroyImmediate(probe);
    EXPECT_NO_THROW(call.Invoke()) << "a destroyed target is skipped";
}

struct ArgumentsCase {
    const char* name;
    const char* call;  // the authored call, its target the probe
    int bumps;         // -1: refused with ArgumentError
};

class ContentCallArgumentsTest : public SceneTemplateTest,
                                 public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(ContentCallArgumentsTest, ListsOfArgumentsReachMethodsOfSeveralParameters) {
    Node* node = scene.CreateNode("N");
    auto* probe = node->AddComponent<Probe>();
    MethodTable::Register(MethodTableOf<Probe>());
    Json json = Json::parse(GetParam().call);
    ContentCall call;
    ReadContext reading;
    // Reading stands outside the EXPECT_THROW, so even the refused cases must read without an
    // error: wrong arguments are detected when the call is invoked.
    TableOf<ContentCall>().Read(&call, json, reading);
    // The JSON in the cases has no target, so the test supplies the live Probe after reading.
    call._target = probe;
    if (GetParam().bumps < 0) {
        EXPECT_THROW(call.Invoke(), ArgumentError);
        // Rules out a call that ran with partial arguments and threw afterwards.
        EXPECT_EQ(probe->_bumps, 0) << "nothing is called";
    } else {
        call.Invoke();
        EXPECT_EQ(probe->_bumps, GetParam().bumps);
    }
}

// A single "argument" and a one-element "arguments" list both suit AddAmount, but giving both is
// refused. Kinds are matched by position, so [true,3] fails for AddScaled although one boolean and
// one integer are present. The count must match exactly: one value for two parameters, two for
// one, or one for Bump is an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentCallArgumentsTest,
    ::testing::Values(ArgumentsCase{"TwoArguments", R"({"method":"AddScaled","arguments":[3,true]})", 6},
                      ArgumentsCase{"InTheirOrder", R"({"method":"AddScaled","arguments":[3,false]})", 3},
                      ArgumentsCase{"OneInAList", R"({"method":"AddAmount","arguments":[4]})", 4},
                      ArgumentsCase{"OneAlone", R"({"method":"AddAmount","argument":5})", 5},
                      ArgumentsCase{"TooFew", R"({"method":"AddScaled","arguments":[3]})", -1},
                      ArgumentsCase{"TooMany", R"({"method":"AddAmount","arguments":[1,2]})", -1},
                      ArgumentsCase{"NoneForTwo", R"({"method":"AddScaled"})", -1},
                      ArgumentsCase{"OneAloneForTwo", R"({"method":"AddScaled","argument":1})", -1},
                      ArgumentsCase{"WrongKind", R"({"method":"AddScaled","arguments":[true,3]})", -1},
                      ArgumentsCase{"BothForms", R"({"method":"AddAmount","argument":1,"arguments":[1]})",
                                    -1},
                      ArgumentsCase{"ListForNone", R"({"method":"Bump","arguments":[1]})", -1}),
    [](const ::testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

TEST_F(SceneTemplateTest, FieldsRoundTripThroughJsonAndDriveAsNumbers) {
    auto world = SceneTemplate::Parse(SAMPLE, "world.json");
    const Node& root = world->Prototype();
    const FieldTable& table = TableOf<Probe>();
    // The root given here is the node from which written reference paths are measured, giving
    // "Panel/Star" and not "World/Panel/Star".
    WriteContext writing{&root};
    Json written = table.Write(root.GetComponent<Probe>(), writing);
    EXPECT_EQ(written["_cases"][0]["Logic"], "OR");
    EXPECT_EQ(written["_target"]["ref"], "Panel/Star");
    EXPECT_EQ(written["_peer"]["ref"], "Panel:Probe");

    // Belongs to no node or scene: the field table needs just the object's address.
    Probe fresh;
    float value = 0;
    // A dotted path reaches a single component of a vector, so y can be driven without touching x.
    EXPECT_TRUE(table.SetFloat(&fresh, "_offset.y", 7.5f));
    EXPECT_TRUE(table.GetFloat(&fresh, "_offset.y", value));
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_TRUE(table.SetFloat(&fresh, "_count", 2.6f));
    // Integers are rounded to the nearest value: 2.6 becomes 3, where truncation would give 2.
    EXPECT_EQ(fresh._count, 3);
    // A field that is not numeric and a name that does not exist are both reported by returning
    // false, not by throwing.
    EXPECT_FALSE(table.SetFloat(&fresh, "_label", 1));
    EXPECT_FALSE(table.SetFloat(&fresh, "_nothing", 1));
}

}  // namespace

namespace {

using namespace Engine;

class Palette : public DataAsset {
    ENGINE_TYPE(Palette, DataAsset)
public:
    static void DescribeFields(Fields<Palette>& fields) { fields.Add<&Palette::_colors>("_colors"); }
    std::vector<Color> _colors;
};

class Painter : public Component {
    ENGINE_TYPE(Painter, Component)
public:
    static void DescribeFields(Fields<Painter>& fields) { fields.Add<&Painter::_palette>("_palette"); }
    Ref<Palette> _palette;
};

TEST(SceneTemplateAssetsTest, ATemplateMayDefineItsOwnDataAssetsAndDataAssetFilesReadAlone) {
    RegisterSerializable<Palette>();
    RegisterComponent<Painter>();
    // The asset's key, "warm", is what the component refers to and also becomes the asset's name.
    // The two colours use different notations, a hex string and a list of three numbers.
    auto sceneTemplate = SceneTemplate::Parse(R"({"format": 1,
        "assets": { "warm": { "type": "Palette", "fields": { "_colors": ["#FF0000", [1, 0.5, 0]] } } },
        "root": { "components": [ { "type": "Painter", "fields": { "_palette": { "asset": "warm" } } } ] } })",
                                              "painter.json");
    Palette* palette = sceneTemplate->Prototype().GetComponent<Painter>()->_palette.Get();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->Name(), "warm");
    EXPECT_EQ(palette->_colors.size(), 2u);
    // No "assets" block defines "cold" and no resolver is passed, so the reference has nowhere to
    // be found.
    EXPECT_THROW(SceneTemplate::Parse(R"({"format": 1, "root": {"components": [{"type": "Painter",
        "fields": {"_palette": {"asset": "cold"}}}]}})",
                                      "painter.json"),
                 ContentError);

    auto standalone = DataAsset::Parse(
        R"({"format": 1, "asset": {"type": "Palette", "fields": {"_colors": []}}})", "palette.json");
    EXPECT_EQ(&standalone->GetType(), &Palette::StaticType());
    // Painter is registered, but as a component: a data asset file must name a type derived from
    // DataAsset.
    EXPECT_THROW(DataAsset::Parse(R"({"format": 1, "asset": {"type": "Painter"}})", "x.json"), ContentError);
}

}  // namespace

namespace {

// Fields reached only through a getter and a setter, as components expose
// values they must react to.
class Guarded : public Component {
    ENGINE_TYPE(Guarded, Component)
public:
    // A property is described by a getter and setter pair under a key of its own, here "target"
    // and "case", next to a plain field such as _count.
    static void DescribeFields(Fields<Guarded>& fields) {
        fields.Add<&Guarded::Target, &Guarded::SetTarget>("target")
            .Add<&Guarded::Case, &Guarded::SetCase>("case")
            .Add<&Guarded::_count>("_count");
    }
    // Returns a copy, so changing the returned reference would leave the component untouched. A
    // resolved reference has to come back through SetTarget.
    Ref<Node> Target() const { return _target; }
    void SetTarget(Ref<Node> target) {
        _target = target;
        ++setterCalls;
    }
    // Also a copy, this time with references nested inside its Targets list. The whole ActiveCase
    // must be handed to SetCase once they are resolved.
    ActiveCase Case() const { return _case; }
    void SetCase(ActiveCase value) { _case = std::move(value); }

    Ref<Node> _target;
    ActiveCase _case;
    int _count = 0;
    int setterCalls = 0;
};

}  // namespace

TEST_F(SceneTemplateTest, PropertyFieldsGetTheirTreeReferencesThroughTheSetter) {
    RegisterComponent<Guarded>();
    // The null between two references checks that an empty entry keeps its place, leaving three
    // targets with the root still at index 2.
    auto world = SceneTemplate::Parse(R"({ "format": 1, "root": { "name": "World",
        "components": [ { "type": "Guarded", "fields": {
            "target": { "ref": "Panel/Star" }, "_count": 2,
            "case": { "Logic": "OR", "Targets": [ { "ref": "Panel" }, null, { "ref": "." } ] } } } ],
        "children": [ { "name": "Panel", "children": [ { "name": "Star" } ] } ] } })",
                                      "guarded.json");
    const Node& root = world->Prototype();
    const auto* guarded = root.GetComponent<Guarded>();
    ASSERT_NE(guarded, nullptr);
    EXPECT_EQ(guarded->_target.Get(), root.Find("Panel/Star"));
    EXPECT_EQ(guarded->_count, 2);
    ASSERT_EQ(guarded->_case.Targets.size(), 3u);
    EXPECT_EQ(guarded->_case.Targets[0].Get(), root.Find("Panel"));
    EXPECT_EQ(guarded->_case.Targets[1].Get(), nullptr);
    EXPECT_EQ(guarded->_case.Targets[2].Get(), &root);
    EXPECT_EQ(guarded->_case.Logic, Logic::OR);

    // A wrong reference inside a property still fails naming node and field.
    try {
        SceneTemplate::Parse(R"({ "format": 1, "root": { "name": "World",
            "components": [ { "type": "Guarded", "fields": { "target": { "ref": "Nowhere" } } } ] } })",
                             "bad.json");
        FAIL() << "a reference to no node was accepted";
    } catch (const ContentError& error) {
        // The expected text runs from the file name through the node to the field, so a reference
        // resolved late must still remember where it was written.
        EXPECT_NE(std::string(error.what()).find("bad.json: node \"World\": field components[0].target"),
                  std::string::npos)
            << error.what();
    }
}
