/*
 * Exercises run-time type descriptors, object handles and the Variant value holder on a small
 * family of local types. Those types form one tree under Object and another under SharedObject,
 * joined by an interface and an enumeration, so that a test can pick a pair that should or should
 * not convert. The handle tests destroy the owner through a unique_ptr and then look at what the
 * remaining handles report. The Variant tests set As, which throws TypeError on a refused
 * conversion, against TryAs, which returns an empty optional. Compile-time checks settle which
 * types may build a Variant.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/SharedObject.h"
#include "engine/core/Variant.h"

namespace {

using namespace Engine;

class IGreeter {
    ENGINE_INTERFACE(IGreeter)
public:
    virtual ~IGreeter() = default;
    virtual int Greet() const = 0;
};

class Thing : public Object {
    ENGINE_TYPE(Thing, Object)
};

// The IGreeter part is a second base subobject, so a pointer to it need not equal the Thing
// pointer. A handle made through the interface therefore tests more than one made through the base
// class.
class GreetingThing : public Thing, public IGreeter {
    ENGINE_TYPE(GreetingThing, Thing, IGreeter)
public:
    int Greet() const override { return 7; }
};

// Root of the second tree: models are held by shared_ptr and built with CreateShared, while the
// Thing classes are built with CreateObject.
class BaseModel : public SharedObject {
    ENGINE_TYPE(BaseModel, SharedObject)
};
class DerivedModel : public BaseModel {
    ENGINE_TYPE(DerivedModel, BaseModel)
};

// The values are deliberately not positions in the list: Happy is the second name but has the
// value 4, so mixing up index and value would show in the tests.
enum class Mood { Calm = 1, Happy = 4 };

}  // namespace

// Placed at global scope between two blocks of the unnamed namespace; Mood is still found by its
// plain name, because the enclosing scope sees the members of an unnamed namespace.
ENGINE_ENUM(Mood, Calm, Happy)

namespace {

TEST(RefTest, ReadsNullThroughEveryHandleOnceTheObjectIsDestroyed) {
    auto thing = std::make_unique<GreetingThing>();
    Ref<GreetingThing> direct = thing.get();
    Ref<Object> base = direct;
    Ref<IGreeter> interface = static_cast<IGreeter*>(thing.get());
    // Must be an ASSERT: the next line calls through the interface handle, so the test has to stop
    // here if that handle is null.
    ASSERT_TRUE(direct && base && interface);
    EXPECT_EQ(interface->Greet(), 7);
    EXPECT_TRUE(base == direct);

    // The unique_ptr is the sole owner; the three handles do not keep the object alive.
    thing.reset();
    EXPECT_EQ(direct.Get(), nullptr);
    EXPECT_EQ(base.Get(), nullptr);
    EXPECT_EQ(interface.Get(), nullptr);
    // Get() now returns null as it would for an empty handle, but WasAssigned still tells a handle
    // whose object died from one that was never set.
    EXPECT_TRUE(direct.WasAssigned());
}

TEST(RefTest, AReusedSlotDoesNotRevealTheNewObjectThroughAnOldRef) {
    auto first = std::make_unique<Thing>();
    Ref<Thing> old = first.get();
    // Read before the reset, since the object cannot be asked afterwards.
    uint32_t slot = first->Slot();
    first.reset();
    // The freed slot is taken by the next object; the old ref must stay null.
    auto second = std::make_unique<Thing>();
    // This is the premise of the test: unless the slot really is reused, a null from the old ref
    // would prove nothing about telling the two objects apart.
    EXPECT_EQ(second->Slot(), slot);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_NE(second->InstanceId(), 0u);
}

TEST(TypeInfoTest, IsAssignableFromAcceptsItselfDerivedTypesAndInterfaces) {
    struct Case {
        const TypeInfo& declared;
        const TypeInfo& value;
        bool accepted;
    };
    // Each row reads as "declared <- value". The int and float row shows that assignability is
    // stricter than Variant conversion, which does turn an int into a float. The last row lets a
    // shared_ptr to a base model accept the descriptor of a derived class.
    const Case cases[] = {
        {Thing::StaticType(), Thing::StaticType(), true},
        {Thing::StaticType(), GreetingThing::StaticType(), true},
        {GreetingThing::StaticType(), Thing::StaticType(), false},
        {IGreeter::StaticType(), GreetingThing::StaticType(), true},
        {IGreeter::StaticType(), Thing::StaticType(), false},
        {Object::StaticType(), GreetingThing::StaticType(), true},
        {TypeOf<AnyValue>(), TypeOf<int>(), true},
        {TypeOf<int>(), TypeOf<float>(), false},
        {TypeOf<std::shared_ptr<BaseModel>>(), DerivedModel::StaticType(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.declared.IsAssignableFrom(c.value), c.accepted)
            << c.declared.Name() << " <- " << c.value.Name();
    }
}

TEST(TypeInfoTest, RegistryCreatesObjectsByNameAndRefusesAClash) {
    TypeRegistry::Register<GreetingThing>();
    TypeRegistry::Register<GreetingThing>();  // the same descriptor again is fine
    const TypeInfo& type = TypeRegistry::Get("GreetingThing");
    // CreateObject hands back a raw pointer that the caller owns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<Object> created(type.CreateObject());
    // Compared by address: a type is identified by its one descriptor, not by an equal name.
    EXPECT_EQ(&created->GetType(), &GreetingThing::StaticType());
    EXPECT_THROW(TypeRegistry::Get("NoSuchType"), KeyNotFoundError);
    // Same name but a different descriptor, which is what makes it a clash; registering the
    // identical descriptor twice was accepted above. Being static, it keeps its address valid
    // after the test ends.
    static const TypeInfo impostor("GreetingThing", nullptr, {});
    EXPECT_THROW(TypeRegistry::Register(impostor), InvalidOperationError);
}

TEST(TypeInfoTest, SharedObjectsAreBuiltFromTheirDescriptorAlone) {
    const TypeInfo& type = DerivedModel::StaticType();
    ASSERT_TRUE(type.CanCreateShared());
    std::shared_ptr<SharedObject> created = type.CreateShared();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(&created->GetType(), &DerivedModel::StaticType());
    // The first model is still held while the second is made, so the two addresses cannot
    // coincide.
    EXPECT_NE(type.CreateShared(), created);  // a new object each time

    // One type of each kind that has no shared creation: an Object class, an interface and a plain
    // value. CreateShared throws for them instead of returning null.
    for (const TypeInfo* other : {&Thing::StaticType(), &IGreeter::StaticType(), &TypeOf<int>()}) {
        EXPECT_FALSE(other->CanCreateShared()) << other->Name();
        EXPECT_THROW(other->CreateShared(), TypeError) << other->Name();
    }
    EXPECT_FALSE(DerivedModel::StaticType().CanCreate());  // not an Object
}

TEST(TypeInfoTest, EnumerationsKnowTheirNames) {
    EXPECT_EQ(TypeOf<Mood>().Name(), "Mood");
    EXPECT_EQ(EnumName(Mood::Happy), "Happy");
    int64_t value = 0;
    // Lower-case "calm" matches Calm, so parsing ignores case, and the result arrives through the
    // last argument.
    EXPECT_TRUE(ParseEnumName(TypeOf<Mood>(), "calm", value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(ParseEnumName(TypeOf<Mood>(), "Sad", value));
}

TEST(VariantTest, ConvertsBetweenNumericKindsAndFailsClearlyOtherwise) {
    EXPECT_FLOAT_EQ(Variant(5).As<float>(), 5.0f);
    EXPECT_EQ(Variant(2.5f).As<int>(), 2);  // ties to even
    // Together with the line above this singles out ties to even: truncation would give 3 here,
    // and rounding halves up would give 3 for 2.5.
    EXPECT_EQ(Variant(3.5).As<int64_t>(), 4);
    EXPECT_EQ(Variant(Mood::Happy).As<int>(), 4);
    EXPECT_EQ(Variant(1).As<Mood>(), Mood::Calm);
    EXPECT_EQ(Variant(Mood::Happy).ToString(), "Happy");
    // Written as try and catch because the message text is checked too; FAIL keeps a conversion
    // that does not throw from passing unnoticed.
    try {
        (void)Variant(std::string("red")).As<Color>();
        FAIL() << "text read as a colour must fail";
    } catch (const TypeError& error) {
        EXPECT_STREQ(error.what(), "Cannot convert a value of type String to Color");
    }
    EXPECT_THROW((void)Variant(true).As<int>(), TypeError);
}

TEST(VariantTest, ModelsConvertByTheirDynamicTypeAndEmptyValuesKeepTheDeclaredType) {
    auto derived = std::make_shared<DerivedModel>();
    Variant held(derived);
    EXPECT_EQ(held.As<std::shared_ptr<BaseModel>>(), derived);
    EXPECT_EQ(held.Type(), &DerivedModel::StaticType());
    Variant base(std::make_shared<BaseModel>());
    // The cast down is judged by the object actually held: this one is a plain BaseModel, so it is
    // refused.
    EXPECT_THROW((void)base.As<std::shared_ptr<DerivedModel>>(), TypeError);

    // An empty value can still carry a declared type; reading it as a model gives a null pointer
    // instead of throwing.
    Variant empty = Variant::Empty(BaseModel::StaticType());
    EXPECT_TRUE(empty.IsNull());
    EXPECT_EQ(empty.Type(), &BaseModel::StaticType());
    EXPECT_EQ(empty.As<std::shared_ptr<BaseModel>>(), nullptr);
}

TEST(VariantTest, TryAsReturnsEmptyWhereAsThrows) {
    // Returning the result as std::optional<int> also checks at compile time that TryAs yields
    // something convertible to exactly that.
    struct Holder {
        static std::optional<int> Int(const Variant& v) { return v.TryAs<int>(); }
    };
    EXPECT_EQ(Variant(5).TryAs<float>(), 5.0f);
    EXPECT_EQ(Variant(2.5f).TryAs<int>(), 2);
    EXPECT_EQ(Variant(1).TryAs<Mood>(), Mood::Calm);
    EXPECT_EQ(Variant("red").TryAs<std::string>(), "red");
    EXPECT_EQ(Variant(Vector2(1, 2)).TryAs<Vector3>(), Vector3(1, 2, 0));

    // Infinity is of a numeric kind yet no int can hold it, so a conversion can fail on the value
    // and not just on the type. The loop checks that As throws wherever TryAs is empty.
    const Variant wrongKinds[] = {Variant(true), Variant("7"), Variant(), Variant(Color(1, 0, 0, 1)),
                                  Variant(std::numeric_limits<double>::infinity())};
    for (const Variant& v : wrongKinds) {
        EXPECT_EQ(Holder::Int(v), std::nullopt) << v.ToString();
        EXPECT_THROW((void)v.As<int>(), TypeError) << v.ToString();
    }
    EXPECT_EQ(Variant(3).TryAs<bool>(), std::nullopt);
    EXPECT_EQ(Variant(3).TryAs<std::string>(), std::nullopt);

    // A null model or object is a value (a null pointer); a wrong type is not.
    std::optional<std::shared_ptr<BaseModel>> none = Variant().TryAs<std::shared_ptr<BaseModel>>();
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(*none, nullptr);
    EXPECT_EQ(Variant(std::make_shared<BaseModel>()).TryAs<std::shared_ptr<DerivedModel>>(), std::nullopt);
    auto thing = std::make_unique<Thing>();
    EXPECT_EQ(Variant(thing.get()).TryAs<Ref<GreetingThing>>(), std::nullopt);
    EXPECT_EQ(Variant(thing.get()).TryAs<Ref<Thing>>()->Get(), thing.get());
}

// What a value may be turned into: only the listed kinds, and only on purpose.
static_assert(std::is_constructible_v<Variant, bool>);
static_assert(std::is_constructible_v<Variant, const char*>);
static_assert(std::is_constructible_v<Variant, Thing*>);
// Together with the constructible checks above, these mean that a Variant must be written out
// explicitly and does not appear through an implicit conversion.
static_assert(!std::is_convertible_v<int, Variant>);
static_assert(!std::is_convertible_v<std::string, Variant>);
static_assert(!std::is_convertible_v<Thing*, Variant>);
// C++ converts pointers to bool implicitly, so an unrestricted bool constructor would accept these
// three and store true.
static_assert(!std::is_constructible_v<Variant, const int*>);
static_assert(!std::is_constructible_v<Variant, IGreeter*>);
static_assert(!std::is_constructible_v<Variant, void*>);

TEST(VariantTest, ObjectRefsReadNullAfterDestruction) {
    auto thing = std::make_unique<Thing>();
    Variant v(thing.get());
    EXPECT_EQ(v.As<Ref<Thing>>().Get(), thing.get());
    EXPECT_THROW((void)v.As<Ref<GreetingThing>>(), TypeError);
    thing.reset();
    // The Variant follows the life of the object: it turns null by itself once the object is gone,
    // and As with the right type still succeeds, giving a null Ref.
    EXPECT_TRUE(v.IsNull());
    EXPECT_EQ(v.As<Ref<Thing>>().Get(), nullptr);
}

}  // namespace
