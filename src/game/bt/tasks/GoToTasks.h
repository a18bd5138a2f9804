#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"

class DravonGameEntity;
struct DravonMoveRequest;

// The walk of every character: a go-to task turns its parameters and the
// agent's "GoToDestination" into one move request, sends it to the agent's
// own movement component (DRAVON_EVENT_GOTOCELL, planned during the call)
// and then polls the movement (DRAVON_EVENT_ISDURINGMOVEMENT) until it
// ends. The movement keeps walking after the task has ended or was
// interrupted; a later request replaces it.

struct BTTaskDravonEntityGoToData
{
    // The destination point of the last request sent.
    Vector destination;
};

// Sends the agent to "GoToDestination" (a place, optionally an item action
// that the movement runs on arrival), or with "InheritAllGoToData" sends the
// player's "ForcedDestination" as it stands, with the click marker and, when
// no path was found, the "UI_Wrong" sound for a dweller's mouse orders.
// With "InstantStop" it stops the walk instead (a stop request, repeated
// until the movement answers stopped), or with a "StopOffset" walks that
// far from where the agent stands. An instant item action at the
// destination is begun on the spot without walking. No path logs "Path not
// found from %f %f %f to %f %f %f" and fails only with "FailOnPathNotFound".
// A destination whose action or item is gone by then fails without a
// request; the forced request does not read "GoToDestination", so an item
// of an earlier walk gone since does not stop it.
//
// Once the movement has ended the task succeeds, or with
// "FailWhenDestinationNotReached" fails when the squared x-z distance from
// the agent to the destination exceeds "DistanceToStop" + 1 (the squared
// distance is compared with the linear value: a stop 2 away with
// "DistanceToStop" 3 is reached, one 3 away is not). With "WaitForCompletion"
// off it succeeds as soon as the request is sent.
class BTTaskDravonEntityGoTo
    : public RTTIReflectedNode<BTTaskDravonEntityGoTo, DravonActionTask<BTTaskDravonEntityGoToData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityGoTo";
    static constexpr const char* kTaskHelpText =
        "Wysyla postac do celu z \"GoToDestination\" i czeka, az skonczy ruch.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityGoTo>& builder);

    // The answers of BuildMoveRequest.
    static constexpr i32 kRequestFilled = -1;
    static constexpr i32 kActionBegunOnTheSpot = 0;
    static constexpr i32 kDestinationGone = 1;
    static constexpr i32 kStopRequestSent = 2;

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

    // Fills a freshly made request from the parameters and the destination:
    // kRequestFilled (send it), kStopRequestSent (a stop was sent instead),
    // kActionBegunOnTheSpot (an instant action was begun, nothing to walk)
    // or kDestinationGone (the destination's action or item no longer
    // exists; nothing was sent).
    virtual i32 BuildMoveRequest(DravonMoveRequest& request, BehaviourTreeInstance& ctx);

protected:
    // The stop request of "InstantStop"; whether the movement answered that
    // the walker stopped.
    bool SendStopRequest(BehaviourTreeInstance& ctx) const;

private:
    u32 m_doorMode = 0;
    bool m_unlockLockedDoors = false;
    u32 m_moveMode = 0;
    bool m_instantStop = false;
    bool m_pushToTarget = false;
    Vector m_stopOffset = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    u32 m_ignoreMask = 0;
    float m_maskCostMultiplier = -1.0f;
    bool m_withItemActionReservation = false;
    bool m_waitForCompletion = true;
    float m_distanceToStop = 0.0f;
    NameString m_avoidEntityTag;
    float m_avoidEntityCostMult = 10.0f;
    NameString m_avoidWalkingNodeEntityTag;
    float m_avoidWalkingNodeCostMult = 10.0f;
    bool m_failOnPathNotFound = false;
    NameString m_ignoreWalkingNodeEntityTag;
    bool m_checkReturnPath = false;
    DynarraySafe<NameString> m_additionalIgnoreWalkingNodeEntityTags;
    bool m_inheritAllGoToData = false;
    bool m_skipActionExecution = false;
    bool m_failWhenDestinationNotReached = false;
    bool m_ignoreDangerModules = false;
    float m_distanceFromDwellerToDangerModule = 0.0f;
    bool m_respectReservations = false;
    bool m_respectReservationsWithTarget = false;
    bool m_allowRunOnShortDistances = false;
};

// Follows the entity in "AttackTarget" (kept as "ChaseTarget" from the start
// to the end, whatever "AttackTarget" becomes), walking to where the target
// will stop and sending a new request whenever that point moves more than
// 0.2 (squared, x-z plane) from the last destination sent. Succeeds at once
// without a live target, and once the target is gone or the agent no longer
// moves; it always waits, "WaitForCompletion" or not.
class BTTaskDravonEntityChaseTarget
    : public RTTIReflected<BTTaskDravonEntityChaseTarget, BTTaskDravonEntityGoTo>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityChaseTarget";
    static constexpr const char* kTaskHelpText = "Goni cel z \"AttackTarget\", poprawiajac kierunek marszu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityChaseTarget>& builder) { (void)builder; }

    // A squared x-z move of the target's stop point beyond this re-aims.
    static constexpr float kReAimDistanceSquared = 0.2f;

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;
    i32 BuildMoveRequest(DravonMoveRequest& request, BehaviourTreeInstance& ctx) override;

private:
    // Where the target will stop, asked of the target with the agent's
    // current walking link.
    static Vector AskStopPosition(BehaviourTreeInstance& ctx, DravonGameEntity& target);
    // Makes `stop` the destination and runs the go-to's Start.
    i32 ReAim(BehaviourTreeInstance& ctx, u32 base, const Vector& stop);
};
