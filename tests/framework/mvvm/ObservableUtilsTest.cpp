/*
 * Exercises building observables from a runtime type descriptor, and the rule for which value
 * types accept which others. The creation tests pass a TypeInfo to CreateObservableOfType and
 * inspect the result through its untyped side (GetValueType, SetValueObject, GetValueObject),
 * casting to the typed Observable where the concrete class matters. The last test checks
 * IsAssignableFrom on its own, with a table of type pairs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/mvvm/ObservableModel.h"
#include "framework/mvvm/ObservableUtils.h"

namespace {

using namespace Framework::Mvvm;
using Engine::Variant;

enum class Weather { Sunny, Rainy };

class Sticker : public Engine::Object {
    ENGINE_TYPE(Sticker, Engine::Object)
};

class CanvasModel : public ObservableModel {
    ENGINE_TYPE(CanvasModel, ObservableModel)
};

}  // namespace

// Stands at global scope, so the unnamed namespace closes before it and reopens after; Weather is
// still found here by its plain name.
ENGINE_ENUM(Weather, Sunny, Rainy)

namespace {

TEST(ObservableUtilsTest, CreatesAnObservableOfEachValueKind) {
    const Engine::TypeInfo* kinds[] = {&Engine::TypeOf<bool>(),          &Engine::TypeOf<int32_t>(),
                                       &Engine::TypeOf<int64_t>(),       &Engine::TypeOf<float>(),
                                       &Engine::TypeOf<double>(),        &Engine::TypeOf<std::string>(),
                                       &Engine::TypeOf<Engine::Color>(), &ValueTypes::Object()};
    for (const Engine::TypeInfo* kind : kinds) {
        // The loop shares its assertions between kinds, so a failure needs the kind's name to be
        // traceable.
        SCOPED_TRACE(std::string(kind->Name()));
        auto observable = ObservableUtils::CreateObservableOfType(*kind);
        ASSERT_NE(observable, nullptr);
        // Addresses are compared: the observable must report the very descriptor it was asked for.
        EXPECT_EQ(&observable->GetValueType(), kind);
    }
    auto number = ObservableUtils::CreateObservableOfType(Engine::TypeOf<float>());
    number->SetValueObject(Variant(2.5f));
    // The cast yields a pointer only if the float descriptor produced an Observable<float>. 2.5 is
    // exact in binary, so plain equality is enough.
    EXPECT_EQ(std::dynamic_pointer_cast<Observable<float>>(number)->Value(), 2.5f);
}

TEST(ObservableUtilsTest, RegisteredTypesGetTheirOwnObservable) {
    // Must run before RegisterType, since the same call succeeds afterwards. Weather must
    // therefore still be unregistered when this test starts.
    EXPECT_THROW(ObservableUtils::CreateObservableOfType(Engine::TypeOf<Weather>()), Engine::ArgumentError);
    ObservableUtils::RegisterType<Weather>();
    auto observable = ObservableUtils::CreateObservableOfType(Engine::TypeOf<Weather>());
    EXPECT_NE(std::dynamic_pointer_cast<Observable<Weather>>(observable), nullptr);
}

TEST(ObservableUtilsTest, ObjectTypesGetAnObservableThatReportsAndChecksTheType) {
    auto observable = ObservableUtils::CreateObservableOfType(Sticker::StaticType());
    EXPECT_EQ(&observable->GetValueType(), &Sticker::StaticType());
    // Nothing has been set yet, and still the value carries the Sticker type.
    EXPECT_EQ(observable->GetValueObject().Type(), &Sticker::StaticType());

    Sticker sticker;
    observable->SetValueObject(Variant(&sticker));
    EXPECT_EQ(observable->GetValueObject().As<Engine::Ref<Sticker>>().Get(), &sticker);
    // Engine::Object is the base of Sticker, not a Sticker, so the setter refuses it by throwing.
    Engine::Object other;
    EXPECT_THROW(observable->SetValueObject(Variant(&other)), Engine::TypeError);

    auto models = ObservableUtils::CreateObservableOfType(CanvasModel::StaticType());
    EXPECT_EQ(&models->GetValueType(), &CanvasModel::StaticType());
    // Models held by shared_ptr follow the same rule: a plain ObservableModel is refused where a
    // CanvasModel is declared, though the reverse would be assignable.
    EXPECT_THROW(models->SetValueObject(Variant(std::make_shared<ObservableModel>())), Engine::TypeError);
    auto canvas = std::make_shared<CanvasModel>();
    models->SetValueObject(Variant(canvas));
    EXPECT_EQ(models->GetValueObject().As<std::shared_ptr<CanvasModel>>(), canvas);
}

TEST(ObservableUtilsTest, ATypeNoObservableCanHoldIsAnError) {
    struct Unknown {};
    EXPECT_THROW(ObservableUtils::CreateObservableOfType(Engine::TypeOf<Unknown>()), Engine::ArgumentError);
}

TEST(ValueTypesTest, AssignabilityAcceptsSelfBasesInterfacesAndTheUniversalTypes) {
    struct Case {
        const Engine::TypeInfo& declared;
        const Engine::TypeInfo& other;
        bool accepts;
    };
    // Read each row as "declared accepts other". Direction matters: ObservableModel accepts
    // CanvasModel, but not the other way round. Numbers do not widen, so float refuses int. Object
    // accepts even an int, while Enum accepts Weather and refuses int.
    const Case cases[] = {
        {Engine::TypeOf<int>(), Engine::TypeOf<int>(), true},
        {Engine::TypeOf<float>(), Engine::TypeOf<int>(), false},
        {ObservableModel::StaticType(), CanvasModel::StaticType(), true},
        {CanvasModel::StaticType(), ObservableModel::StaticType(), false},
        {IObservableModel::StaticType(), CanvasModel::StaticType(), true},
        {ValueTypes::Object(), Engine::TypeOf<int>(), true},
        {ValueTypes::Enum(), Engine::TypeOf<Weather>(), true},
        {ValueTypes::Enum(), Engine::TypeOf<int>(), false},
        {Engine::TypeOf<Weather>(), ValueTypes::Enum(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.declared.Name()) + " <- " + std::string(c.other.Name()));
        EXPECT_EQ(ValueTypes::IsAssignableFrom(c.declared, c.other), c.accepts);
    }
}

}  // namespace
