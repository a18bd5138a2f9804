/*
 * Plays simple animations on a character, waits for them to end, and edits or tests the animation
 * tags on its body. The nodes hold no animation state of their own: they send game events to the
 * character and read the answer out of the payload when the call returns. The play node passes
 * through Start, then Execute on later updates, then Finish. It pairs a private per-node record
 * with a bool on the character's AI blackboard, through which two play nodes on different
 * characters meet. Values that the tree may bind are read at the moment of use, with the stored
 * member as the fallback.
 */
#include "game/bt/tasks/AnimationTasks.h"

#include "core/log/GameConsole.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonItemActionState.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "scene/MeshEntity.h"

#include <cstdio>

// These file-scope objects do their work by being constructed during static initialisation;
// nothing below refers to them again.
static const DravonTaskRegistration<BTTaskDravonEntityPlayAnimation> s_animationPlayRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityWaitForAnimation> s_animationWaitRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityAddAnimationTag> s_animationAddTagRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckAnimationTagDecorator>
    s_animationCheckTagRegistration;

namespace AnimationTaskParts
{
// Each property registered with this flag is read below through a listener-aware lookup; those
// without it are read straight from the member.
constexpr u32 kInput = kBehaviourPropertyListenable;
constexpr u32 kValueNames = 0x80;
// The position in the table is the stored value, so the order has to match the PivotDrive enum.
// The closing null ends the search in ReadPivotDrive.
const char* const kPivotDriveNames[] = {"Disabled", "SightDir", "ReverseSightDir", nullptr};
// The positions are the numbers that the tag task compares against: 0 adds, 1 removes, and 2
// matches neither branch.
const char* const kTagOperationNames[] = {"Add", "Remove", "Do nothing", nullptr};

constexpr const char* kOwnAnimationSetTag = "Tamsen";
constexpr const char* kOwnAnimationSetFormat = "tamsen-%s";
// The longest prefixed name, with its terminator.
constexpr size_t kAnimationNameCapacity = 256;

constexpr const char* kWaitingForPartnerVariable = "WaitingForSynchronizedAnimation";

// A character's "WaitingForSynchronizedAnimation", read without creating
// it: absent reads false, another kind logs the type line and reads false.
bool IsWaitingForPartner(DravonGameEntity& character)
{
    AIBlackboard& blackboard = character.GetAIBlackboard();
    const AIBlackboardVariable* variable = blackboard.FindVariable(kWaitingForPartnerVariable);
    // A variable that exists but has no type yet counts as absent, so it is not logged as a type
    // mismatch.
    if (variable == nullptr || variable->type == kAIBlackboardUntyped)
        return false;
    if (variable->type != kAIBlackboardBool)
    {
        AIBlackboard::ReportTypeInconsistency(kWaitingForPartnerVariable);
        return false;
    }
    return variable->value.boolValue;
}

void SetWaitingForPartner(DravonGameEntity& character, bool waiting)
{
    character.GetAIBlackboard().SetBool(kWaitingForPartnerVariable, waiting);
}

bool IsPlayingSimpleAnimation(DravonGameEntity& character)
{
    // Starts as false so that a character on which nothing answers the event reads as not playing,
    // and a node waiting on it ends instead of running on. The answer carries no animation name:
    // it covers whichever simple animation is playing.
    bool playing = false;
    character.SendGameEvent(DRAVON_EVENT_CHECKIFSIMPLEANIMATIONSTILLPLAYING, &playing, true);
    return playing;
}

// The empty request: it stops the simple animation that plays.
void StopSimpleAnimation(DravonGameEntity& character)
{
    DravonSimpleAnimationRequest stop;
    character.SendGameEvent(DRAVON_EVENT_PLAYSIMPLEANIMATION, &stop, true);
}
} // namespace AnimationTaskParts

NameString AgentAnimationName(const DravonGameEntity& agent, const NameString& name)
{
    if (name.IsEmpty() || !agent.HasTag(AnimationTaskParts::kOwnAnimationSetTag))
        return name;
    // Bounded: an overlong name is cut, never written past the buffer.
    char prefixed[AnimationTaskParts::kAnimationNameCapacity];
    // "wave" becomes "tamsen-wave". The prefix takes 7 of the 255 usable characters, which leaves
    // 248 for the name itself.
    std::snprintf(prefixed, sizeof(prefixed), AnimationTaskParts::kOwnAnimationSetFormat, name.c_str());
    return NameString(prefixed);
}

// ---- Playing ----

void BTTaskDravonEntityPlayAnimation::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityPlayAnimation>& builder)
{
    using T = BTTaskDravonEntityPlayAnimation;
    using namespace AnimationTaskParts;
    builder.SetVersion(2);
    // The property names are repeated as text where the bound values are read, so a name changed
    // here has to change in those calls too.
    builder.Add("AnimationName", &T::m_animationName, kInput, "Nazwa odtwarzanej animacji");
    builder.Add("Looped", &T::m_looped, kInput, "Odtwarza animacje w petli");
    builder.Add("LoopTime", &T::m_loopTime, kInput, "Ile sekund trwa petla animacji zapetlonej");
    builder.Add("PivotDriveDir", &T::m_pivotDriveDir, kInput | kValueNames,
                "Czy i w ktora strone animacja przesuwa postac", kPivotDriveNames);
    builder.Add("WaitForCompletion", &T::m_waitForCompletion, 0, "Czeka na koniec animacji");
    builder.Add("BreakAnimationOnNodeInterrupt", &T::m_breakAnimationOnNodeInterrupt, 0,
                "Przerywa animacje, gdy wezel zostanie przerwany");
    builder.Add("Blend Time", &T::m_blendTime, 0, "Czas przejscia miedzy animacjami");
    builder.Add("WaitForTarget", &T::m_waitForTarget, 0,
                "Zaczyna razem z celem ataku, ktory odtwarza taka sama animacje");
    builder.Add("Force", &T::m_force, kInput, "Odtwarza takze wtedy, gdy postac jest zablokowana")
        .SinceVersion(2);
    builder.Add("SpecialItemActionAnimation", &T::m_specialItemActionAnimation, 0,
                "Zamiast odtwarzac, przekazuje nazwe jako animacje specjalna wykonywanej akcji przedmiotu");
}

// An unbound property returns the stored number as it is. A bound one arrives as text and is
// turned back into its table position: "ReverseSightDir" gives 2, while an empty or unknown text
// gives 0.
u32 BTTaskDravonEntityPlayAnimation::ReadPivotDrive(BehaviourTreeInstance& ctx) const
{
    if (FindSpokenListener(&ctx, "PivotDriveDir") == nullptr)
        return m_pivotDriveDir;
    // A bound value is one of the value names.
    const NameString text = ReadBoundName(*this, &ctx, "PivotDriveDir", NameString());
    for (u32 i = 0; AnimationTaskParts::kPivotDriveNames[i] != nullptr; ++i)
    {
        if (text.Equals(AnimationTaskParts::kPivotDriveNames[i]))
            return i;
    }
    return kPivotDisabled;
}

// Fills one request, sends it, and takes the outcome from the same object, which the receiver
// marks as accepted. Both the direct start and the released waiter come through here, so bound
// values are read when the animation begins, not when the wait began.
i32 BTTaskDravonEntityPlayAnimation::Play(BehaviourTreeInstance& ctx, DravonGameEntity& agent) const
{
    DravonSimpleAnimationRequest request;
    request.Name = AgentAnimationName(agent, ReadBoundName(*this, &ctx, "AnimationName", m_animationName));
    request.Loop = ReadBoundBool(*this, &ctx, "Looped", m_looped) ? 1 : 0;
    request.Duration = ReadBoundFloat(*this, &ctx, "LoopTime", m_loopTime);
    request.Pivot = static_cast<i32>(ReadPivotDrive(ctx));
    request.Force = ReadBoundBool(*this, &ctx, "Force", m_force) ? 1 : 0;
    request.BlendTime = m_blendTime;
    // Must be zero before sending: a request that nobody handles then counts as refused and the
    // node ends, where otherwise it could wait for an animation that never began.
    request.Accepted = 0;
    agent.SendGameEvent(DRAVON_EVENT_PLAYSIMPLEANIMATION, &request, true);
    // Without waiting, the node succeeds while the animation carries on by itself.
    if (request.Accepted != 0)
        return m_waitForCompletion ? kBehaviourRunning : kBehaviourSuccess;
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "Unable to play animation %s in BTnode %s",
                              request.Name.c_str(), GetName());
    return kBehaviourSuccess;
}

i32 BTTaskDravonEntityPlayAnimation::StartWithTarget(BehaviourTreeInstance& ctx,
                                                     BTTaskDravonEntityPlayAnimationData& data,
                                                     DravonGameEntity& agent) const
{
    DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run);
    if (target == nullptr)
    {
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                  "Unable to play synchronized animation in BTnode %s beacuse theres no target set!",
                                  GetName());
        return kBehaviourSuccess;
    }
    if (!AnimationTaskParts::IsWaitingForPartner(*target))
    {
        // The target has not come yet: it releases us when it does.
        AnimationTaskParts::SetWaitingForPartner(agent, true);
        // The blackboard flag alone cannot tell "released" from "never waited", as both read
        // false. This record keeps them apart, so Execute knows that it still has to send the play
        // request.
        data.waitingForPartner = true;
        return kBehaviourRunning;
    }
    // Lowered before our own request goes out, so the partner is released even if our animation is
    // refused.
    AnimationTaskParts::SetWaitingForPartner(*target, false);
    return Play(ctx, agent);
}

void BTTaskDravonEntityPlayAnimation::GiveToRunningItemAction(BehaviourTreeInstance& ctx,
                                                              DravonGameEntity& agent) const
{
    DravonItemActionState state;
    agent.SendGameEvent(DRAVON_EVENT_ISRUNNINGITEMACTION, &state, true);
    // With no action running there is nobody to take the name; it is dropped and the node still
    // succeeds.
    if (!state.Running || state.Action == nullptr)
        return;
    // The action keeps its own copy: a later request for another action
    // leaves this one's name alone.
    state.Action->m_specialAnimation =
        AgentAnimationName(agent, ReadBoundName(*this, &ctx, "AnimationName", m_animationName));
}

// The modes are tested in a fixed order: handing the name to an item action wins over waiting for
// the target, which wins over playing directly. With both options set, no handshake takes place.
i32 BTTaskDravonEntityPlayAnimation::Start(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityPlayAnimationData* data = TaskData(ctx, base);
    // Cleared before the first early return, so that a wait left from an earlier run cannot make
    // Execute play again.
    data->waitingForPartner = false;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourSuccess;
    if (m_specialItemActionAnimation)
    {
        GiveToRunningItemAction(ctx, *agent);
        return kBehaviourSuccess;
    }
    if (m_waitForTarget)
        return StartWithTarget(ctx, *data, *agent);
    return Play(ctx, *agent);
}

// Has two stages. While the record says we wait, it polls our own blackboard flag; once that is
// lowered, it sends the request. Later updates find the record cleared and only ask whether an
// animation still plays.
i32 BTTaskDravonEntityPlayAnimation::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityPlayAnimationData* data = TaskData(ctx, base);
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourSuccess;
    if (data->waitingForPartner)
    {
        if (AnimationTaskParts::IsWaitingForPartner(*agent))
            return kBehaviourRunning;
        // The partner came and released us.
        data->waitingForPartner = false;
        // The result is returned directly, so a refused animation ends the node in this same
        // update.
        return Play(ctx, *agent);
    }
    return AnimationTaskParts::IsPlayingSimpleAnimation(*agent) ? kBehaviourRunning : kBehaviourSuccess;
}

void BTTaskDravonEntityPlayAnimation::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    BTTaskDravonEntityPlayAnimationData* data = TaskData(ctx, base);
    data->waitingForPartner = false;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return;
    // A normal end leaves the animation alone, which matters when the node succeeded without
    // waiting for completion.
    if (interrupted && m_breakAnimationOnNodeInterrupt)
        AnimationTaskParts::StopSimpleAnimation(*agent);
    // Withdraws a wait of ours, so that a later partner does not find us
    // waiting when we are gone.
    AnimationTaskParts::SetWaitingForPartner(*agent, false);
}

// ---- Waiting for the animation ----

void BTTaskDravonEntityWaitForAnimation::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityWaitForAnimation>& builder)
{
    (void)builder;
}

i32 BTTaskDravonEntityWaitForAnimation::Start(BehaviourTreeInstance& ctx, u32 base)
{
    // Asking at once lets the node succeed in its first update when nothing is playing.
    return Execute(ctx, base);
}

i32 BTTaskDravonEntityWaitForAnimation::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // A missing agent counts as nothing playing, so the branch is not held up.
    return agent != nullptr && AnimationTaskParts::IsPlayingSimpleAnimation(*agent) ? kBehaviourRunning
                                                                                     : kBehaviourSuccess;
}

// ---- Animation tags ----

void BTTaskDravonEntityAddAnimationTag::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityAddAnimationTag>& builder)
{
    using T = BTTaskDravonEntityAddAnimationTag;
    using namespace AnimationTaskParts;
    builder.Add("Tag", &T::m_tag, kInput, "Tag animacji");
    builder.Add("Task", &T::m_task, kValueNames, "Co zrobic z tagiem animacji", kTagOperationNames);
}

i32 BTTaskDravonEntityAddAnimationTag::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // Folds a missing agent into the missing body, leaving one null test for both.
    MeshEntity* body = agent != nullptr ? agent->GetCollidableChild() : nullptr;
    if (body == nullptr)
        return kBehaviourSuccess;
    // The tag is read only inside the two branches, so any other value leaves the body untouched
    // and reads no binding.
    if (m_task == 0)
        body->AddAnimationTag(ReadBoundName(*this, &ctx, "Tag", m_tag));
    else if (m_task == 1)
        body->RemoveAnimationTag(ReadBoundName(*this, &ctx, "Tag", m_tag));
    return kBehaviourSuccess;
}

void BTTaskDravonEntityCheckAnimationTagDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckAnimationTagDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckAnimationTagDecorator;
    builder.Add("Tag", &T::m_tag, AnimationTaskParts::kInput, "Sprawdzany tag animacji");
    builder.Add("CheckTargetInsteadOfMe", &T::m_checkTargetInsteadOfMe, 0,
                "Sprawdza cialo celu ataku zamiast wlasnego");
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy tagu nie ma");
}

i32 BTTaskDravonEntityCheckAnimationTagDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* entity = GetTaskAgentOrTarget(ctx, m_checkTargetInsteadOfMe, DravonTaskPhase::Condition);
    // Returns before the inversion is applied; otherwise a missing entity would pass an inverted
    // gate. Only the target case is logged; a missing agent fails silently.
    if (entity == nullptr)
    {
        if (m_checkTargetInsteadOfMe)
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                      "BTTaskDravonEntityCheckTagDecorator: No attack target set");
        return kBehaviourFailure;
    }
    const MeshEntity* body = entity->GetCollidableChild();
    // The null test comes first, so a character without a body gives false here and then passes
    // when the condition is inverted.
    const bool has = body != nullptr && body->HasAnimationTag(ReadBoundName(*this, &ctx, "Tag", m_tag));
    return DravonGateResult(has, m_invertCondition);
}
