/*
 * Checks what the game tasks have in common, using some of the real tasks and two small ones
 * defined here: agent memory, registration, parameters bound to variables, typed blackboard
 * access, proposed targets and time arithmetic. A task object carries the parameters shared by all
 * its agents, while changing state lies in each agent's instance at the task's offset, so tests
 * build a tree, make agents on it and step them or call Tick and CheckCondition directly. The
 * registry tests call LinkGameTaskClasses before they look anything up. Results are written as
 * numbers in many places: 0 is success, 1 failure and 2 running.
 */
#include "GameTaskFixture.h"
#include "ai/generic/BTTaskChangePropertyDecorator.h"
#include "ai/speakers/BehaviourTreePropertySpeaker.h"
#include "ai/speakers/SpeakerTable.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/bt/GameTaskClasses.h"
#include "game/bt/tasks/DravonTimerTasks.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIProperty.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>

// What every game task shares: per-agent blocks, registration and the
// catalogue, bound parameter reads, the typed blackboard variables and the
// condition and run sets.
namespace
{
class TaskFrame : public GameTaskFixture
{
};

// Reads its bound "Probe" parameter when it starts, so a test sees what a
// task below the scopes in force reads.
class BoundProbeTask : public RTTIReflectedNode<BoundProbeTask, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BoundProbeTask";
    static void RegisterRTTI(RTTIClassBuilder<BoundProbeTask>& builder)
    {
        builder.Add("Probe", &BoundProbeTask::m_probe, kBehaviourPropertyListenable);
    }
    // Succeeds in the same tick, so one step is enough for the read to happen while the
    // surrounding scopes are in force.
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override
    {
        (void)base;
        // m_probe is the value that stands when no scope in force supplies the bound variable.
        s_lastRead = ReadBoundFloat(*this, &ctx, "Probe", m_probe);
        return kBehaviourSuccess;
    }
    // Differs from both the 7 a scope supplies and the 0 the test resets s_lastRead to, so all
    // three outcomes can be told apart.
    float m_probe = -1.0f;
    // Static so the test can read it after the step without reaching into the agent's block. The
    // test has to reset it before each run.
    static inline float s_lastRead = 0.0f;
};

// A record that counts its destructions, to see the block's release.
struct CountedRecordValue
{
    // Shared by all instances, so tests compare it with a count taken just before the release they
    // watch.
    static inline int s_destroyed = 0;
    CountedRecordValue() noexcept = default;
    // Copies and temporaries are counted as well, which is why the release is expected to add
    // exactly one.
    ~CountedRecordValue() { ++s_destroyed; }
    CountedRecordValue(const CountedRecordValue&) = default;
    CountedRecordValue& operator=(const CountedRecordValue&) = default;
};

// Mixes a string, a counted object and a number with its own initial value. Together they show
// that the block is properly constructed and destroyed and not merely filled with zeros.
struct NamedRecordTaskData
{
    NameString remembered;
    CountedRecordValue counted;
    // A value other than zero, because zeroed memory would otherwise pass for a constructed
    // record.
    i32 starts = 7;
};

// Writes to its record once at the start and then runs until released, so the record is in use
// when the agent lets go of it.
class NamedRecordTask : public RTTIReflectedNode<NamedRecordTask, DravonActionTask<NamedRecordTaskData>>
{
public:
    static constexpr const char* kRTTIClassName = "NamedRecordTask";
    static void RegisterRTTI(RTTIClassBuilder<NamedRecordTask>& builder) { (void)builder; }
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override
    {
        // Finds this agent's record from the instance and the base, so one task object can serve
        // several agents without mixing their data.
        NamedRecordTaskData* data = TaskData(ctx, base);
        data->remembered = NameString("NamedRecordTaskText");
        ++data->starts;
        return kBehaviourRunning;
    }
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override
    {
        (void)ctx;
        (void)base;
        return kBehaviourRunning;
    }
};

// Builds a scope that sets one variable for the tasks below it, or none when `variable` is null.
// The result is a raw pointer which the caller has to hand on, to Own or to a parent through
// AddChild.
BTTaskChangePropertyDecorator* ScopeWith(const char* variable, const char* value)
{
    auto* scope = new BTTaskChangePropertyDecorator();
    if (variable != nullptr)
    {
        auto* speaker = new BehaviourTreePropertySpeaker();
        speaker->SetListenerName(variable);
        speaker->SetValue(value);
        scope->AddSpeaker(speaker);
    }
    return scope;
}
} // namespace

// Offsets belong to the tree and blocks to the agents: the same offset in two instances must lead
// to two separate records. The test runs one agent, then ends its branch, and looks each time at
// whether the other was touched.
TEST_F(TaskFrame, TwoAgentsOnOneTreeKeepSeparateBlocksAtTheSameOffsets)
{
    // A cooldown over a stopper check over a wait: records of both kinds.
    auto* cooldown = new BTTaskDravonCooldownDecorator();
    auto* check = new BTTaskDravonCheckStopperDecorator();
    auto* wait = new BTTaskDravonWait();
    cooldown->AddChild(check);
    check->AddChild(wait);
    Own(cooldown);
    Set(*cooldown, "CooldownTime", "5");
    Set(*check, "StopperName", "Watch");
    // Ten seconds keep the wait running through all the steps below, so only the stopper can end
    // the branch.
    Set(*wait, "WaitTime", "10");
    Set(*wait, "WaitTimeVar", "0");
    Agent& first = MakeAgent(*cooldown);
    // Taken after the first agent is made and compared after the second. Had the offsets moved,
    // the first agent's records would be looked for in the wrong places.
    const i32 offsets[] = {cooldown->GetContextOffset(), check->GetContextOffset(), wait->GetContextOffset()};
    Agent& second = MakeAgent(*cooldown);
    EXPECT_EQ(cooldown->GetContextOffset(), offsets[0]);
    EXPECT_EQ(check->GetContextOffset(), offsets[1]);
    EXPECT_EQ(wait->GetContextOffset(), offsets[2]);
    // Every record begins on a 16-byte boundary, counted from the start of the block.
    for (const i32 offset : offsets)
        EXPECT_EQ(offset % 16, 0);
    EXPECT_EQ(first.instance->GetContextSize(), second.instance->GetContextSize());
    // Records follow one another in tree order, so the child's begins where the parent's aligned
    // size ends.
    EXPECT_EQ(static_cast<u32>(offsets[1] - offsets[0]), cooldown->GetAlignedInstanceDataSize());
    // A record is the common header followed by the task's own data. The comparison is not for
    // equality, which leaves room for padding.
    EXPECT_GE(cooldown->GetInstanceDataSize(),
              sizeof(BehaviourRecordHeader) + sizeof(BTTaskDravonCooldownDecoratorData));

    // The first agent runs; the second's records stay idle and unstarted.
    EXPECT_EQ(Step(first), 2);
    EXPECT_TRUE(cooldown->TaskData(*first.instance, 0)->started);
    EXPECT_FALSE(cooldown->TaskData(*second.instance, 0)->started);
    // The raw record is read beside the typed data, since the running state is kept in the header
    // that all tasks share.
    EXPECT_EQ(wait->GetNodeRecord(*first.instance, 0)->state, 1);
    EXPECT_EQ(wait->GetNodeRecord(*second.instance, 0)->state, kBehaviourStateIdle);

    // One agent's run-out stopper ends its own branch only.
    GetStopperVariable(first.Blackboard(), "Watch")->expiry = GetTaskClockNow();
    // An expiry at the present clock time counts as run out by this step, so the check stops its
    // waiting child and answers failure.
    EXPECT_EQ(Step(first), 1);
    // The second agent has not been stepped until now. It starts its own wait and goes on running
    // although the first agent's branch has just failed.
    EXPECT_EQ(second.instance->TickTree(second.root), 2);
    // Its stopper of the same name lives on another blackboard and still has the expiry it was
    // made with.
    EXPECT_EQ(GetStopperVariable(second.Blackboard(), "Watch")->expiry, kTaskTimeNever);
}

// Follows one record from construction through a start to the agent's release.
TEST_F(TaskFrame, ARecordStartsWithItsInitialValuesAndIsDestroyedWhenTheAgentLetsGo)
{
    auto* task = new NamedRecordTask();
    Own(task);
    Agent& agent = MakeAgent(*task);
    // Points straight into the agent's block, so later changes are seen through it. It must not be
    // used once the agent has been released.
    const NamedRecordTaskData* data = task->TaskData(*agent.instance, 0);
    EXPECT_EQ(data->starts, 7);
    EXPECT_TRUE(data->remembered.IsEmpty());
    EXPECT_EQ(task->GetNodeRecord(*agent.instance, 0)->state, kBehaviourStateIdle);
    // No child list exists for an idle node.
    EXPECT_EQ(task->GetNodeRecord(*agent.instance, 0)->enabledChildren, nullptr);
    EXPECT_EQ(Step(agent), 2);
    // The start raised the initial 7 by one; 1 here would mean that the initial value had been
    // lost.
    EXPECT_EQ(data->starts, 8);
    EXPECT_EQ(data->remembered, NameString("NamedRecordTaskText"));
    // Read right before the release, as other records may have been destroyed earlier in the run.
    const int destroyedBefore = CountedRecordValue::s_destroyed;
    Release(agent);
    EXPECT_EQ(CountedRecordValue::s_destroyed, destroyedBefore + 1);
}

// For each listed class the name leads to its record, its catalogue entry and a newly made object,
// and the three have to agree. Parameters are compared by position, so their registration order is
// part of what is fixed here.
TEST_F(TaskFrame, TaskRecordsAreMadeByNameWithTheirParametersInOrder)
{
    LinkGameTaskClasses();
    struct Parameter
    {
        const char* name;
        u32 flags;
        const char* defaultText;
    };
    struct ClassCase
    {
        const char* className;
        std::vector<Parameter> parameters;
    };
    // Marks the parameters that may take their value from a variable. A plain 0 in the lists below
    // means that no flag is set.
    const u32 in = kBehaviourPropertyListenable;
    // Defaults are written as the property prints them: floats with six decimals, so 2 seconds is
    // "2.000000", and bools as "0" or "1".
    const std::vector<ClassCase> cases = {
        {"BTTaskDravonResetStopper",
         {{"StopperName", in, ""}, {"Time", in, "1.000000"}, {"IsSmartItemTimer", 0, "0"}}},
        {"BTTaskDravonCheckStopperDecorator",
         {{"InvertCondition", 0, "0"}, {"StopperName", in, ""}, {"CheckOnlyOnEnter", 0, "0"}}},
        {"BTTaskDravonCooldownDecorator",
         {{"CooldownTime", in, "0.000000"}, {"CooldownTimeVar", in, "0.000000"}}},
        {"BTTaskDravonEnsureMaxExecutionTimeDecorator",
         {{"Time", in, "2.000000"}, {"SuccessOnTimeout", in, "0"}}},
        {"BTTaskDravonExecuteOnlyOnceDecorator", {{"ReturnFailure", 0, "0"}}},
        {"BTTaskDravonWait", {{"WaitTime", in, "1.000000"}, {"WaitTimeVar", in, "0.250000"}}},
        {"BTTaskDravonWaitForActionCompletion",
         {{"MaxWaitTime", 0, "10.000000"}, {"WaitForFinalActionEnd", 0, "0"}}},
        // Tags and diary events; 0x80: the tag operations' value names.
        {"BTTaskDravonEntityAddTagDecorator",
         {{"Tag", in, ""}, {"OnEnter", 0x80, "0"}, {"OnComplete", 0x80, "1"}, {"OnInterrupt", 0x80, "1"}}},
        {"BTTaskDravonEntityAddTagInTarget",
         {{"Tag", in, ""}, {"Task", 0x80, "0"}, {"UseMeInsteadOfTarget", 0, "0"}}},
        {"BTTaskDravonEntityAddTagInTargetDecorator", {{"Tag", in, ""}}},
        {"BTTaskDravonEntityCheckTagDecorator",
         {{"Tag", in, ""}, {"CheckTargetInsteadOfMe", 0, "0"}, {"InvertCondition", 0, "0"}}},
        {"BTTaskDravonEntityCheckEventDecorator",
         {{"EventID", 0, ""}, {"EventSubID", 0, ""}, {"PrevDays", 0, "-1"}, {"InvertCondition", 0, "0"}}},
        {"BTTaskDravonEntityCheckLastNightsEventDecorator",
         {{"EventID", 0, ""}, {"EventSubID", 0, ""}, {"InvertCondition", 0, "0"}}},
    };
    for (const ClassCase& classCase : cases)
    {
        SCOPED_TRACE(classCase.className);
        const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(classCase.className);
        // The record is dereferenced from here on, so a class that is not registered ends the test
        // at once.
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->GetBaseClass(), nullptr);
        EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "BehaviourNode");
        EXPECT_EQ(record->GetClassId(), ClassFactory::FindClassId(classCase.className));
        const DravonTaskClassEntry* entry = FindDravonTaskClass(classCase.className);
        ASSERT_NE(entry, nullptr);
        // The catalogue points at the very record the registry returns, not at a second one with
        // the same name.
        EXPECT_EQ(entry->record, record);
        EXPECT_NE(entry->helpText, nullptr);
        const Dynarray<RTTIProperty*>& properties = record->GetProperties();
        // Has to hold before the loop below, which indexes the properties by the expected list.
        ASSERT_EQ(properties.Size(), static_cast<i32>(classCase.parameters.size()));
        // The factory hands over a new object, which is destroyed at the end of each round.
        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(classCase.className));
        ASSERT_NE(made, nullptr);
        // The cast down from the reflection base relies on the check above that the class derives
        // from BehaviourNode.
        EXPECT_STREQ(static_cast<BehaviourNode*>(made.get())->GetClassName(), classCase.className);
        for (size_t i = 0; i < classCase.parameters.size(); ++i)
        {
            const Parameter& expected = classCase.parameters[i];
            EXPECT_STREQ(properties[static_cast<i32>(i)]->GetName(), expected.name);
            EXPECT_EQ(properties[static_cast<i32>(i)]->GetFlags(), expected.flags) << expected.name;
            EXPECT_NE(properties[static_cast<i32>(i)]->GetHelpText(), nullptr) << expected.name;
            // Read from the newly made object, so this tests the value the constructor leaves as
            // well as how the property turns it into text.
            EXPECT_STREQ(made->GetPropertyValueAsString(expected.name), expected.defaultText)
                << expected.name;
        }
    }
    // Registering again answers the same record and catalogues nothing new.
    const i32 catalogued = GetDravonTaskCatalogue().Size();
    // The existing record comes back, and pointers to it held elsewhere, such as those in the
    // catalogue, stay valid.
    EXPECT_EQ(RegisterDravonTaskClass<BTTaskDravonWait>(), BTTaskDravonWait::GetStaticRTTIClass());
    LinkGameTaskClasses();
    EXPECT_EQ(GetDravonTaskCatalogue().Size(), catalogued);
}

// The registered game task classes against the catalogue of the classes
// built so far, with their shapes; each family that lands adds its lines.
TEST_F(TaskFrame, TheCatalogueHoldsExactlyTheBuiltTaskClassesWithTheirShapes)
{
    LinkGameTaskClasses();
    // Each pair is a class name and a shape code: "A" as for the wait, "D" as for the cooldown and
    // "AD" as for the stopper check. Names are compared letter by letter with the registered ones,
    // so a renamed class needs its line changed here too.
    const std::vector<std::pair<std::string, std::string>> expected = {
        // Movement-state gates and waits, danger modules on the path.
        {"BTTaskDravonEntityCheckGamepadMoveAttemptDecorator", "D"},
        {"BTTaskDravonEntityCheckIfTargetIsOnSameFloorDecorator", "D"},
        {"BTTaskDravonEntityIsDangerModuleOnMyPathDecorator", "D"},
        {"BTTaskDravonEntityIsDuringMovementDecorator", "D"},
        {"BTTaskDravonEntityIsDuringSpecialMovementDecorator", "D"},
        {"BTTaskDravonEntityIsTargetOnMyMovementPathDecorator", "D"},
        {"BTTaskDravonEntityWaitWhileGamepadMovemement", "A"},
        {"BTTaskDravonEntityWaitWhileMovemement", "A"},
        // Stoppers and timers.
        {"BTTaskDravonCheckStopperDecorator", "AD"},
        {"BTTaskDravonCooldownDecorator", "D"},
        {"BTTaskDravonEnsureMaxExecutionTimeDecorator", "AD"},
        {"BTTaskDravonExecuteOnlyOnceDecorator", "D"},
        {"BTTaskDravonResetStopper", "A"},
        {"BTTaskDravonWait", "A"},
        {"BTTaskDravonWaitForActionCompletion", "A"},
        // Go-to and chase.
        {"BTTaskDravonEntityGoTo", "A"},
        {"BTTaskDravonEntityChaseTarget", "A"},
        // Random room.
        {"BTTaskDravonEntityFindRandomRoom", "A"},
        // Destination setters and checks.
        {"BTTaskDravonEntitySetDestinationAction", "A"},
        {"BTTaskDravonEntitySetPositionTowardsCamera", "A"},
        {"BTTaskDravonDwellerIsForcedGoToDestinationPresentDecorator", "AD"},
        {"BTTaskDravonCheckPositionDecorator", "D"},
        {"BTTaskDravonCheckGoToDestinationDecorator", "D"},
        // Turning, teleport and movement settings.
        {"BTTaskDravonEntityTurnTowardsPoint", "A"},
        {"BTTaskDravonTeleport", "A"},
        {"BTTaskDravonSetMovementSpeedMultipliers", "A"},
        {"BTTaskDravonEntitySetResolvePositionConflicts", "A"},
        {"BTTaskDravonEntitySetResolvePositionConflictsDecorator", "D"},
        // Blackboard values.
        {"BTTaskDravonCheckValueDecorator", "AD"},
        {"BTTaskDravonCheckMutipleValuesDecorator", "D"},
        {"BTTaskDravonValueComparatorDecorator", "D"},
        {"BTTaskDravonRememberValue", "A"},
        {"BTTaskDravonRememberRemoteValue", "A"},
        {"BTTaskDravonEntityChangeIntValue", "A"},
        {"BTTaskDravonEntityCheckIntDecorator", "D"},
        // Tags and diary events.
        {"BTTaskDravonEntityAddTagDecorator", "D"},
        {"BTTaskDravonEntityAddTagInTarget", "A"},
        {"BTTaskDravonEntityAddTagInTargetDecorator", "D"},
        {"BTTaskDravonEntityCheckTagDecorator", "D"},
        {"BTTaskDravonEntityCheckEventDecorator", "D"},
        {"BTTaskDravonEntityCheckLastNightsEventDecorator", "D"},
        // Character parameters, psyche and hit points.
        {"BTTaskDravonEntityCheckParameterLevelDecorator", "AD"},
        {"BTTaskDravonEntityCheckParameterValueDecorator", "AD"},
        {"BTTaskDravonEntityCheckParameterLevelChangeDecorator", "D"},
        {"BTTaskDravonEntityChangeParameter", "A"},
        {"BTTaskDravonEntitySolveParameterDependencyShelter", "A"},
        {"BTTaskDravonEntityCheckPsycheDecorator", "D"},
        {"BTTaskDravonEntityHPCheckDecorator", "D"},
        {"BTTaskDravonEntityCompareHPDecorator", "D"},
        {"BTTaskDravonEntityRecoveryInfoDecorator", "D"},
        // The AI-constants scope.
        {"BTTaskDravonEntityGetAIConstantsDecorator", "D"},
        // Remembered enemies.
        {"BTTaskDravonEntityRememberedEnemy", "A"},
        {"BTTaskDravonEntityGetRememberedEnemies", "A"},
        {"BTTaskDravonEntityRememberedEnemyDecorator", "D"},
        {"BTTaskDravonEntityIsTargetRememberedDecorator", "D"},
        // Distance to the target.
        {"BTTaskDravonEntityCheckDistanceToTargetDecorator", "D"},
        {"BTTaskDravonEntityCheckDistanceToTargetChangeDecorator", "D"},
        {"BTTaskDravonEntitySaveDistanceToTarget", "A"},
        // The sensor condition and the sight decorators.
        {"BTTaskDravonEntitySensorConditionDecorator", "AD"},
        {"BTTaskDravonEntityIsRememberedEnemyInSightDecorator", "D"},
        {"BTTaskDravonEntityIsTaggedEntityInSightDecorator", "D"},
        // Noise, nearby characters, damage and searches.
        {"BTTaskDravonEntityCheckNoiseDecorator", "D"},
        {"BTTaskDravonEntityCheckNearEntitiesDecorator", "D"},
        {"BTTaskDravonEntityReceivedDamageDecorator", "D"},
        {"BTTaskDravonEntityCheckIfTargetIsDuringLookupDecorator", "D"},
        // Trigger decorators.
        {"BTTaskDravonEntityCheckTriggerDecorator", "D"},
        {"BTTaskDravonEntityIsInTriggerDecorator", "AD"},
        // Forced target, targeting and the group test.
        {"BTTaskDravonDwellerIsForcedTargetPresentDecorator", "AD"},
        {"BTTaskDravonTargetingDecorator", "AD"},
        {"BTTaskDravonEntityTargetHasTheSameGroupDecorator", "D"},
        // Enemy patrols.
        {"BTTaskDravonEntityEnemyChangePatrolPath", "A"},
        {"BTTaskDravonEntityEnemyChoosePatrolNode", "A"},
        {"BTTaskDravonEntityEnemyExecutePatrolNode", "A"},
        // The room-by-room search.
        {"BTTaskDravonEntityLookForEnemyDecorator", "AD"},
        {"BTTaskDravonEntityLookForEnemyGetFirstLevelAndRoom", "A"},
        {"BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel", "A"},
        // Shooting gates.
        {"BTTaskDravonEntityShootDetectorDecorator", "D"},
        {"BTTaskDravonEntityShootingSeriesDecorator", "D"},
        {"BTTaskDravonEntityCheckHitProbabilityDecorator", "D"},
        {"BTTaskDravonDwellerAnyShootTargetsDecorator", "D"},
        // The shot itself.
        {"BTTaskDravonEntityShoot", "A"},
        // Combat mode, weapon range and facing.
        {"BTTaskDravonEntityEnableCombatMode", "A"},
        {"BTTaskDravonEntityCheckIfIsInCombatModeDecorator", "AD"},
        {"BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator", "AD"},
        {"BTTaskDravonEntityIsTargetInWeaponsRangeDecorator", "AD"},
        {"BTTaskDravonEntityIsTurnedTowardsEnemyDecorator", "AD"},
        {"BTTaskDravonEntityRotateTowardsTargetDecorator", "AD"},
        {"BTTaskDravonEntityBlockTarget", "A"},
        // Cover and flanking positions.
        {"BTTaskDravonEntityTakeCoverAgainstAttacker", "A"},
        {"BTTaskDravonEntityFindFlankingPos", "A"},
        // Close combat.
        {"BTTaskDravonEntityCloseCombat", "A"},
        {"BTTaskDravonEntityWaitWhileInCloseCombat", "A"},
        {"BTTaskDravonEntityWaitForCombatCooldown", "A"},
        {"BTTaskDravonEntityCloseCombatAwerenessDecorator", "D"},
        {"BTTaskDravonEntityCloseCombatResultDecorator", "D"},
        {"BTTaskDravonEntityIsInCloseCombatDecorator", "D"},
        {"BTTaskDravonEntityIsInCloseCombatCooldownDecorator", "D"},
        {"BTTaskDravonEntityIsInCloseCombatRangeDecorator", "AD"},
        // Child protection.
        {"BTTaskDravonEntityChildGetProtector", "A"},
        {"BTTaskDravonEntityChildGetProtectorDecorator", "D"},
        {"BTTaskDravonEntityIsProtectorDecorator", "D"},
        {"BTTaskDravonEntityIsProtectorOutsideDecorator", "D"},
        {"BTTaskDravonEntityIsTargetMyProtectorDecorator", "D"},
        {"BTTaskDravonEntityChildAddInteractionPoints", "A"},
        // Finding items.
        {"BTTaskDravonFindItem", "A"},
        // Item actions.
        {"BTTaskDravonEntityItemReservation", "A"},
        {"BTTaskDravonEntityRunActionDecorator", "AD"},
        {"BTTaskDravonEntityIsRunningItemActionDecorator", "AD"},
        {"BTTaskDravonEntityCheckDestinationItemStateDecorator", "AD"},
        {"BTTaskDravonEntityCheckLastItemActionResult", "A"},
        // Carrying, inventory and consumption.
        {"BTTaskDravonEntityCarryItem", "A"},
        {"BTTaskDravonEntityCarryItemDecorator", "D"},
        {"BTTaskDravonEntityWaitForCarriedItemCooldown", "A"},
        {"BTTaskDravonEntityCheckInventoryDecorator", "D"},
        {"BTTaskDravonEntityCheckMultipleInventoryDecorator", "D"},
        {"BTTaskDravonEntityMakeTargetConsumeItem", "A"},
        {"BTTaskDravonEntityCanListenToGuitarPlayDecorator", "AD"},
        // Animations, and the two-character synchronised ones.
        {"BTTaskDravonEntityPlayAnimation", "A"},
        {"BTTaskDravonEntityWaitForAnimation", "A"},
        {"BTTaskDravonEntityAddAnimationTag", "A"},
        {"BTTaskDravonEntityCheckAnimationTagDecorator", "D"},
        {"BTTaskDravonEntityStartSynchroAnimation", "A"},
        {"BTTaskDravonEntityAcceptSynchroAnimation", "A"},
        // Smart items and item trees.
        {"BTTaskDravonEntityFindAndRunSmartItem", "A"},
        {"BTTaskDravonEntityRunItemTree", "A"},
        // Script calls, host events and debug lines.
        {"BTTaskDravonDebugMessage", "A"},
        {"BTTaskDravonEpicBlackboardDump", "A"},
        {"BTTaskDravonExecuteLuaFunction", "A"},
        {"BTTaskDravonSendEvent", "A"},
        // Sounds.
        {"BTTaskDravonStartSoundFX", "A"},
        {"BTTaskDravonStopSoundFX", "A"},
        {"BTTaskDravonEntityPlaySoundFromTable", "A"},
        {"BTTaskDravonEntityMakeSound", "A"},
        // The camera and the player's input.
        {"BTTaskDravonBlockCamera", "A"},
        {"BTTaskDravonDwellerIsControlledWithGamepad", "D"},
        {"BTTaskDravonForceBlockGamepadInput", "A"},
        {"BTTaskDravonForceUnlockGamepadCamera", "A"},
        {"BTTaskDravonSetCameraPosition", "A"},
        {"BTTaskDravonSetCameraVerticalFocusOffset", "A"},
        {"BTTaskDravonSetCameraZoom", "A"},
        {"ZK_BTTaskDravonBlockMouseInput", "A"},
        // The run, the day, the scene and their gates.
        {"BTTaskEndGame", "A"},
        {"BTTaskDravonActivateFSE", "A"},
        {"BTTaskDravonBlockSceneTransition", "A"},
        {"BTTaskDravonChangeScene", "A"},
        {"BTTaskDravonCheckGameDayDecorator", "D"},
        {"BTTaskDravonCheckLocationTagDecorator", "D"},
        {"BTTaskDravonEnableFieldOfVision", "A"},
        {"BTTaskDravonEndScavenge", "A"},
        {"BTTaskDravonIsDuringIntroDecorator", "D"},
        {"BTTaskDravonIsWinterDecorator", "D"},
        {"BTTaskDravonLogQuestEvent", "A"},
        {"BTTaskDravonPauseGameClock", "A"},
        {"BTTaskDravonSkipTime", "A"},
        // Dweller search, focus and scavenging gates, the state icon,
        // suffering and removal.
        {"BTTaskDravonEntityFindDwellerByParameter", "A"},
        {"BTTaskDravonEntityIsSelectedDecorator", "D"},
        {"BTTaskDravonEntityIsScavengeModeDecorator", "D"},
        {"BTTaskDravonEntityStateIconDecorator", "D"},
        {"BTTaskDravonEntitySuffer", "A"},
        {"BTTaskDravonEntityWaitForSuffer", "A"},
        {"BTTaskDravonEntitySuicide", "A"},
        // UI, messages and sequences.
        {"BTTaskDravonEntityDisplayMessage", "A"},
        {"BTTaskDravonFadeInOut", "A"},
        {"BTTaskDravonHideCompoundElement", "A"},
        {"BTTaskDravonHideUI", "A"},
        {"BTTaskDravonOpenMessageBox", "A"},
        {"BTTaskDravonStartSeque_nceAction", "A"},
        // Speech: lines in bubbles and the waits on them.
        {"BTTaskDravonEntitySpeak", "A"},
        {"BTTaskDravonEntityWaitAfterSpeech", "A"},
        {"BTTaskDravonEntityWaitForSpeak", "A"},
        {"BTTaskDravonEntityWaitWhileBlockingSpeech", "A"},
        // Conversations.
        {"BTTaskDravonEntityStartConversation", "A"},
        {"BTTaskDravonEntityAcceptConversation", "A"},
        {"BTTaskDravonEntityWaitForConversationEnd", "A"},
        {"BTTaskDravonIsDuringConversationDecorator", "AD"},
        // NPC requests, visits and joining the shelter.
        {"BTTaskDravonEntityEnableNPCRequest", "A"},
        {"BTTaskDravonEntityIsDuringNPCRequestDecorator", "AD"},
        {"BTTaskDravonEntityCheckLastNPCRequestResultDecorator", "AD"},
        {"BTTaskDravonEntityBeginVisit", "A"},
        {"BTTaskDravonEntityJoinShelter", "A"},
    };
    // Copied out of the catalogue so it can be sorted without disturbing the entries.
    std::vector<std::pair<std::string, std::string>> registered;
    for (const DravonTaskClassEntry& entry : GetDravonTaskCatalogue())
        registered.emplace_back(entry.className, DravonTaskShapeCode(entry.shape));
    // The order in which classes were registered carries no meaning here. Pairs sort by name and
    // then by shape.
    std::sort(registered.begin(), registered.end());
    // Families list their classes in groups; compared in name order.
    std::vector<std::pair<std::string, std::string>> sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    // Comparing whole sorted lists catches a missing class, an extra one, a duplicate and a wrong
    // shape in one check.
    EXPECT_EQ(registered, sortedExpected);
}

// Every catalogued class is registered under its own name, on the record
// trees and saved games expect below it: "BehaviourNode", except the three
// tasks built on another task; the versioned classes carry their version and
// only the three undocumented classes lack a help text.
TEST_F(TaskFrame, EveryCatalogueEntryHasItsBaseRecordVersionAndHelpText)
{
    LinkGameTaskClasses();
    // Maps a class to its direct base; a class that is not listed is expected directly on
    // "BehaviourNode".
    const std::map<std::string, std::string> derived = {
        {"BTTaskDravonEntityChaseTarget", "BTTaskDravonEntityGoTo"},
        {"BTTaskDravonEntityFindAndRunSmartItem", "BTTaskDravonFindItem"},
        {"BTTaskDravonEntityGetAIConstantsDecorator", "BTTaskChangePropertyDecorator"},
    };
    // A class that is not listed is expected at version 0, so raising the version of a class means
    // adding or changing a line here.
    const std::map<std::string, u32> versioned = {
        {"BTTaskDravonEntityIsSelectedDecorator", 2u},
        {"BTTaskDravonCheckValueDecorator", 2u},
        {"BTTaskDravonEntityFindRandomRoom", 2u},
        {"BTTaskDravonEntityIsDangerModuleOnMyPathDecorator", 2u},
        {"BTTaskDravonEntityIsRunningItemActionDecorator", 2u},
        {"BTTaskDravonEntityPlayAnimation", 2u},
        {"BTTaskDravonEntityTurnTowardsPoint", 2u},
        {"BTTaskDravonFindItem", 2u},
        {"BTTaskDravonSetCameraPosition", 2u},
        {"BTTaskDravonEntitySpeak", 3u},
        {"BTTaskDravonEntityAcceptConversation", 2u},
    };
    const std::set<std::string> withoutHelp = {
        "BTTaskDravonEntitySetResolvePositionConflicts",
        "BTTaskDravonEntitySetResolvePositionConflictsDecorator",
        "BTTaskDravonEntityStateIconDecorator",
    };
    for (const DravonTaskClassEntry& entry : GetDravonTaskCatalogue())
    {
        SCOPED_TRACE(entry.className);
        // The record is used without further checks below.
        ASSERT_NE(entry.record, nullptr);
        EXPECT_STREQ(entry.record->GetClassName(), entry.className);
        const RTTIClass* base = entry.record->GetBaseClass();
        ASSERT_NE(base, nullptr);
        const auto derivedBase = derived.find(entry.className);
        EXPECT_STREQ(base->GetClassName(),
                     derivedBase != derived.end() ? derivedBase->second.c_str() : "BehaviourNode");
        const auto version = versioned.find(entry.className);
        EXPECT_EQ(entry.record->GetVersion(), version != versioned.end() ? version->second : 0u);
        // Compares two truths, so it fails both when a help text is missing from a class not
        // listed above and when a listed class has gained one.
        EXPECT_EQ(entry.helpText == nullptr, withoutHelp.count(entry.className) == 1);
        // Without a create function the class could be looked up by name but not built from it.
        EXPECT_NE(entry.record->GetCreateFunction(), nullptr);
        EXPECT_NE(FindDravonTaskClass(entry.className), nullptr);
    }
}

// Binds five made-up parameters to variables of the same names and feeds texts through a table.
// Each read is given a stored value different from the expected one, so falling back on it would
// show.
TEST_F(TaskFrame, BoundReadsConvertTheVariableTextPerParameterKind)
{
    // The wait only carries the bindings. The reads go by the name passed in, so the parameters
    // need not be its own.
    auto* node = new BTTaskDravonWait();
    Own(node);
    for (const char* parameter : {"Flag", "Count", "Span", "Key", "Keys"})
        Bind(*node, parameter, parameter);
    Agent& agent = MakeAgent(*node);
    // Stands in for a scope, so texts can be changed between reads without building a tree. The
    // instance keeps its address, and the pointer is set back to null further down, while the
    // table still exists.
    SpeakerTable table;
    agent.instance->SetSpeakerTable(&table);
    BehaviourTreeInstance* ctx = agent.instance.get();

    struct BoolCase
    {
        const char* text;
        bool expected;
    };
    // Exactly "1" and lower-case "true" count as true. Other spellings are false and do not fall
    // back on the stored value.
    for (const BoolCase& c : std::vector<BoolCase>{{"1", true},
                                                   {"true", true},
                                                   {"TRUE", false},
                                                   {"True", false},
                                                   {"0", false},
                                                   {"yes", false},
                                                   {"", false}})
    {
        table.Set("Flag", c.text);
        // The stored value is the opposite of the expected one, so a read that ignored the
        // variable would fail in every case.
        EXPECT_EQ(ReadBoundBool(*node, ctx, "Flag", !c.expected), c.expected) << c.text;
    }
    struct IntCase
    {
        const char* text;
        i32 expected;
    };
    // Leading blanks and a sign are accepted and reading stops at the first character that is no
    // digit, so "  -7 apples" gives -7. Text that does not begin with a number gives 0.
    for (const IntCase& c :
         std::vector<IntCase>{{"42", 42}, {"  -7 apples", -7}, {"+3", 3}, {"x9", 0}, {"", 0}})
    {
        table.Set("Count", c.text);
        EXPECT_EQ(ReadBoundInt(*node, ctx, "Count", 99), c.expected) << c.text;
        // The unsigned read takes the same text through the signed value: -7 comes out as
        // 4294967289.
        EXPECT_EQ(ReadBoundUInt(*node, ctx, "Count", 99u), static_cast<u32>(c.expected)) << c.text;
    }
    struct FloatCase
    {
        const char* text;
        float expected;
    };
    // Exponents are understood and trailing text is dropped, so "1e1s" is 10. Text without a
    // number gives 0, not the stored 99.
    for (const FloatCase& c :
         std::vector<FloatCase>{{"2.5", 2.5f}, {"1e1s", 10.0f}, {"-0.25", -0.25f}, {"abc", 0.0f}})
    {
        table.Set("Span", c.text);
        EXPECT_FLOAT_EQ(ReadBoundFloat(*node, ctx, "Span", 99.0f), c.expected) << c.text;
    }
    table.Set("Key", "Door");
    EXPECT_EQ(ReadBoundName(*node, ctx, "Key", NameString("Stored")), NameString("Door"));
    struct ListCase
    {
        const char* text;
        std::vector<std::string> expected;
    };
    // The text is cut at every comma and the pieces are kept as they are: "a, b" keeps the blank
    // before b, and "a,b," has an empty third piece after its last comma.
    for (const ListCase& c : std::vector<ListCase>{
             {"a,b,", {"a", "b", ""}}, {"", {""}}, {"one", {"one"}}, {"a, b", {"a", " b"}}, {",", {"", ""}}})
    {
        table.Set("Keys", c.text);
        // Holds an entry that is in none of the expected lists, so it would be noticed if the
        // bound text were added to the stored list instead of replacing it.
        DynarraySafe<NameString> stored;
        stored.Add(NameString("stored"));
        DynarraySafe<NameString> read;
        ReadBoundNameList(*node, ctx, "Keys", stored, read);
        std::vector<std::string> pieces;
        for (const NameString& piece : read)
            pieces.emplace_back(piece.c_str());
        EXPECT_EQ(pieces, c.expected) << c.text;
    }

    // A variable without a text: zero values, a line for the numeric and
    // bool reads only.
    table.Set("Count", nullptr);
    table.Set("Key", nullptr);
    // The counts below refer to the two reads that follow, not to anything logged before.
    m_log.Clear();
    // The variable exists, so the stored 5 is not used even though there is no text to convert.
    EXPECT_EQ(ReadBoundInt(*node, ctx, "Count", 5), 0);
    EXPECT_EQ(m_log.Count("Speaker: \"Count\" has NULL value"), 1) << m_log.All();
    EXPECT_TRUE(ReadBoundName(*node, ctx, "Key", NameString("Stored")).IsEmpty());
    // Still the one line from the integer read: the name read gives an empty name silently.
    EXPECT_EQ(m_log.Count("NULL value"), 1);

    // The stored value stands without a listener, without an instance,
    // without a scope in force and for a variable the scope lacks.
    EXPECT_FLOAT_EQ(ReadBoundFloat(*node, ctx, "Unbound", 3.0f), 3.0f);
    // A null instance is a permitted argument and means that no variables are in reach.
    EXPECT_FLOAT_EQ(ReadBoundFloat(*node, nullptr, "Span", 3.0f), 3.0f);
    // The table stays in force but no longer knows "Span", which is a different case from a
    // variable that is present with a null text.
    table.Clear();
    EXPECT_FLOAT_EQ(ReadBoundFloat(*node, ctx, "Span", 3.0f), 3.0f);
    // Takes the local table out of the instance, both for the last case and because the agent goes
    // on existing after the table is gone.
    agent.instance->SetSpeakerTable(nullptr);
    EXPECT_FLOAT_EQ(ReadBoundFloat(*node, ctx, "Span", 3.0f), 3.0f);
    DynarraySafe<NameString> stored;
    stored.Add(NameString("kept"));
    DynarraySafe<NameString> read;
    // With nothing in force the stored list is copied to the result, just as the single-value
    // reads return their stored value.
    ReadBoundNameList(*node, ctx, "Keys", stored, read);
    ASSERT_EQ(read.Size(), 1);
    EXPECT_EQ(read[0], NameString("kept"));
}

// An inner scope replaces the outer one for the tasks below it; the two are not merged. To pass a
// variable on, the inner scope has to be bound to it itself.
TEST_F(TaskFrame, AnOuterScopesVariableReachesATaskOnlyWhenTheInnerScopePassesItOn)
{
    struct ScopeCase
    {
        const char* name;
        bool innerPassesOn;
        float expected;
    };
    for (const ScopeCase& c :
         std::vector<ScopeCase>{{"passed on", true, 7.0f}, {"not passed on", false, -1.0f}})
    {
        SCOPED_TRACE(c.name);
        BTTaskChangePropertyDecorator* outer = ScopeWith("Speed", "7");
        BTTaskChangePropertyDecorator* inner = ScopeWith("Other", "1");
        // The inner scope listens to the outer "Speed" and offers it under the same name. Without
        // this the probe finds only "Other" and keeps its own -1.
        if (c.innerPassesOn)
            Bind(*inner, "Speed", "Speed");
        auto* probe = new BoundProbeTask();
        Bind(*probe, "Probe", "Speed");
        // The tree is put together from the top down, and Own is then given just the root.
        outer->AddChild(inner);
        inner->AddChild(probe);
        Own(outer);
        Agent& agent = MakeAgent(*outer);
        // Clears the value left by the previous round, so a probe that never started would show 0
        // and not the earlier 7.
        BoundProbeTask::s_lastRead = 0.0f;
        EXPECT_EQ(Step(agent), 0);
        EXPECT_FLOAT_EQ(BoundProbeTask::s_lastRead, c.expected);
    }
}

// Asking for a variable that does not exist creates it with its initial values. A name that
// already holds another type is refused with null and a log line, and its contents are left alone.
TEST_F(TaskFrame, TypedVariablesAreMadeEmptyAndRefusedWhenTheNameHoldsAnotherType)
{
    // A bare blackboard is enough, as the typed getters need neither an agent nor a tree.
    AIBlackboard blackboard;
    DravonStopper* stopper = GetStopperVariable(blackboard, "S");
    ASSERT_NE(stopper, nullptr);
    // A new stopper is enabled yet never runs out, so asking about one that nobody has set does
    // not end a branch.
    EXPECT_EQ(stopper->expiry, kTaskTimeNever);
    EXPECT_TRUE(stopper->enabled);
    EXPECT_TRUE(stopper->name.IsEmpty());
    DravonFoundItems* found = GetFoundItemsVariable(blackboard, "FoundItems");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->count, 0);
    // Looks at the last slot of the fixed array, to see that the initial values reach its end and
    // not just the first entries.
    EXPECT_EQ(found->entries[DravonFoundItems::kCapacity - 1].entity, nullptr);
    DravonGoToDestination* destination = GetGoToDestinationVariable(blackboard, "GoToDestination");
    ASSERT_NE(destination, nullptr);
    EXPECT_EQ(destination->action, nullptr);
    EXPECT_TRUE(destination->overrideAnimation.IsEmpty());
    DravonLevelData* level = GetLevelDataVariable(blackboard);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->groupId, 0);

    // The 4-byte integer and float share one type; the entity request is the
    // player's order record.
    i32* handle = GetIntObjectVariable(blackboard, "Handle");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(*handle, 0);
    *handle = 0x3f800000;
    // The float getter accepts the variable made by the integer getter and gives access to the
    // same four bytes. Nothing is converted: the bit pattern 0x3f800000 is simply the float 1.0.
    ASSERT_NE(GetFloatObjectVariable(blackboard, "Handle"), nullptr);
    EXPECT_FLOAT_EQ(*GetFloatObjectVariable(blackboard, "Handle"), 1.0f);
    GetForcedTargetVariable(blackboard)->orderCounter = 3;
    ASSERT_NE(GetEntityRequestVariable(blackboard, kBlackboardForcedTarget), nullptr);
    // Both getters reach one record, so the counter written through the first is read through the
    // second.
    EXPECT_EQ(GetEntityRequestVariable(blackboard, kBlackboardForcedTarget)->orderCounter, 3);

    // Every clash is logged once per access and answers null.
    blackboard.SetInt("Plain", 4);
    struct Clash
    {
        const char* name;
        // The getters return pointers to different types, so each is turned into a plain pointer
        // that one loop can compare with null.
        std::function<const void*()> access;
    };
    // Relies on "S", "FoundItems" and "Handle" having been made above with their types. The list
    // covers a plain value asked for as an object and objects asked for as other objects, in both
    // directions for the stopper and the integer.
    const std::vector<Clash> clashes = {
        {"Plain", [&] { return static_cast<const void*>(GetStopperVariable(blackboard, "Plain")); }},
        {"S", [&] { return static_cast<const void*>(GetFoundItemsVariable(blackboard, "S")); }},
        {"FoundItems",
         [&] { return static_cast<const void*>(GetGoToDestinationVariable(blackboard, "FoundItems")); }},
        {"Handle", [&] { return static_cast<const void*>(GetStopperVariable(blackboard, "Handle")); }},
        {"S", [&] { return static_cast<const void*>(GetIntObjectVariable(blackboard, "S")); }},
    };
    for (const Clash& clash : clashes)
    {
        // Cleared for each access, so the exact count of one also catches a getter that logs
        // twice.
        m_log.Clear();
        EXPECT_EQ(clash.access(), nullptr) << clash.name;
        EXPECT_EQ(m_log.Count(std::string("AI blackboard type inconsistency for variable ") + clash.name), 1)
            << clash.name;
    }
    // The refused access has neither replaced nor reset the plain value.
    EXPECT_EQ(blackboard.GetInt("Plain"), 4);
}

// Both stopper tasks meet a bool under their stopper's name. They must report failure and not
// overwrite the value or go on without a stopper.
TEST_F(TaskFrame, StopperTasksFailAfterTheLoggedClashAndLeaveTheVariable)
{
    auto* reset = new BTTaskDravonResetStopper();
    Own(reset);
    Set(*reset, "StopperName", "Busy");
    auto* check = new BTTaskDravonCheckStopperDecorator();
    check->AddChild(new BTTaskDravonWait());
    Own(check);
    Set(*check, "StopperName", "Busy");
    Agent& resetter = MakeAgent(*reset);
    Agent& checker = MakeAgent(*check);
    // Stored before any task is ticked. Otherwise the first access would create a stopper under
    // the name and there would be no clash.
    resetter.Blackboard().SetBool("Busy", true);
    checker.Blackboard().SetBool("Busy", true);
    m_log.Clear();
    // Tick is called on the node itself, so the answer is the task's own.
    EXPECT_EQ(reset->Tick(*resetter.instance, 0), 1);
    EXPECT_EQ(m_log.Count("AI blackboard type inconsistency for variable Busy"), 1);
    EXPECT_EQ(check->CheckCondition(*checker.instance, 0), 1);
    // Ticked all the same, its failing test ends the branch (its idle child
    // is started once, as for any action decorator ending as it starts).
    EXPECT_EQ(check->Tick(*checker.instance, 0), 2);
    EXPECT_EQ(check->Tick(*checker.instance, 0), 1);
    // The count has run on since the log was cleared: one line from the reset task and three from
    // the checker's evaluation and two ticks.
    EXPECT_EQ(m_log.Count("AI blackboard type inconsistency for variable Busy"), 4);
    EXPECT_TRUE(resetter.Blackboard().GetBool("Busy"));
    // Without an agent there is no blackboard: the tasks fail without a line.
    BehaviourTreeInstance orphan;
    // The instance is built by hand, without the fixture's MakeAgent, and so has no agent entity
    // behind it.
    ASSERT_TRUE(orphan.Build(reset));
    EXPECT_EQ(reset->Tick(orphan, 0), 1);
    // As the instance was built by hand, its records are also released by hand, before it goes out
    // of scope.
    reset->ReleaseInstanceData(orphan, 0);
}

// A proposed target is written to the condition set while the earlier one is kept in the record.
// Restore puts the earlier one back when the child refuses, and Commit writes the proposed one to
// both sets. The rest of the test covers the small helpers the gates share.
TEST_F(TaskFrame, AProposedTargetIsRestoredOnAFailedChildAndCommittedToBothSets)
{
    DravonGameEntity before, proposed;
    AIBlackboard blackboard;
    GetEntityVariable(blackboard, kBlackboardConditionAttackTarget)->entity = &before;
    DravonProposedTarget record;
    record.Propose(blackboard, &proposed);
    // Proposing again without a restore must not replace the saved entity. If it did, the restore
    // below would bring back `proposed` instead of `before`.
    record.Propose(blackboard, &proposed);
    EXPECT_EQ(GetEntityVariable(blackboard, kBlackboardConditionAttackTarget)->entity.Get(), &proposed);
    record.Restore(blackboard);
    EXPECT_EQ(GetEntityVariable(blackboard, kBlackboardConditionAttackTarget)->entity.Get(), &before);
    record.Propose(blackboard, &proposed);
    // Afterwards nothing is saved any more, so the next proposal saves whatever target is current
    // at that time.
    record.Commit(blackboard);
    EXPECT_EQ(GetEntityVariable(blackboard, kBlackboardAttackTarget)->entity.Get(), &proposed);
    EXPECT_EQ(GetEntityVariable(blackboard, kBlackboardConditionAttackTarget)->entity.Get(), &proposed);
    EXPECT_FALSE(record.saved);
    // A saved entity destroyed before the restore comes back as none.
    {
        // Lives only within this block, so the record is left holding an entity that no longer
        // exists. Restoring it has to give an empty target, not a stale pointer.
        DravonGameEntity gone;
        GetEntityVariable(blackboard, kBlackboardConditionAttackTarget)->entity = &gone;
        record.Propose(blackboard, &proposed);
    }
    record.Restore(blackboard);
    EXPECT_EQ(GetEntityVariable(blackboard, kBlackboardConditionAttackTarget)->entity.Get(), nullptr);

    // The target a task tests instead of its agent, per phase.
    auto* wait = new BTTaskDravonWait();
    Own(wait);
    Agent& agent = MakeAgent(*wait);
    // Only the condition set is filled, so the two phases must give different answers: `proposed`
    // for the condition and none for the run.
    GetEntityVariable(agent.Blackboard(), kBlackboardConditionAttackTarget)->entity = &proposed;
    EXPECT_EQ(GetTaskTarget(*agent.instance, DravonTaskPhase::Condition), &proposed);
    EXPECT_EQ(GetTaskTarget(*agent.instance, DravonTaskPhase::Run), nullptr);
    EXPECT_EQ(GetTaskAgent(*agent.instance), agent.entity.get());
    Agent& clashing = MakeAgent(*wait);
    // An integer under the target's name makes the lookup fail by type. The caller sees that as no
    // target, and the log shows the difference.
    clashing.Blackboard().SetInt(kBlackboardAttackTarget, 1);
    m_log.Clear();
    EXPECT_EQ(GetTaskTarget(*clashing.instance, DravonTaskPhase::Run), nullptr);
    EXPECT_EQ(m_log.Count("AI blackboard type inconsistency for variable AttackTarget"), 1);

    // The gates' common answers.
    EXPECT_EQ(DravonGateResult(true, false), 0);
    EXPECT_EQ(DravonGateResult(false, true), 0);
    // The arguments are the test's outcome and the inversion: the gate passes when the two differ,
    // so a true outcome under inversion is a failure.
    EXPECT_EQ(DravonGateResult(true, true), 1);
    // The first argument says whether the running branch is tested again at all. When it is false
    // the branch runs on although the outcome is false; when it is true, a false outcome ends the
    // branch with failure.
    EXPECT_EQ(DravonRecheckResult(false, false, false), 2);
    EXPECT_EQ(DravonRecheckResult(true, true, false), 2);
    EXPECT_EQ(DravonRecheckResult(true, false, false), 1);
    // Wrapped in a string so the texts are compared and not the addresses. The condition phase
    // uses the run variable's name with "Condition" in front.
    EXPECT_EQ(AttackTargetVariableName(DravonTaskPhase::Condition), std::string("ConditionAttackTarget"));
    EXPECT_EQ(FoundItemsVariableName(DravonTaskPhase::Run), std::string("FoundItems"));
    EXPECT_EQ(GoToDestinationVariableName(DravonTaskPhase::Condition),
              std::string("ConditionGoToDestination"));
}

// Adding seconds to a time cuts the span to whole ticks and stops at the ends of the 64-bit range.
// It must never wrap round, since a far deadline would then turn into one long past.
TEST_F(TaskFrame, SecondsBecomeTicksByTruncationHeldAtNever)
{
    // Expected values are built from the clock's own frequency, so the test does not depend on how
    // long a tick is.
    const i64 frequency = Time::Frequency();
    struct SpanCase
    {
        const char* name;
        i64 from;
        double seconds;
        i64 expected;
    };
    // The largest tick count doubles as the time that never comes, so a span that is too long and
    // an infinite one both end there.
    const i64 largest = std::numeric_limits<i64>::max();
    const i64 smallest = std::numeric_limits<i64>::min();
    // A third of a tick in seconds. Twice that is two thirds of a tick: rounding to nearest would
    // give 6 from 5, and rounding down would give 4 for the negative span, while truncation leaves
    // 5 both times.
    const double third = 1.0 / (3.0 * static_cast<double>(frequency));
    // The cases with 1e300, infinity and not-a-number cannot be converted to an integer as they
    // are, since that is undefined in C++, so they have to be sorted out while the span is still a
    // double.
    for (const SpanCase& c : std::vector<SpanCase>{
             {"whole seconds", 5, 2.0, 5 + 2 * frequency},
             {"a fraction of a tick truncates", 5, third * 2.0, 5},
             {"toward zero when negative", 5, -third * 2.0, 5},
             {"a long span stops at never", largest - 10, 1.0, largest},
             {"a huge span stops at never", 0, 1e300, largest},
             {"infinity is never", 0, std::numeric_limits<double>::infinity(), largest},
             {"a long way back stops at the smallest time", smallest + 10, -1.0, smallest},
             {"not a number moves nothing", 7, std::nan(""), 7},
         })
    {
        EXPECT_EQ(AddSecondsToTime(Time(c.from), c.seconds).Ticks(), c.expected) << c.name;
    }
}
