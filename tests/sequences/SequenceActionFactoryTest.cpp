/*
 * Registers script-defined action classes, creates objects from them by class name and inspects
 * the value slots that hold their parameters. Registration returns an id, parameters are added
 * under that id, and an object gets slots for its own class and its script bases. The first two
 * tests share the program's factory, where entries stay after a test, so they use class names of
 * their own. The last one clears a local factory, while the ids and class records it compares are
 * looked up in ClassFactory and RTTIClassRegistry.
 */
#include "sequences/SequenceActionFactory.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "sequences/LuaSequenceAction.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The caller owns the result. The cast gives null when nothing was created or the object is not a
// SequenceAction, so callers check before use.
std::unique_ptr<SequenceAction> Make(const char* className)
{
    return std::unique_ptr<SequenceAction>(dynamic_cast<SequenceAction*>(ClassFactory::Create(className)));
}

// Gives "<type> <name>" per slot in slot order, so comparing layouts checks the order as well as
// the contents.
std::vector<std::string> SlotLayout(const LuaSequenceAction& action)
{
    std::vector<std::string> layout;
    for (const RTTIScriptValue& slot : action.GetValueSlots())
    {
        layout.push_back(std::string(slot.m_typeName.c_str()) + " " + slot.m_name.c_str());
    }
    return layout;
}

TEST(SequenceActionFactory, ScriptClassesGetSlotsForTheirOwnParametersThenTheirBases)
{
    SequenceActionFactory& factory = GetSequenceActionFactory();
    // "NoSuchBase" is not a known class, so the entry falls back to SequenceAction as its base, as
    // checked below.
    const i32 base = factory.RegisterLuaSequenceActionClass("TestFadeBase", "NoSuchBase", true, "Target");
    const i32 derived = factory.RegisterLuaSequenceActionClass("TestFadeDerived", "TestFadeBase", false, "");
    ASSERT_GE(base, 0);
    ASSERT_GE(derived, 0);
    factory.AddLuaSequenceActionParam(base, "Target", "string");
    // This parameter gets no slot: the layout expected below has no entry for it.
    factory.AddLuaSequenceActionParam(base, "Ignored", "vector");
    factory.AddLuaSequenceActionParam(derived, "Speed", "float");
    factory.AddLuaSequenceActionParam(derived, "Loud", "bool");
    EXPECT_STREQ(factory.FindEntry(base)->BaseName.c_str(), "SequenceAction");
    EXPECT_STREQ(factory.FindEntry(derived)->BaseName.c_str(), "TestFadeBase");
    // Registering again keeps the first answer.
    EXPECT_EQ(factory.RegisterLuaSequenceActionClass("TestFadeBase", "TestFadeDerived", false, ""), base);
    // The repeated call passed false here and another base, yet the entry still has the true of
    // the first registration.
    EXPECT_TRUE(factory.FindEntry(base)->Instant);

    auto baseAction = Make("TestFadeBase");
    auto derivedAction = Make("TestFadeDerived");
    ASSERT_NE(baseAction, nullptr);
    ASSERT_NE(derivedAction, nullptr);
    // The class registered as instant has duration 0; the other one starts with 1 second.
    EXPECT_EQ(baseAction->GetDuration(), 0.0f);
    EXPECT_EQ(derivedAction->GetDuration(), 1.0f);
    EXPECT_STREQ(derivedAction->GetClassName(), "TestFadeDerived");
    // Own parameters come before inherited ones. Loud precedes Speed although Speed was added
    // first, so slot order is not the order of adding.
    EXPECT_EQ(SlotLayout(static_cast<LuaSequenceAction&>(*derivedAction)),
              (std::vector<std::string>{"bool Loud", "float Speed", "string Target"}));
    EXPECT_EQ(factory.FindEntry(derived)->LiveObjects.Size(), 1);

    // Parameters set and read through the class records, base levels included.
    EXPECT_TRUE(derivedAction->SetPropertyFromString("Target", "Door"));
    EXPECT_TRUE(derivedAction->SetPropertyFromString("Speed", "2.5"));
    EXPECT_STREQ(derivedAction->GetPropertyValueAsString("Target"), "Door");
    EXPECT_TRUE(derivedAction->SetPropertyFromString("Target", ""));
    // Index 2 is Target in the layout checked above.
    const RTTIScriptValue& target = static_cast<LuaSequenceAction&>(*derivedAction).GetValueSlots()[2];
    char* text = nullptr;
    // A string slot keeps a char pointer in its raw value bytes, so the pointer is copied out.
    // Setting an empty string leaves it null instead of pointing at empty text.
    std::memcpy(&text, target.m_value, sizeof(text));
    EXPECT_EQ(text, nullptr);

    derivedAction.reset();
    // The entry tracks its living objects; destroying the action takes it off the list.
    EXPECT_EQ(factory.FindEntry(derived)->LiveObjects.Size(), 0);
    EXPECT_EQ(LuaSequenceAction::Create(-1), nullptr);
    // Ids outside the registered range, negative or as large as 1073741824, give null.
    EXPECT_EQ(LuaSequenceAction::Create(1 << 30), nullptr);
}

TEST(SequenceActionFactory, AResyncAddsNewParametersAndDropsOldOnesOnLiveObjects)
{
    SequenceActionFactory& factory = GetSequenceActionFactory();
    const i32 id = factory.RegisterLuaSequenceActionClass("TestResync", "SequenceAction", false, "");
    factory.AddLuaSequenceActionParam(id, "Kept", "int");
    factory.AddLuaSequenceActionParam(id, "Dropped", "float");
    auto action = Make("TestResync");
    ASSERT_NE(action, nullptr);
    // A value other than the default of 0, so that a slot rebuilt from scratch would show up after
    // the sync.
    ASSERT_TRUE(action->SetPropertyFromString("Kept", "42"));

    // Starting a sync marks the entry unconfirmed; registering the same class again confirms it
    // under its old id.
    factory.BeginLuaActionsSync();
    EXPECT_TRUE(factory.FindEntry(id)->Unconfirmed);
    EXPECT_EQ(factory.RegisterLuaSequenceActionClass("TestResync", "SequenceAction", false, ""), id);
    EXPECT_FALSE(factory.FindEntry(id)->Unconfirmed);
    // Parameters have to be named again during the sync to survive it. Dropped is not, so the live
    // object loses that slot.
    factory.AddLuaSequenceActionParam(id, "Kept", "int");
    factory.AddLuaSequenceActionParam(id, "Added", "int");
    factory.EndLuaActionsSync();

    auto& lua = static_cast<LuaSequenceAction&>(*action);
    EXPECT_EQ(SlotLayout(lua), (std::vector<std::string>{"int Kept", "int Added"}));
    // The object made before the sync keeps 42 in Kept, gets Added with 0, and answers null for
    // Dropped, as for an unknown property.
    EXPECT_STREQ(action->GetPropertyValueAsString("Kept"), "42");
    EXPECT_STREQ(action->GetPropertyValueAsString("Added"), "0");
    EXPECT_EQ(action->GetPropertyValueAsString("Dropped"), nullptr);
    EXPECT_EQ(RTTIClassRegistry::GetInstance().FindClass("TestResync"), factory.FindEntry(id)->ClassRecord);
}

// The engine clears the factory at close and the next start's scripts define
// their classes again: each must come back under the id the class factory
// creates its name by. A factory of the test's own, so that the program's
// keeps the classes other tests registered.
TEST(SequenceActionFactory, AClassDefinedAgainAfterAClearKeepsItsClassId)
{
    SequenceActionFactory factory;
    const i32 id = factory.RegisterLuaSequenceActionClass("TestRedefined", "SequenceAction", false, "");
    ASSERT_GE(id, 0);
    factory.Clear();
    EXPECT_EQ(factory.FindEntry(id), nullptr);

    // Instant is true this time and was false before, which tells the new entry from the cleared
    // one.
    EXPECT_EQ(factory.RegisterLuaSequenceActionClass("TestRedefined", "SequenceAction", true, ""), id);
    EXPECT_EQ(ClassFactory::FindClassId("TestRedefined"), id);
    ASSERT_NE(factory.FindEntry(id), nullptr);
    EXPECT_TRUE(factory.FindEntry(id)->Instant) << "a new entry, not the cleared one";
    EXPECT_EQ(RTTIClassRegistry::GetInstance().FindClass("TestRedefined"),
              factory.FindEntry(id)->ClassRecord);
}
} // namespace
