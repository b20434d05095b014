/*
 * Runs CheckObserverNames over small scene templates and compares its report with the exact lines
 * expected. Each case supplies just the watcher's fields as JSON; Template wraps them in a scene
 * that also holds the components to observe, SceneTemplate::Parse loads it, and the checker
 * reports observers whose component does not publish the name they carry. The component types are
 * registered once for the suite, before a template names them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/serialize/FieldTable.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/Observer.h"
#include "framework/mvvm/ObserverCheck.h"

namespace {

using namespace Framework::Mvvm;

class CheckedCounter : public ObservableBehaviour {
    ENGINE_TYPE(CheckedCounter, ObservableBehaviour)
public:
    // Publishes in the constructor, so the names exist as soon as an instance does. These two are
    // all the counter adds itself, which makes "_size", "_Count", "_start" and "_stop" in the
    // cases below misses.
    CheckedCounter() {
        AddObservable("_count", _count, 0);
        AddObservable("_reset", _reset);
    }
    std::shared_ptr<Observable<int>> _count;
    std::shared_ptr<ObservableAction<int>> _reset;
};

// Not an ObservableBehaviour, so an observer aimed at it draws the "publishes no observables" line
// instead of the one for an unknown name.
class CheckedPlain : public Engine::Component {
    ENGINE_TYPE(CheckedPlain, Engine::Component)
};

// A record of the kind binders keep in lists: a condition and what it runs.
struct CheckedCase {
    ENGINE_RECORD(CheckedCase, void)
    static void DescribeFields(Engine::Fields<CheckedCase>& fields) {
        // These strings serve twice: as the JSON keys in the cases and as path parts in the
        // expected lines, as in _cases[1]._then._action. Renaming one means changing both.
        fields.Add<&CheckedCase::_when>("_when");
        fields.Add<&CheckedCase::_state>("_state");
        fields.Add<&CheckedCase::_then>("_then");
    }
    Observer _when;
    int _state = 0;
    ActionObserver _then;
};

// Holds observers every way a component can: directly, in lists, in a map,
// in records (by value, listed, shared).
class CheckedWatcher : public Engine::Component {
    ENGINE_TYPE(CheckedWatcher, Engine::Component)
public:
    // Each way of holding an observer has its own path form in the report: a plain name for a
    // direct field, [1] for a list entry, ["b"] for a map entry. A shared record adds no mark of
    // its own, so its path reads _fallback._when.
    static void DescribeFields(Engine::Fields<CheckedWatcher>& fields) {
        fields.Add<&CheckedWatcher::_observer>("_observer");
        fields.Add<&CheckedWatcher::_onClick>("_onClick");
        fields.Add<&CheckedWatcher::_observers>("_observers");
        fields.Add<&CheckedWatcher::_cases>("_cases");
        fields.Add<&CheckedWatcher::_named>("_named");
        fields.Add<&CheckedWatcher::_fallback>("_fallback");
    }
    Observer _observer;
    ActionObserver _onClick;
    std::vector<Observer> _observers;
    std::vector<CheckedCase> _cases;
    std::map<std::string, Observer> _named;
    // May be null, as in the "no shared record" case, and then there is nothing to report.
    std::shared_ptr<CheckedCase> _fallback;
};

// Puts the publishers on the root, where the ".:CheckedCounter" references of the cases find them,
// and the watcher on a child. The watcher is that child's sole component, so the expected lines
// name node "Root/Child" and start the field path with components[0].
std::string Template(const std::string& watcherFields) {
    // The argument is spliced in as raw JSON, so it must be a complete object. With {} the text
    // ends in "fields": {}}]}]}}, where the tail closes the component, its list, the child, the
    // children list, the root and the document.
    return R"({"format": 1, "root": {"name": "Root", "components": [{"type": "CheckedCounter"}, {"type": "CheckedPlain"}],
        "children": [{"name": "Child", "components": [{"type": "CheckedWatcher", "fields": )" +
           watcherFields + "}]}]}}";
}

class ObserverCheckTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so each type is registered before Parse meets
    // its name in a template.
    static void SetUpTestSuite() {
        Engine::RegisterSerializable<CheckedCounter>();
        Engine::RegisterSerializable<CheckedPlain>();
        Engine::RegisterSerializable<CheckedWatcher>();
    }
    // Returns the report for one set of watcher fields. The name "t.prefab" is handed to the
    // checker as well as to Parse, and it opens each expected line.
    static std::vector<std::string> Check(const std::string& watcherFields) {
        auto loaded = Engine::SceneTemplate::Parse(Template(watcherFields), "t.prefab");
        return CheckObserverNames(*loaded, "t.prefab");
    }
};

// An observer without a component is not reported, whatever its name: "_gone" and "_unresolved"
// both pass. Names are compared with case, so "_Count" is a miss. An ActionObserver contributes
// two observers, and the expected order is _action before _objectToSend.
TEST_F(ObserverCheckTest, EachObserverNamingWhatItsComponentDoesNotPublishIsOneLine) {
    // Each entry holds a label, the watcher's JSON and the lines expected, where an empty list
    // means no complaint. In "records in a list", entry 0 names the published "_count" and is
    // silent, entry 1 asks the counter for "_stop", and entry 2 asks CheckedPlain for "_count";
    // that gives two lines, in list order. The _when left out of entry 1 stays empty and adds
    // none.
    const std::vector<std::tuple<const char*, std::string, std::vector<std::string>>> cases = {
        {"published names",
         R"({"_observer": {"_component": {"ref": ".:CheckedCounter"}, "_observableName": "_count"},
            "_onClick": {"_action": {"_component": {"ref": ".:CheckedCounter"}, "_observableName": "_reset"}}})",
         {}},
        {"empty observers", R"({})", {}},
        {"no component", R"({"_observer": {"_observableName": "_gone"}})", {}},
        {"unpublished value",
         R"({"_observer": {"_component": {"ref": ".:CheckedCounter"}, "_observableName": "_size"}})",
         {"t.prefab: node \"Root/Child\": field components[0]._observer: CheckedCounter does not publish "
          "\"_size\""}},
        {"case differs",
         R"({"_observer": {"_component": {"ref": ".:CheckedCounter"}, "_observableName": "_Count"}})",
         {"t.prefab: node \"Root/Child\": field components[0]._observer: CheckedCounter does not publish "
          "\"_Count\""}},
        {"component publishes nothing",
         R"({"_observer": {"_component": {"ref": ".:CheckedPlain"}, "_observableName": "_count"}})",
         {"t.prefab: node \"Root/Child\": field components[0]._observer: CheckedPlain publishes no "
          "observables "
          "(\"_count\")"}},
        {"unpublished command and parameter",
         R"({"_onClick": {"_action": {"_component": {"ref": ".:CheckedCounter"}, "_observableName": "_start"},
            "_objectToSend": {"_component": {"ref": ".:CheckedCounter"}, "_observableName": "_value"}}})",
         {"t.prefab: node \"Root/Child\": field components[0]._onClick._action: CheckedCounter does not "
          "publish "
          "\"_start\"",
          "t.prefab: node \"Root/Child\": field components[0]._onClick._objectToSend: CheckedCounter does "
          "not "
          "publish \"_value\""}},
        {"observers in a list",
         R"({"_observers": [{"_component": {"ref": ".:CheckedCounter"}, "_observableName": "_count"},
                            {"_component": {"ref": ".:CheckedCounter"}, "_observableName": "_size"}]})",
         {"t.prefab: node \"Root/Child\": field components[0]._observers[1]: CheckedCounter does not publish "
          "\"_size\""}},
        {"records in a list",
         R"({"_cases": [{"_when": {"_component": {"ref": ".:CheckedCounter"}, "_observableName": "_count"}},
                        {"_state": 2, "_then": {"_action": {"_component": {"ref": ".:CheckedCounter"},
                                                            "_observableName": "_stop"}}},
                        {"_when": {"_component": {"ref": ".:CheckedPlain"}, "_observableName": "_count"}}]})",
         {"t.prefab: node \"Root/Child\": field components[0]._cases[1]._then._action: CheckedCounter does "
          "not publish \"_stop\"",
          "t.prefab: node \"Root/Child\": field components[0]._cases[2]._when: CheckedPlain publishes no "
          "observables (\"_count\")"}},
        {"map entries",
         R"({"_named": {"a": {"_component": {"ref": ".:CheckedCounter"}, "_observableName": "_reset"},
                        "b": {"_component": {"ref": ".:CheckedCounter"}, "_observableName": "_gone"}}})",
         {"t.prefab: node \"Root/Child\": field components[0]._named[\"b\"]: CheckedCounter does not publish "
          "\"_gone\""}},
        {"shared record",
         R"({"_fallback": {"_when": {"_component": {"ref": ".:CheckedCounter"}, "_observableName": "_size"}}})",
         {"t.prefab: node \"Root/Child\": field components[0]._fallback._when: CheckedCounter does not "
          "publish \"_size\""}},
        {"no shared record", R"({"_fallback": null})", {}},
        {"published names in lists and records",
         R"({"_observers": [{"_component": {"ref": ".:CheckedCounter"}, "_observableName": "_count"}],
            "_cases": [{"_when": {"_component": {"ref": ".:CheckedCounter"}, "_observableName": "_count"},
                        "_then": {"_action": {"_component": {"ref": ".:CheckedCounter"}, "_observableName": "_reset"}}}],
            "_named": {"x": {"_observableName": "_unresolved"}}})",
         {}},
    };
    // Whole vectors are compared, so an extra line, a missing one or a changed order fails too.
    // EXPECT lets the remaining cases run, and the label tells which one failed.
    for (const auto& [label, fields, lines] : cases) EXPECT_EQ(Check(fields), lines) << label;
}

}  // namespace
