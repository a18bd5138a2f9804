/*
 * Names the game's task classes in one function, so that a call to it ties the program to the
 * files that define them. Each line asks for a class record through the same template that the
 * static registration objects use, and both share that template's one static record per class.
 * Whichever runs first therefore builds the record and the catalogue entry, and the other just
 * gets the record back. A new task family needs its header included above and at least one of its
 * classes in the list.
 */
#include "game/bt/GameTaskClasses.h"

#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/tasks/DangerModuleTasks.h"
#include "game/bt/tasks/MovementGates.h"
#include "game/bt/tasks/DravonTimerTasks.h"
#include "game/bt/tasks/GoToTasks.h"
#include "game/bt/tasks/RoomTasks.h"
#include "game/bt/tasks/DestinationTasks.h"
#include "game/bt/tasks/TurnTeleportTasks.h"
#include "game/bt/tasks/BlackboardValueTasks.h"
#include "game/bt/tasks/TagTasks.h"
#include "game/bt/tasks/ParameterTasks.h"
#include "game/bt/tasks/AIConstantsScopeTask.h"
#include "game/bt/tasks/SensorTasks.h"
#include "game/bt/tasks/MemoryTasks.h"
#include "game/bt/tasks/DistanceTasks.h"
#include "game/bt/tasks/NoiseDamageTasks.h"
#include "game/bt/tasks/TriggerTasks.h"
#include "game/bt/tasks/TargetTasks.h"
#include "game/bt/tasks/PatrolTasks.h"
#include "game/bt/tasks/RoomSearchTasks.h"
#include "game/bt/tasks/ShootGates.h"
#include "game/bt/tasks/ShootTasks.h"
#include "game/bt/tasks/CombatModeTasks.h"
#include "game/bt/tasks/CoverTasks.h"
#include "game/bt/tasks/CloseCombatTasks.h"
#include "game/bt/tasks/ChildProtectionTasks.h"
#include "game/bt/tasks/FindItemTask.h"
#include "game/bt/tasks/ItemActionTasks.h"
#include "game/bt/tasks/CarryTasks.h"
#include "game/bt/tasks/AnimationTasks.h"
#include "game/bt/tasks/SynchroAnimationTasks.h"
#include "game/bt/tasks/SmartItemTasks.h"
#include "game/bt/tasks/ScriptDebugTasks.h"
#include "game/bt/tasks/SoundTasks.h"
#include "game/bt/tasks/CameraInputTasks.h"
#include "game/bt/tasks/FlowTasks.h"
#include "game/bt/tasks/DwellerSearchTasks.h"
#include "game/bt/tasks/UITasks.h"
#include "game/bt/tasks/SpeechTasks.h"
#include "game/bt/tasks/ConversationTasks.h"
#include "game/bt/tasks/NPCRequestTasks.h"

// The array exists for its initialisers, and its contents are not read; the cast to void at the
// end only keeps the compiler from reporting it as unused. Being static, it is filled on the first
// call, and later calls do nothing. The list is evaluated from top to bottom, so classes not yet
// registered enter the catalogue in this order, while those already registered keep their earlier
// place. Listing a class twice is harmless, as the second line returns the same record. The
// catalogue name comes from the class's kRTTIClassName, not from the spelling used here.
void LinkGameTaskClasses()
{
    // A real reference into each family's file brings its registrations in.
    static const RTTIClass* const s_classes[] = {
        // Movement-state gates and waits.
        RegisterDravonTaskClass<BTTaskDravonEntityIsDuringMovementDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsDuringSpecialMovementDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityWaitWhileMovemement>(),
        RegisterDravonTaskClass<BTTaskDravonEntityWaitWhileGamepadMovemement>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckGamepadMoveAttemptDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsTargetOnMyMovementPathDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckIfTargetIsOnSameFloorDecorator>(),
        // Danger modules on the path.
        RegisterDravonTaskClass<BTTaskDravonEntityIsDangerModuleOnMyPathDecorator>(),
        // Stoppers and timers.
        RegisterDravonTaskClass<BTTaskDravonResetStopper>(),
        RegisterDravonTaskClass<BTTaskDravonCheckStopperDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonCooldownDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEnsureMaxExecutionTimeDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonExecuteOnlyOnceDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonWait>(),
        RegisterDravonTaskClass<BTTaskDravonWaitForActionCompletion>(),
        // Go-to and chase.
        RegisterDravonTaskClass<BTTaskDravonEntityGoTo>(),
        RegisterDravonTaskClass<BTTaskDravonEntityChaseTarget>(),
        // Random room.
        RegisterDravonTaskClass<BTTaskDravonEntityFindRandomRoom>(),
        // Destination setters and checks.
        RegisterDravonTaskClass<BTTaskDravonEntitySetDestinationAction>(),
        RegisterDravonTaskClass<BTTaskDravonEntitySetPositionTowardsCamera>(),
        RegisterDravonTaskClass<BTTaskDravonDwellerIsForcedGoToDestinationPresentDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonCheckPositionDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonCheckGoToDestinationDecorator>(),
        // Turning, teleport and movement settings.
        RegisterDravonTaskClass<BTTaskDravonEntityTurnTowardsPoint>(),
        RegisterDravonTaskClass<BTTaskDravonTeleport>(),
        RegisterDravonTaskClass<BTTaskDravonSetMovementSpeedMultipliers>(),
        RegisterDravonTaskClass<BTTaskDravonEntitySetResolvePositionConflicts>(),
        RegisterDravonTaskClass<BTTaskDravonEntitySetResolvePositionConflictsDecorator>(),
        // Blackboard values.
        RegisterDravonTaskClass<BTTaskDravonCheckValueDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonCheckMutipleValuesDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonValueComparatorDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonRememberValue>(),
        RegisterDravonTaskClass<BTTaskDravonRememberRemoteValue>(),
        RegisterDravonTaskClass<BTTaskDravonEntityChangeIntValue>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckIntDecorator>(),
        // Tags and diary events.
        RegisterDravonTaskClass<BTTaskDravonEntityAddTagDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityAddTagInTarget>(),
        RegisterDravonTaskClass<BTTaskDravonEntityAddTagInTargetDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckTagDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckEventDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckLastNightsEventDecorator>(),
        // Character parameters, psyche and hit points.
        RegisterDravonTaskClass<BTTaskDravonEntityCheckParameterLevelDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckParameterValueDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckParameterLevelChangeDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityChangeParameter>(),
        RegisterDravonTaskClass<BTTaskDravonEntitySolveParameterDependencyShelter>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckPsycheDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityHPCheckDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCompareHPDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityRecoveryInfoDecorator>(),
        // The AI-constants scope.
        RegisterDravonTaskClass<BTTaskDravonEntityGetAIConstantsDecorator>(),
        // The sensor condition and the sight decorators.
        RegisterDravonTaskClass<BTTaskDravonEntitySensorConditionDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsRememberedEnemyInSightDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsTaggedEntityInSightDecorator>(),
        // Remembered enemies.
        RegisterDravonTaskClass<BTTaskDravonEntityRememberedEnemy>(),
        RegisterDravonTaskClass<BTTaskDravonEntityGetRememberedEnemies>(),
        RegisterDravonTaskClass<BTTaskDravonEntityRememberedEnemyDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsTargetRememberedDecorator>(),
        // Distance to the target.
        RegisterDravonTaskClass<BTTaskDravonEntityCheckDistanceToTargetDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckDistanceToTargetChangeDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntitySaveDistanceToTarget>(),
        // Noise, nearby characters, damage and searches.
        RegisterDravonTaskClass<BTTaskDravonEntityCheckNoiseDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckNearEntitiesDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityReceivedDamageDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckIfTargetIsDuringLookupDecorator>(),
        // Trigger decorators.
        RegisterDravonTaskClass<BTTaskDravonEntityCheckTriggerDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsInTriggerDecorator>(),
        // Forced target, targeting and the group test.
        RegisterDravonTaskClass<BTTaskDravonDwellerIsForcedTargetPresentDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonTargetingDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityTargetHasTheSameGroupDecorator>(),
        // Enemy patrols.
        RegisterDravonTaskClass<BTTaskDravonEntityEnemyChangePatrolPath>(),
        RegisterDravonTaskClass<BTTaskDravonEntityEnemyChoosePatrolNode>(),
        RegisterDravonTaskClass<BTTaskDravonEntityEnemyExecutePatrolNode>(),
        // The room-by-room search.
        RegisterDravonTaskClass<BTTaskDravonEntityLookForEnemyDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityLookForEnemyGetFirstLevelAndRoom>(),
        RegisterDravonTaskClass<BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel>(),
        // Shooting gates.
        RegisterDravonTaskClass<BTTaskDravonEntityShootDetectorDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityShootingSeriesDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckHitProbabilityDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonDwellerAnyShootTargetsDecorator>(),
        // The shot itself.
        RegisterDravonTaskClass<BTTaskDravonEntityShoot>(),
        // Combat mode, weapon range and facing.
        RegisterDravonTaskClass<BTTaskDravonEntityEnableCombatMode>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckIfIsInCombatModeDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsTargetInWeaponsRangeDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsTurnedTowardsEnemyDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityRotateTowardsTargetDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityBlockTarget>(),
        // Cover and flanking positions.
        RegisterDravonTaskClass<BTTaskDravonEntityTakeCoverAgainstAttacker>(),
        RegisterDravonTaskClass<BTTaskDravonEntityFindFlankingPos>(),
        // Close combat.
        RegisterDravonTaskClass<BTTaskDravonEntityCloseCombat>(),
        RegisterDravonTaskClass<BTTaskDravonEntityWaitWhileInCloseCombat>(),
        RegisterDravonTaskClass<BTTaskDravonEntityWaitForCombatCooldown>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCloseCombatAwerenessDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCloseCombatResultDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsInCloseCombatDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsInCloseCombatCooldownDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsInCloseCombatRangeDecorator>(),
        // Child protection.
        RegisterDravonTaskClass<BTTaskDravonEntityChildGetProtector>(),
        RegisterDravonTaskClass<BTTaskDravonEntityChildGetProtectorDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsProtectorDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsProtectorOutsideDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsTargetMyProtectorDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityChildAddInteractionPoints>(),
        // Finding items.
        RegisterDravonTaskClass<BTTaskDravonFindItem>(),
        // Item actions: reservations, the agent's own action, running and
        // destination gates, the last result.
        RegisterDravonTaskClass<BTTaskDravonEntityItemReservation>(),
        RegisterDravonTaskClass<BTTaskDravonEntityRunActionDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsRunningItemActionDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckDestinationItemStateDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckLastItemActionResult>(),
        // Carrying, inventory and consumption.
        RegisterDravonTaskClass<BTTaskDravonEntityCarryItem>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCarryItemDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityWaitForCarriedItemCooldown>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckInventoryDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckMultipleInventoryDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityMakeTargetConsumeItem>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCanListenToGuitarPlayDecorator>(),
        // Animations, and the two-character synchronised ones.
        RegisterDravonTaskClass<BTTaskDravonEntityPlayAnimation>(),
        RegisterDravonTaskClass<BTTaskDravonEntityWaitForAnimation>(),
        RegisterDravonTaskClass<BTTaskDravonEntityAddAnimationTag>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckAnimationTagDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityStartSynchroAnimation>(),
        RegisterDravonTaskClass<BTTaskDravonEntityAcceptSynchroAnimation>(),
        // Smart items and the trees item actions name.
        RegisterDravonTaskClass<BTTaskDravonEntityFindAndRunSmartItem>(),
        RegisterDravonTaskClass<BTTaskDravonEntityRunItemTree>(),
        // Script calls, host events and debug lines.
        RegisterDravonTaskClass<BTTaskDravonExecuteLuaFunction>(),
        RegisterDravonTaskClass<BTTaskDravonSendEvent>(),
        RegisterDravonTaskClass<BTTaskDravonDebugMessage>(),
        RegisterDravonTaskClass<BTTaskDravonEpicBlackboardDump>(),
        // Sounds: sound entries, remembered and stopped, and gameplay sounds.
        RegisterDravonTaskClass<BTTaskDravonStartSoundFX>(),
        RegisterDravonTaskClass<BTTaskDravonStopSoundFX>(),
        RegisterDravonTaskClass<BTTaskDravonEntityPlaySoundFromTable>(),
        RegisterDravonTaskClass<BTTaskDravonEntityMakeSound>(),
        // The camera and the player's input.
        RegisterDravonTaskClass<BTTaskDravonBlockCamera>(),
        RegisterDravonTaskClass<BTTaskDravonSetCameraPosition>(),
        RegisterDravonTaskClass<BTTaskDravonSetCameraVerticalFocusOffset>(),
        RegisterDravonTaskClass<BTTaskDravonSetCameraZoom>(),
        RegisterDravonTaskClass<BTTaskDravonForceBlockGamepadInput>(),
        RegisterDravonTaskClass<BTTaskDravonForceUnlockGamepadCamera>(),
        RegisterDravonTaskClass<ZK_BTTaskDravonBlockMouseInput>(),
        RegisterDravonTaskClass<BTTaskDravonDwellerIsControlledWithGamepad>(),
        // The run, the day, the scene and their gates.
        RegisterDravonTaskClass<BTTaskEndGame>(),
        RegisterDravonTaskClass<BTTaskDravonActivateFSE>(),
        RegisterDravonTaskClass<BTTaskDravonChangeScene>(),
        RegisterDravonTaskClass<BTTaskDravonBlockSceneTransition>(),
        RegisterDravonTaskClass<BTTaskDravonEndScavenge>(),
        RegisterDravonTaskClass<BTTaskDravonSkipTime>(),
        RegisterDravonTaskClass<BTTaskDravonPauseGameClock>(),
        RegisterDravonTaskClass<BTTaskDravonLogQuestEvent>(),
        RegisterDravonTaskClass<BTTaskDravonEnableFieldOfVision>(),
        RegisterDravonTaskClass<BTTaskDravonCheckGameDayDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonCheckLocationTagDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonIsDuringIntroDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonIsWinterDecorator>(),
        // Dweller search, focus and scavenging gates, the state icon,
        // suffering and removal.
        RegisterDravonTaskClass<BTTaskDravonEntityFindDwellerByParameter>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsSelectedDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsScavengeModeDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityStateIconDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntitySuffer>(),
        RegisterDravonTaskClass<BTTaskDravonEntityWaitForSuffer>(),
        RegisterDravonTaskClass<BTTaskDravonEntitySuicide>(),
        // UI, messages and sequences.
        RegisterDravonTaskClass<BTTaskDravonEntityDisplayMessage>(),
        RegisterDravonTaskClass<BTTaskDravonFadeInOut>(),
        RegisterDravonTaskClass<BTTaskDravonHideCompoundElement>(),
        RegisterDravonTaskClass<BTTaskDravonHideUI>(),
        RegisterDravonTaskClass<BTTaskDravonOpenMessageBox>(),
        RegisterDravonTaskClass<BTTaskDravonStartSeque_nceAction>(),
        // Speech: lines in bubbles and the waits on them.
        RegisterDravonTaskClass<BTTaskDravonEntitySpeak>(),
        RegisterDravonTaskClass<BTTaskDravonEntityWaitForSpeak>(),
        RegisterDravonTaskClass<BTTaskDravonEntityWaitAfterSpeech>(),
        RegisterDravonTaskClass<BTTaskDravonEntityWaitWhileBlockingSpeech>(),
        // Conversations.
        RegisterDravonTaskClass<BTTaskDravonEntityStartConversation>(),
        RegisterDravonTaskClass<BTTaskDravonEntityAcceptConversation>(),
        RegisterDravonTaskClass<BTTaskDravonEntityWaitForConversationEnd>(),
        RegisterDravonTaskClass<BTTaskDravonIsDuringConversationDecorator>(),
        // NPC requests, visits and joining the shelter.
        RegisterDravonTaskClass<BTTaskDravonEntityEnableNPCRequest>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsDuringNPCRequestDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckLastNPCRequestResultDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityBeginVisit>(),
        RegisterDravonTaskClass<BTTaskDravonEntityJoinShelter>(),
    };
    (void)s_classes;
}
