#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/bt/DravonTaskBlock.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"

class DravonGameEntity;

// Per-agent record of the random-room task: the room the last successful
// evaluation chose and the condition variables it replaced.
struct BTTaskDravonEntityFindRandomRoomData
{
    // Index into the running scene's floor areas; -1 none. An index rather
    // than an address: the areas may be rebuilt between evaluation and start,
    // and a stale index is caught by a bounds test.
    i32 chosenRoom = -1;
    // The condition values its proposal replaced.
    DravonProposedDestination proposal;
};

// Picks at random a floor area (room) of the running scene that the agent
// can walk to and does not stand in, and makes a point one unit above the
// middle of its floor the agent's destination, for a following go-to.
//
// Evaluation (Condition) chooses: the areas reachable from the agent (its
// body's world-box centre when it has one) under "IgnoreWalkingNodesMask"
// or'ed with the movement's additional mask, with the walking rules of the
// movement (the agent as walker, script link gates on, nodes near items
// carrying "IgnoreWalkingNodeEntityTag" or one of
// "AdditionalIgnoreWalkingNodeEntityTags" blocked). An area drops out when
// its box holds the agent, when an item inside it carries
// "AvoidEntityWithTag", or when it has a navigation point (its helper entity)
// that no path reaches or, with "CheckPathDistance" 0 or more, only a path
// longer than that. One candidate is drawn uniformly by index; it is
// proposed in "ConditionGoToDestination" (and, with "SaveRoomAsTarget", its
// navigation point in "ConditionAttackTarget"), the replaced values kept.
// OnConditionFailed puts both back when the target was replaced. Start
// writes the choice into the run and condition destinations (and targets).
// No running scene, no agent or no candidate: the gate fails.
class BTTaskDravonEntityFindRandomRoom
    : public RTTIReflectedNode<BTTaskDravonEntityFindRandomRoom,
                               DravonActionTask<BTTaskDravonEntityFindRandomRoomData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityFindRandomRoom";
    static constexpr const char* kTaskHelpText =
        "Losuje osiagalny pokoj (inny niz biezacy) i ustawia jego srodek jako cel ruchu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityFindRandomRoom>& builder);

    // The height above an area's floor of the point handed over.
    static constexpr float kRoomPointLift = 1.0f;

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    void OnConditionFailed(BehaviourTreeInstance& ctx, u32 base) override;
    // 0 with the choice handed over; 1, writing nothing, when the chosen
    // room no longer exists (the scene's areas were rebuilt).
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_avoidEntityWithTag;
    u32 m_ignoreWalkingNodesMask = 0;
    NameString m_ignoreWalkingNodeEntityTag;
    DynarraySafe<NameString> m_additionalIgnoreWalkingNodeEntityTags;
    DynarraySafe<NameString> m_goToTags;
    bool m_saveRoomAsTarget = false;
    float m_checkPathDistance = -1.0f;
};
