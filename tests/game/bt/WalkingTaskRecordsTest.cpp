// The class records of the random-room, destination, turning, teleport and
// movement-setting tasks as tree data names them: each made by name, its
// shape's base, its parameters in order with their flags, defaults and the
// class version they came in, and a help text on every class but the two
// position-conflict ones.
#include "ai/nodes/BehaviourNode.h"
#include "ai/nodes/BehaviourStatus.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/GameTaskClasses.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace walkingtaskrecordstest
{
TEST(WalkingTaskRecords, EachClassIsMadeByNameWithItsParametersInOrder)
{
    // Runs before the loop because every row is then looked up by its name text alone; the test
    // never mentions the classes as types.
    LinkGameTaskClasses();
    struct Parameter
    {
        const char* name;
        // Compared as a whole, so a property carrying one flag too many fails just like one
        // lacking a flag.
        u32 flags;
        // Null skips the comparison of the default, while an empty text demands that the default
        // reads back as empty.
        const char* defaultText;
        // Class version in which the parameter appeared; the rows with a 2 here belong to the
        // classes whose own version is 2.
        u32 since;
    };
    struct ClassCase
    {
        const char* className;
        u32 version;
        bool helpText;
        std::vector<Parameter> parameters;
    };
    const u32 in = kBehaviourPropertyListenable;
    // An empty parameter list is a check too: it requires the record to hold no properties, so a
    // parameter added to such a class needs an entry here.
    const std::vector<ClassCase> cases = {
        {"BTTaskDravonEntityFindRandomRoom",
         2,
         true,
         {{"AvoidEntityWithTag", in, "", 0},
          {"IgnoreWalkingNodesMask", 0xA0000, "0", 0},
          {"IgnoreWalkingNodeEntityTag", in, "", 0},
          {"AdditionalIgnoreWalkingNodeEntityTags", in, nullptr, 0},
          {"GoToTags", 0, nullptr, 0},
          {"SaveRoomAsTarget", 0, "0", 0},
          {"CheckPathDistance", 0, "-1.000000", 2}}},
        {"BTTaskDravonEntitySetDestinationAction",
         0,
         true,
         {{"RememberedItemName", in, "", 0},
          {"ActionTag", in, "", 0},
          {"OverrideActionAnimation", in, "", 0}}},
        {"BTTaskDravonEntitySetPositionTowardsCamera", 0, true, {}},
        {"BTTaskDravonDwellerIsForcedGoToDestinationPresentDecorator", 0, true, {}},
        {"BTTaskDravonCheckPositionDecorator", 0, true, {{"ExcludeRoomsWithEntityTags", in, nullptr, 0}}},
        {"BTTaskDravonCheckGoToDestinationDecorator", 0, true, {{"Tags", 0, nullptr, 0}}},
        {"BTTaskDravonEntityTurnTowardsPoint",
         2,
         true,
         {{"IgnoreDepth", 0, "1", 0}, {"TurnToTarget", 0, "0", 0}, {"TurnToSnap", 0, "0", 2}}},
        {"BTTaskDravonTeleport", 0, true, {{"SpawnPointName", in, "", 0}}},
        {"BTTaskDravonSetMovementSpeedMultipliers",
         0,
         true,
         {{"RunSpeed", in, "1.000000", 0},
          {"SlowWalkSpeed", in, "1.000000", 0},
          {"WalkSpeed", in, "1.000000", 0}}},
        {"BTTaskDravonEntitySetResolvePositionConflicts",
         0,
         false,
         {{"ResolvePositionConflicts", in, "0", 0}}},
        {"BTTaskDravonEntitySetResolvePositionConflictsDecorator",
         0,
         false,
         {{"ResolvePositionConflicts", in, "0", 0}}},
    };
    // The ASSERT lines return from the whole test, so one missing class leaves the rows after it
    // unchecked, while a failed EXPECT lets the loop go on.
    for (const ClassCase& classCase : cases)
    {
        SCOPED_TRACE(classCase.className);
        const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(classCase.className);
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->GetBaseClass(), nullptr);
        EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "BehaviourNode");
        EXPECT_EQ(record->GetVersion(), classCase.version);
        const DravonTaskClassEntry* entry = FindDravonTaskClass(classCase.className);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->helpText != nullptr, classCase.helpText);
        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(classCase.className));
        ASSERT_NE(made, nullptr);
        // The cast is unchecked and holds only for classes derived from BehaviourNode, which the
        // table must keep to. Asking the object itself for its name catches a factory entry that
        // makes another class.
        EXPECT_STREQ(static_cast<BehaviourNode*>(made.get())->GetClassName(), classCase.className);
        const Dynarray<RTTIProperty*>& properties = record->GetProperties();
        // Equal sizes are required before indexing, because the loop below uses the table's count
        // for both lists.
        ASSERT_EQ(properties.Size(), static_cast<i32>(classCase.parameters.size()));
        for (size_t i = 0; i < classCase.parameters.size(); ++i)
        {
            const Parameter& expected = classCase.parameters[i];
            const RTTIProperty& property = *properties[static_cast<i32>(i)];
            EXPECT_STREQ(property.GetName(), expected.name);
            EXPECT_EQ(property.GetFlags(), expected.flags) << expected.name;
            EXPECT_EQ(property.GetSinceVersion(), expected.since) << expected.name;
            // The text comes from the freshly made object, not from the property record, so it is
            // the value that construction leaves: RunSpeed, for example, must read exactly
            // "1.000000", and "1" would fail.
            if (expected.defaultText != nullptr)
                EXPECT_STREQ(made->GetPropertyValueAsString(expected.name), expected.defaultText)
                    << expected.name;
        }
    }
}
} // namespace walkingtaskrecordstest
