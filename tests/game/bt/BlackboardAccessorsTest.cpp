/*
 * Asks GetEntityList and GetConversationRequest for records on a bare AIBlackboard, with no agent
 * or tree involved. The first test mixes their records with two integers and reads the table back
 * in index order, so creation, position and identity are checked together. The second fills four
 * variables, asks for each with an accessor that does not fit, and compares type, raw value and
 * release pointer from before and after the call.
 */
#include "game/bt/DravonConversationRequestVariable.h"
#include "game/bt/DravonEntityListVariable.h"
#include "game/entities/DravonGameEntity.h"
#include "support/LogCapture.h"
#include "ui/UIElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The game's typed accessors of a character's AI blackboard for the target
// lists and the conversation request: created once at their sorted place,
// found again afterwards, and refused (logged, the variable untouched) when
// the name holds anything else.
namespace
{
// The variable names in table order.
std::vector<std::string> AccessorTestNames(const AIBlackboard& blackboard)
{
    std::vector<std::string> names;
    for (i32 i = 0; i < blackboard.GetCount(); ++i)
        names.emplace_back(blackboard.GetVariable(i).name);
    return names;
}

const AIBlackboardVariable* AccessorTestFind(AIBlackboard& blackboard, const char* name)
{
    return blackboard.FindVariable(name);
}
} // namespace

TEST(BlackboardAccessors, EachRecordIsCreatedEmptyOnceAtItsSortedPlace)
{
    AIBlackboard blackboard;
    // "Attitude" sorts before the three record names and "Zeal" after them, so an accessor that
    // put its variable at either end of the table would break the order checked below.
    blackboard.SetInt("Attitude", 3);
    blackboard.SetInt("Zeal", 1);

    DravonTargetEntryList* shoot = GetEntityList(blackboard, kBlackboardShootTargets);
    ASSERT_NE(shoot, nullptr);
    EXPECT_TRUE(shoot->entries.IsEmpty());
    DravonConversationAcceptRequest* request = GetConversationRequest(blackboard);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->initiator.Get(), nullptr);
    EXPECT_FALSE(request->turnToPartner);
    EXPECT_TRUE(request->conversationAnimation.IsEmpty());
    EXPECT_FALSE(request->looped);
    DravonTargetEntryList* hit = GetEntityList(blackboard, kBlackboardHitTargets);
    ASSERT_NE(hit, nullptr);
    // Both lists have the same type, so the name alone has to keep them apart.
    EXPECT_NE(hit, shoot);
    EXPECT_EQ(
        AccessorTestNames(blackboard),
        (std::vector<std::string>{"Attitude", "ConversationRequest", "HitTargets", "ShootTargets", "Zeal"}));
    for (const char* name : {"ConversationRequest", "HitTargets", "ShootTargets"})
        EXPECT_EQ(AccessorTestFind(blackboard, name)->type, kAIBlackboardObject) << name;

    // Later accesses find the same records, with what was put in them.
    shoot->entries.SetSize(1);
    // The marks are written through the pointers from the first calls and read back through new
    // calls, which shows that a later access neither replaces nor resets the record.
    shoot->entries[0].priority = 7;
    request->looped = true;
    EXPECT_EQ(GetEntityList(blackboard, kBlackboardShootTargets), shoot);
    EXPECT_EQ(GetEntityList(blackboard, kBlackboardShootTargets)->entries[0].priority, 7);
    EXPECT_EQ(GetConversationRequest(blackboard, "ConversationRequest"), request);
    EXPECT_TRUE(GetConversationRequest(blackboard)->looped);
    // Two integers and three records: the repeated lookups added nothing.
    EXPECT_EQ(blackboard.GetCount(), 5);

    // A fresh target entry: everything zero or null, but aware.
    const DravonTargetEntry entry;
    EXPECT_EQ(entry.target.Get(), nullptr);
    EXPECT_EQ(entry.skull.Get(), nullptr);
    EXPECT_EQ(entry.texts, nullptr);
    EXPECT_EQ(entry.id, 0u);
    EXPECT_FALSE(entry.close);
    EXPECT_TRUE(entry.aware);
    EXPECT_EQ(entry.priority, 0);
    EXPECT_FALSE(entry.alternativeLook);
}

TEST(BlackboardAccessors, ANameHoldingAnythingElseIsLoggedAndLeftAsItWas)
{
    AIBlackboard blackboard;
    blackboard.SetInt("Count", 41);
    blackboard.SetBool("Flag", true);
    DravonConversationAcceptRequest* request = GetConversationRequest(blackboard, "Request");
    DravonTargetEntryList* list = GetEntityList(blackboard, "List");
    ASSERT_NE(request, nullptr);
    ASSERT_NE(list, nullptr);

    const struct
    {
        const char* name;
        bool asList; // ask for a target list, else for a conversation request
    } cases[] = {
        {"Count", true},
        {"Count", false},
        {"Flag", true},
        {"Flag", false},
        // The other accessor's record.
        {"Request", true},
        {"List", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + (c.asList ? " as a list" : " as a request"));
        const AIBlackboardVariable* variable = AccessorTestFind(blackboard, c.name);
        ASSERT_NE(variable, nullptr);
        const i32 type = variable->type;
        // The raw 64 bits are compared, so one check serves the integer, the flag and the object
        // records alike.
        const u64 value = variable->value.raw;
        const auto release = variable->release;
        // A new capture for each row, so the single line expected below must come from this row's
        // call.
        LogCapture log;
        if (c.asList)
            EXPECT_EQ(GetEntityList(blackboard, c.name), nullptr);
        else
            EXPECT_EQ(GetConversationRequest(blackboard, c.name), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u) << log.All();
        EXPECT_EQ(log.Lines()[0].text,
                  std::string("AI blackboard type inconsistency for variable ") + c.name);
        EXPECT_EQ(log.Lines()[0].severity, 4);
        EXPECT_EQ(log.Lines()[0].channel, 4);
        // Looked up again instead of reusing the earlier pointer, so the comparison is with what
        // the table holds after the refusal.
        variable = AccessorTestFind(blackboard, c.name);
        EXPECT_EQ(variable->type, type);
        EXPECT_EQ(variable->value.raw, value);
        EXPECT_EQ(variable->release, release);
    }
    EXPECT_EQ(blackboard.GetCount(), 4);
    EXPECT_EQ(blackboard.GetInt("Count"), 41);
    // The right accessor still returns the pointer from before the six refused calls, so the
    // records were not rebuilt.
    EXPECT_EQ(GetConversationRequest(blackboard, "Request"), request);
    EXPECT_EQ(GetEntityList(blackboard, "List"), list);
}
