/*
 * Exercises a table of named, typed variables through raw lookup, typed access and teardown. Each
 * test works on its own local board, so the only state shared between tests is the destruction
 * counter of CountedObject. Tests that compare that counter set it to zero first and close an
 * inner scope, so the board's destructor has run before the last check. Tests about type conflicts
 * start a LogCapture only after the board is filled, so the messages they count come from the
 * access under test.
 */
#include "ai/blackboard/AIBlackboard.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// The logged line goes on with a space and the variable's name, such as " X".
const char* const kTypeLine = "AI blackboard type inconsistency for variable";

// Counts destructions, so a test sees each object released exactly once.
struct CountedObject
{
    // Other tests here destroy CountedObjects too, so a test must zero this before it counts, or
    // its result depends on the order of the run.
    static int s_destroyed;
    int payload = 0;
    ~CountedObject() { ++s_destroyed; }
};
int CountedObject::s_destroyed = 0;

// Has the same single member as CountedObject, so a refused access turns on the type itself and
// not on a difference in data.
struct OtherObject
{
    int payload = 0;
};
} // namespace

TEST(AIBlackboardTest, FindOrAddCreatesOnlyWhenAskedAndFindsTheSameVariableAgain)
{
    AIBlackboard board;
    // An in-out flag: going in it asks for creation, coming out it tells whether a variable was
    // created. With false, a missing name gives null and the table stays empty.
    bool created = false;
    EXPECT_EQ(board.FindOrAddVariable("Target", created), nullptr);
    EXPECT_EQ(board.GetCount(), 0);

    created = true;
    AIBlackboardVariable* first = board.FindOrAddVariable("Target", created);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(created);
    EXPECT_STREQ(first->name, "Target");
    EXPECT_EQ(first->type, kAIBlackboardUntyped);
    EXPECT_EQ(first->value.raw, 0u);
    EXPECT_EQ(first->release, nullptr);

    // Set again so that the false read back below must have been written by the call.
    created = true;
    EXPECT_EQ(board.FindOrAddVariable("Target", created), first);
    EXPECT_FALSE(created);
    EXPECT_EQ(board.GetCount(), 1);
}

TEST(AIBlackboardTest, KeepsNamesInByteOrderAndGrowsByOneVariable)
{
    AIBlackboard board;
    // Byte order puts capitals before the underscore and the underscore before small letters: 'I'
    // is 73, '_' is 95, 'a' is 97. That is why "ItemTree" sorts ahead of "_x", and "_x" ahead of
    // "a".
    const char* const names[] = {"b", "B", "a", "ItemTree", "_x", "A", "c"};
    for (const char* name : names)
    {
        bool created = true;
        ASSERT_NE(board.FindOrAddVariable(name, created), nullptr);
        EXPECT_TRUE(created) << name;
        // Checked after each insertion, so spare capacity at any size from 1 to 7 would fail here.
        EXPECT_EQ(board.GetCapacity(), board.GetCount());
    }
    // Case-sensitive: "A" and "a", "B" and "b" are distinct variables.
    const char* const sorted[] = {"A", "B", "ItemTree", "_x", "a", "b", "c"};
    ASSERT_EQ(board.GetCount(), 7);
    for (i32 i = 0; i < 7; ++i)
        EXPECT_STREQ(board.GetVariable(i).name, sorted[i]);
    for (const char* name : names)
    {
        AIBlackboardVariable* found = board.FindVariable(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_STREQ(found->name, name);
    }
    EXPECT_EQ(board.FindVariable("itemtree"), nullptr);
}

TEST(AIBlackboardTest, TypedAccessorsReadBackWhatTheyWrote)
{
    AIBlackboard board;
    // A name that was never set reads as false, and that read must not stop the name from being
    // written as a boolean afterwards.
    EXPECT_FALSE(board.GetBool("WasNPCRequest"));
    board.SetBool("WasNPCRequest", true);
    EXPECT_TRUE(board.GetBool("WasNPCRequest"));

    EXPECT_EQ(board.GetInt("DaysSinceJoin"), 0);
    board.SetInt("DaysSinceJoin", -42);
    EXPECT_EQ(board.GetInt("DaysSinceJoin"), -42);
    board.SetInt("LastCloseCombatResult", 3);
    EXPECT_EQ(board.GetInt("LastCloseCombatResult"), 3);

    // Asking for a missing object creates it, which is why the first call already returns a usable
    // object with payload 0. Later calls with the same type return that same object.
    CountedObject* object = board.GetObject<CountedObject>("AttackTarget");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->payload, 0);
    object->payload = 7;
    EXPECT_EQ(board.GetObject<CountedObject>("AttackTarget"), object);
    EXPECT_EQ(object->payload, 7);
}

TEST(AIBlackboardTest, ReadingAnIntegerAsAnObjectLogsAndLeavesTheInteger)
{
    AIBlackboard board;
    board.SetInt("X", 5);
    // Started after SetInt, so exactly one message can be pinned on the mismatched read.
    LogCapture log;
    EXPECT_EQ(board.GetObject<CountedObject>("X"), nullptr);
    ASSERT_EQ(log.Count(kTypeLine), 1);
    EXPECT_TRUE(log.Contains(std::string(kTypeLine) + " X"));
    EXPECT_EQ(log.Lines()[0].channel, 4);
    EXPECT_EQ(log.Lines()[0].severity, 4);
    EXPECT_EQ(board.GetInt("X"), 5);
    EXPECT_EQ(board.FindVariable("X")->type, kAIBlackboardInt);
}

TEST(AIBlackboardTest, TypeConflictsAreReportedAndChangeNothing)
{
    struct Case
    {
        const char* what;
        // The lambdas below capture nothing, so they convert to this plain function pointer. The
        // setters return nothing, so their refusal shows only in the log and in the values checked
        // afterwards.
        void (*act)(AIBlackboard& board);
    };
    const Case cases[] = {
        {"object of another type",
         [](AIBlackboard& b) { EXPECT_EQ(b.GetObject<OtherObject>("Obj"), nullptr); }},
        {"object read as integer", [](AIBlackboard& b) { EXPECT_EQ(b.GetInt("Obj"), 0); }},
        {"object written as boolean", [](AIBlackboard& b) { b.SetBool("Obj", true); }},
        {"integer read as boolean", [](AIBlackboard& b) { EXPECT_FALSE(b.GetBool("Int")); }},
        {"boolean written as integer", [](AIBlackboard& b) { b.SetInt("Bool", 9); }},
        {"boolean read as integer", [](AIBlackboard& b) { EXPECT_EQ(b.GetInt("Bool"), 0); }},
        {"untyped read as boolean", [](AIBlackboard& b) { EXPECT_FALSE(b.GetBool("Untyped")); }},
        {"untyped written as integer", [](AIBlackboard& b) { b.SetInt("Untyped", 4); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AIBlackboard board;
        CountedObject* object = board.GetObject<CountedObject>("Obj");
        ASSERT_NE(object, nullptr);
        board.SetInt("Int", 11);
        board.SetBool("Bool", true);
        bool created = true;
        board.FindOrAddVariable("Untyped", created);

        LogCapture log;
        c.act(board);
        EXPECT_EQ(log.Count(kTypeLine), 1);
        // "Bool" and "Int" sort before "Obj", so its entry has moved from index 0 to index 2 since
        // the object was created. The object's address must be the same all the same.
        EXPECT_EQ(board.GetObject<CountedObject>("Obj"), object);
        EXPECT_EQ(board.GetInt("Int"), 11);
        EXPECT_TRUE(board.GetBool("Bool"));
        EXPECT_EQ(board.FindVariable("Untyped")->type, kAIBlackboardUntyped);
        // Counted a second time because the reads just above use the right types and must add no
        // message of their own.
        EXPECT_EQ(log.Count(kTypeLine), 1);
    }
}

// GetInt is the lenient case: it takes an untyped variable as 0 in silence, while GetBool and
// SetInt on one are reported as conflicts.
TEST(AIBlackboardTest, AnUntypedVariableReadsAsIntegerZeroWithoutAMessage)
{
    AIBlackboard board;
    bool created = true;
    board.FindOrAddVariable("Orders", created);
    LogCapture log;
    EXPECT_EQ(board.GetInt("Orders"), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AIBlackboardTest, ObjectVariablesAreReleasedOnceWhenTheBlackboardGoes)
{
    CountedObject::s_destroyed = 0;
    {
        AIBlackboard board;
        // Inserted out of order, so later inserts move earlier objects.
        const char* const names[] = {"Sight", "Carried", "Remembered", "Attack", "Zone"};
        for (const char* name : names)
            ASSERT_NE(board.GetObject<CountedObject>(name), nullptr);
        board.SetInt("Between", 1);
        // An object variable whose object is null has nothing to release.
        bool created = true;
        AIBlackboardVariable* empty = board.FindOrAddVariable("Empty", created);
        empty->type = kAIBlackboardObject;
        empty->release = &AIBlackboard::ReleaseObject<CountedObject>;
        // Five objects were created while entries were being shifted and the table grew, and none
        // of that may destroy an object.
        EXPECT_EQ(CountedObject::s_destroyed, 0);
    }
    // One for each of the five names. The integer and the null object add nothing.
    EXPECT_EQ(CountedObject::s_destroyed, 5);
}

TEST(AIBlackboardTest, ClearingReleasesEveryObjectOnceAndLeavesAnEmptyUsableTable)
{
    CountedObject::s_destroyed = 0;
    {
        AIBlackboard board;
        for (const char* name : {"Sight", "Carried", "Attack"})
            ASSERT_NE(board.GetObject<CountedObject>(name), nullptr);
        board.SetBool("Flag", true);
        board.Clear();
        // Three objects were created; the boolean does not count.
        EXPECT_EQ(CountedObject::s_destroyed, 3);
        EXPECT_EQ(board.GetCount(), 0);
        EXPECT_EQ(board.FindVariable("Sight"), nullptr);
        // A name used before starts afresh, with another kind.
        board.SetInt("Sight", 4);
        EXPECT_EQ(board.GetInt("Sight"), 4);
        ASSERT_NE(board.GetObject<CountedObject>("Zone"), nullptr);
    }
    // The three released by Clear plus "Zone", released by the destructor. A higher number would
    // mean that Clear left a release behind to run twice.
    EXPECT_EQ(CountedObject::s_destroyed, 4);
}
