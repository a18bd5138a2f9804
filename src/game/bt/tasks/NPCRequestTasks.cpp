/*
 * Lets a character's behaviour tree switch its trade and request offers, gate branches on a
 * running or finished request, and pass on the start of a visit or a joining. The action tasks do
 * all their work in Start and report success at once, even when there is no agent to act on. The
 * gates take their answer from the agent's blackboard, which other code fills, and treat a missing
 * blackboard as nothing running and nothing finished. The during-request gate asks again on each
 * Execute, while the last-result gate asks only in Condition.
 */
#include "game/bt/tasks/NPCRequestTasks.h"

#include "ai/blackboard/AIBlackboard.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/story/visits/DravonVisitsSystem.h"

// Nothing below refers to these objects by name. They matter for their construction during static
// initialisation, one for each task class.
static const DravonTaskRegistration<BTTaskDravonEntityEnableNPCRequest> s_enableNPCRequestRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsDuringNPCRequestDecorator>
    s_isDuringNPCRequestRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckLastNPCRequestResultDecorator>
    s_checkLastNPCRequestResultRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityBeginVisit> s_beginVisitRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityJoinShelter> s_joinShelterRegistration;

namespace NPCRequestTaskParts
{
constexpr u32 kValueNames = 0x80;
// The position in the table is the result code: "Wait" at index 2 is DravonNPCRequestResult::Wait
// = 2. A new code needs its name at the matching place, ahead of the null that ends the list.
const char* const kResultNames[] = {"Failure",           "Success",  "Wait", "Cant make it",
                                    "Important Success", "Postpone", nullptr};

// "WasNPCRequest" read without creating it: absent or untyped reads false,
// another kind logs the type line and reads false.
bool WasNPCRequest(AIBlackboard& blackboard)
{
    const AIBlackboardVariable* variable = blackboard.FindVariable(kBlackboardWasNPCRequest);
    if (variable == nullptr || variable->type == kAIBlackboardUntyped)
        return false;
    if (variable->type != kAIBlackboardBool)
    {
        AIBlackboard::ReportTypeInconsistency(kBlackboardWasNPCRequest);
        return false;
    }
    // Read only after the type test above, because boolValue has a meaning only for a bool
    // variable.
    return variable->value.boolValue;
}
} // namespace NPCRequestTaskParts

// ---- Offering trades and requests ----

void BTTaskDravonEntityEnableNPCRequest::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityEnableNPCRequest>& builder)
{
    using T = BTTaskDravonEntityEnableNPCRequest;
    builder.Add("Enable", &T::m_enable, 0, "Wlacza (zdejmuje tag) albo wylacza (dodaje tag)");
    builder.Add("Trade", &T::m_trade, 0, "Handel (TradeDisabled) zamiast prosby (NPCRequestDisabled)");
}

i32 BTTaskDravonEntityEnableNPCRequest::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // Function-local statics, so the two names are built on the first call and then shared by all
    // instances of the task.
    static const NameString s_tradeDisabled("TradeDisabled");
    static const NameString s_requestDisabled("NPCRequestDisabled");
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourSuccess;
    // The tags mark an offer as switched off, which is why enabling removes one and disabling adds
    // one. With the defaults, both true, the task removes "TradeDisabled" and leaves
    // "NPCRequestDisabled" alone.
    const NameString& tag = m_trade ? s_tradeDisabled : s_requestDisabled;
    if (m_enable)
        agent->RemoveTag(tag);
    else
        agent->AddTag(tag);
    return kBehaviourSuccess;
}

// ---- Gates ----

void BTTaskDravonEntityIsDuringNPCRequestDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsDuringNPCRequestDecorator>& builder)
{
    using T = BTTaskDravonEntityIsDuringNPCRequestDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy nic nie trwa");
    builder.Add("ReturnSuccessOnBreak", &T::m_returnSuccessOnBreak, 0,
                "Konczy galaz sukcesem (inaczej porazka), gdy warunek przestanie byc spelniony");
}

// Comparing the two flags with != flips the answer when m_invertCondition is set: running and not
// inverted holds, idle and inverted holds, the other two pairs do not. A missing blackboard or
// state counts as idle, so an inverted gate passes without either.
bool BTTaskDravonEntityIsDuringNPCRequestDecorator::Holds(BehaviourTreeInstance& ctx) const
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    const DravonNPCRequestState* state = blackboard != nullptr ? GetNPCRequestStateVariable(*blackboard) : nullptr;
    const bool running = state != nullptr && state->inProgress != 0;
    return running != m_invertCondition;
}

i32 BTTaskDravonEntityIsDuringNPCRequestDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return Holds(ctx) ? kBehaviourSuccess : kBehaviourFailure;
}

i32 BTTaskDravonEntityIsDuringNPCRequestDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // The same test as in Condition, repeated while the child runs. Running keeps the child going,
    // and either of the two results below ends it.
    if (Holds(ctx))
        return kBehaviourRunning;
    return m_returnSuccessOnBreak ? kBehaviourSuccess : kBehaviourFailure;
}

void BTTaskDravonEntityCheckLastNPCRequestResultDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckLastNPCRequestResultDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckLastNPCRequestResultDecorator;
    builder.Add("CheckSuccess", &T::m_checkSuccess, NPCRequestTaskParts::kValueNames,
                "Wynik ostatniego handlu lub prosby, ktory przepuszcza galaz", NPCRequestTaskParts::kResultNames);
}

i32 BTTaskDravonEntityCheckLastNPCRequestResultDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    // The flag has to be asked first. A result of 0 means Failure, so the code alone could not
    // tell a failed request from none at all.
    if (blackboard == nullptr || !NPCRequestTaskParts::WasNPCRequest(*blackboard))
        return kBehaviourFailure;
    const i32* result = GetNPCRequestResultVariable(*blackboard);
    if (result == nullptr)
        return kBehaviourFailure;
    // Both sides are widened to i64 because one is signed and the other is not. Compared directly,
    // a result of -1 would turn into 4294967295 and could equal an unsigned setting; widened, it
    // stays -1 and matches no u32.
    return static_cast<i64>(*result) == static_cast<i64>(m_checkSuccess) ? kBehaviourSuccess : kBehaviourFailure;
}

// ---- Visits and joining ----

void BTTaskDravonEntityBeginVisit::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityBeginVisit>& builder)
{
    (void)builder;
}

i32 BTTaskDravonEntityBeginVisit::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // Success is returned with or without an agent, so the result does not tell the tree whether
    // the visits system heard of the visit.
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        GetDravonVisitsSystem().OnVisitorBeginVisit(agent);
    return kBehaviourSuccess;
}

void BTTaskDravonEntityJoinShelter::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityJoinShelter>& builder)
{
    (void)builder;
}

i32 BTTaskDravonEntityJoinShelter::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // As in the visit task, a missing agent is passed over and still counts as success.
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        agent->JoinShelter();
    return kBehaviourSuccess;
}
