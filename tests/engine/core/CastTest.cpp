/*
 * Tries the engine's checked casts on a small family of classes: down a chain of ancestors, across
 * to an interface, and through Ref. A cast that doesn't fit gives null, and one that fits must
 * give the address the language's own static_cast gives.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Object.h"

namespace {

class ITalks {
    ENGINE_INTERFACE(ITalks)
public:
    virtual ~ITalks() = default;
    virtual int Talk() const = 0;
};

// No class here implements this, so a cast to it has to fail.
class IWalks {
    ENGINE_INTERFACE(IWalks)
public:
    virtual ~IWalks() = default;
};

class Animal : public Engine::Object {
    ENGINE_TYPE(Animal, Engine::Object)
};

// The interface comes first, so the object part sits at an offset.
class Parrot : public ITalks, public Animal {
    ENGINE_TYPE(Parrot, Animal, ITalks)
public:
    int Talk() const override { return 7; }
};

// Doesn't list ITalks itself; the interface must be found through Parrot's declaration.
class Macaw : public Parrot {
    ENGINE_TYPE(Macaw, Parrot)
};

// Declares no descriptor of its own: checked by the language.
class Undeclared : public Animal {};

class Stone : public Engine::Object {
    ENGINE_TYPE(Stone, Engine::Object)
};

TEST(CastTest, ClassesByAncestryAndInterfacesThroughTheirDeclaredCasts) {
    // On the heap, where engine objects live.
    auto macawObject = std::make_unique<Macaw>();
    auto stoneObject = std::make_unique<Stone>();
    auto undeclaredObject = std::make_unique<Undeclared>();
    Macaw& macaw = *macawObject;
    Stone& stone = *stoneObject;
    Undeclared& undeclared = *undeclaredObject;
    Engine::Object* bird = &macaw;
    EXPECT_EQ(Engine::Cast<Macaw>(bird), &macaw);
    EXPECT_EQ(Engine::Cast<Parrot>(bird), static_cast<Parrot*>(&macaw));
    EXPECT_EQ(Engine::Cast<Animal>(bird), static_cast<Animal*>(&macaw));
    // The interface part and the Object part lie at different addresses, so returning the pointer
    // unadjusted would fail here. ASSERT guards the call on the next line.
    ASSERT_EQ(Engine::Cast<ITalks>(bird), static_cast<ITalks*>(&macaw));
    EXPECT_EQ(Engine::Cast<ITalks>(bird)->Talk(), 7);
    EXPECT_EQ(Engine::Cast<IWalks>(bird), nullptr);
    EXPECT_EQ(Engine::Cast<Parrot>(static_cast<Engine::Object*>(&stone)), nullptr);
    EXPECT_EQ(Engine::Cast<ITalks>(static_cast<Engine::Object*>(&stone)), nullptr);
    EXPECT_EQ(Engine::Cast<Undeclared>(static_cast<Engine::Object*>(&undeclared)), &undeclared);
    // The class has no descriptor to compare, so a test relying on the one inherited from Animal
    // would wrongly accept a Macaw.
    EXPECT_EQ(Engine::Cast<Undeclared>(bird), nullptr);
    EXPECT_EQ(Engine::Cast<Animal>(static_cast<Engine::Object*>(nullptr)), nullptr);
    const Engine::Object* constant = &macaw;
    EXPECT_EQ(Engine::Cast<Parrot>(constant), static_cast<const Parrot*>(&macaw));
}

TEST(CastTest, RefsConvertThroughTheSameTest) {
    // Declared before the Ref, so it is destroyed after it.
    Macaw macaw;
    Engine::Ref<Engine::Object> held(&macaw);
    EXPECT_EQ(held.As<Parrot>().Get(), static_cast<Parrot*>(&macaw));
    EXPECT_EQ(held.As<Stone>().Get(), nullptr);
}

}  // namespace
