#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/bt/DravonTaskBlock.h"
#include "game/bt/DravonTaskVariables.h"

class DravonGameEntity;
class DravonSoundEntry;
namespace SensorTaskHelpers
{
struct SensorParameters;
}

// The sensor condition and the sight decorators: gates over the agent's
// sensor lists ("HearingTargets", "SightTargets") that hand what they found
// to the branch below them, the condition set while the branch is only
// evaluated and the run set once it starts.

// Per-agent record of the sensor condition decorator: the heard sound and
// the seen target the last passing evaluation chose, and the condition
// values its last hand-over replaced. Every reference is weak: an entity or
// sound that is gone by the time Start or Execute reads it reads as none.
struct BTTaskDravonEntitySensorConditionDecoratorData
{
    SafePointer<DravonSoundEntry> heardSound;
    // Index of the chosen entry in "HearingTargets".
    i32 heardIndex = 0;
    SafePointer<DravonGameEntity> heardEntity;
    // A heard source was chosen (the break-off then requires it, also once
    // it is gone and heardEntity reads none).
    bool heardChosen = false;
    SafePointer<DravonGameEntity> seenEntity;
    // Index of the chosen entry in "SightTargets".
    i32 seenIndex = 0;
    bool seenChosen = false;
    // "ConditionAttackTarget" and "ConditionGoToDestination" before the last
    // hand-over; the target is none when the variable held none.
    SafePointer<DravonGameEntity> savedConditionAttackTarget;
    DravonGoToDestination savedConditionGoToDestination;
};

// Lets its branch run when at least "AtLeastHeardEnemies" sounds and at
// least "AtLeastVisibleEnemies" seen targets pass its filters (the hearing
// list first: a shortfall there fails without looking at sight). Of the
// passing entries of a list the one standing last is chosen, the target
// the sensor perceived most recently.
//
// With "SaveLastHeardPos" / "SaveLastSightedPos" and a minimum above 0 the
// chosen sound (its position and source) and then the chosen seen target
// are proposed in "ConditionGoToDestination" and "ConditionAttackTarget"
// (the seen one overwriting the heard one), and Start writes them into
// "GoToDestination" and "AttackTarget"; with "SaveAsRememberedEntityName"
// set they are filed in "RememberedEnemies" under that name instead, and
// the target variables keep their values. OnConditionFailed puts back the
// condition values of the last hand-over when it had replaced a target.
// "FirstTimePerTarget" lets each sensor entry start the branch once (until
// the sensor perceives its target anew). With "BreakOnTargetOutOfRange"
// the running branch ends with failure once a chosen target has dropped out
// of the sensor's lists or is gone.
//
// A negative minimum counts as 0: the branch may run, nothing is handed
// over. Sounds whose source is gone and entries whose entity is gone never
// pass.
class BTTaskDravonEntitySensorConditionDecorator
    : public RTTIReflectedNode<BTTaskDravonEntitySensorConditionDecorator,
                               DravonActionDecoratorTask<BTTaskDravonEntitySensorConditionDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntitySensorConditionDecorator";
    static constexpr const char* kTaskHelpText =
        "Sprawdza czujnik wzroku i sluchu: wejscie to dane czujnika, wyjscie to pozycja, cel "
        "i opcjonalnie zapamietana postac.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntitySensorConditionDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    void OnConditionFailed(BehaviourTreeInstance& ctx, u32 base) override;
    // Always 2: the hand-over never stops the branch from starting.
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    // 2 while the branch goes on; 1 once a chosen target dropped out.
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

    // The target line: "*Target*" and the name of the agent's
    // "AttackTarget", "NULL" without one.
    bool HasDebugValue() const override { return true; }
    const char* GetDebugValue() const override { return "Target"; }
    const char* GetDebugLabel() const override { return "*Target*"; }
    void FillDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity, char* value,
                       u32 valueCapacity) override;

private:
    // The parameters as this update reads them (bound or stored).
    void ReadParameters(BehaviourTreeInstance& ctx, SensorTaskHelpers::SensorParameters& p) const;

    i32 m_atLeastVisibleEnemies = 0;
    float m_maxDistToVisibleEnemies = -1.0f;
    i32 m_atLeastHeardEnemies = 0;
    float m_maxDistToHeardEnemies = -1.0f;
    bool m_saveLastHeardPos = false;
    bool m_saveLastSightedPos = false;
    bool m_onlyActiveTargets = true;
    bool m_ignoreCovers = false;
    NameString m_targetTag;
    NameString m_soundTag;
    bool m_breakOnTargetOutOfRange = false;
    bool m_firstTime = false;
    DynarraySafe<NameString> m_additionalTargetTags;
    DynarraySafe<NameString> m_excludeTargetTags;
    bool m_filterOutDeadBodies = true;
    NameString m_saveAsRememberedEntityName;
    bool m_sameGroupAsMine = false;
    bool m_firstTimePerTarget = false;
};

// Per-agent record of the two sight decorators: the entity the last passing
// evaluation found, the one the running branch took over, and the condition
// values a proposal replaced. Weak references, as above.
struct DravonInSightDecoratorData
{
    SafePointer<DravonGameEntity> candidate;
    SafePointer<DravonGameEntity> startedTarget;
    // Where the candidate was remembered (remembered-enemy decorator only).
    Vector candidatePosition;
    Vector startedPosition;
    SafePointer<DravonGameEntity> savedConditionAttackTarget;
    DravonGoToDestination savedConditionGoToDestination;
};
using BTTaskDravonEntityIsRememberedEnemyInSightDecoratorData = DravonInSightDecoratorData;
using BTTaskDravonEntityIsTaggedEntityInSightDecoratorData = DravonInSightDecoratorData;

// What the two sight decorators share once a candidate is found: Start
// hands the candidate to both sets (2), or writes nothing and fails (1) when
// it is gone by then; OnConditionFailed puts back the condition values a
// proposal kept, and keeps them for later failures; Finish forgets the
// started target.
class DravonInSightDecoratorTask : public DravonDecoratorTask<DravonInSightDecoratorData>
{
public:
    void OnConditionFailed(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

protected:
    // Whether the branch goes to where the candidate was remembered rather
    // than to where it stands when the branch starts.
    virtual bool StartsAtRememberedPosition() const = 0;
    // The three search flags, registered first by both classes.
    template <class T> static void RegisterSearchFlags(RTTIClassBuilder<T>& builder);

    bool m_inSight = true;
    bool m_heard = false;
    bool m_onlyActiveTargets = false;
};

// Lets its branch run when an entity the agent remembers (under one of
// "OnlyRememberedWithNames", or under any name when that is empty) is in
// the agent's sight ("InSight", first) or made a sound it hears ("Heard"):
// the earliest fitting sensor entry, and for it the earliest fitting memory
// entry. The branch is sent to the position the entity was remembered at,
// not to where it stands now. "OnlyActiveTargets" asks seen entries to be in
// sight now; heard ones are taken as listed. Only a heard match keeps the
// replaced condition values, which OnConditionFailed puts back (and keeps
// for later failures). Fails with an empty memory.
class BTTaskDravonEntityIsRememberedEnemyInSightDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsRememberedEnemyInSightDecorator,
                               DravonInSightDecoratorTask>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsRememberedEnemyInSightDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy zapamietana postac jest widziana (lub slyszana); celem jest "
        "zapamietana pozycja.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsRememberedEnemyInSightDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

protected:
    bool StartsAtRememberedPosition() const override { return true; }

private:
    DynarraySafe<NameString> m_onlyRememberedWithNames;
};

// Lets its branch run when an entity carrying one of
// "OnlyRememberedWithTags" (an empty list finds nothing) is in the agent's
// sight ("InSight", first) or made a sound it hears ("Heard"): the earliest
// fitting sensor entry. The branch is sent to where the entity stands.
// Every match keeps the replaced condition values for OnConditionFailed.
// Like the remembered-enemy decorator it fails while the agent's memory
// ("RememberedEnemies") is empty.
class BTTaskDravonEntityIsTaggedEntityInSightDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsTaggedEntityInSightDecorator, DravonInSightDecoratorTask>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsTaggedEntityInSightDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy widziana (lub slyszana) postac ma jeden z podanych tagow; celem jest "
        "jej pozycja.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsTaggedEntityInSightDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

protected:
    bool StartsAtRememberedPosition() const override { return false; }

private:
    DynarraySafe<NameString> m_onlyRememberedWithTags;
};
