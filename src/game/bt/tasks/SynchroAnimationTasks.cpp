/*
 * Plays a paired animation as a handshake between two behaviour-tree nodes, one per character. The
 * starting node writes itself into the acceptor's request, the accepting node marks it accepted,
 * and the starting node then repositions both, sends both halves and watches its own. Clearing the
 * request ends the accepting node's run, so the starting node clears it on each successful end and
 * in its Finish. The helpers in SynchroAnimationParts keep the reading and writing of the request
 * fields in one place, apart from the fresh request that the starting node's Start fills in
 * itself.
 */
#include "game/bt/tasks/SynchroAnimationTasks.h"

#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "game/shelter/DravonScene.h"

static const DravonTaskRegistration<BTTaskDravonEntityStartSynchroAnimation> s_synchroStartRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityAcceptSynchroAnimation> s_synchroAcceptRegistration;

namespace SynchroAnimationParts
{
// "AnimationRequest" is an entity with an 8-byte payload: its first field
// says whether the acceptor accepted, its second whether it stays.
bool IsAccepted(const DravonEntityRequest& request)
{
    return request.run != 0;
}
bool AcceptorStays(const DravonEntityRequest& request)
{
    return request.orderCounter != 0;
}
void Accept(DravonEntityRequest& request, bool stays)
{
    request.run = 1;
    request.orderCounter = stays ? 1 : 0;
}
// Leaves orderCounter as it was: it is read only after an acceptance, and Accept writes it
// together with run. Clearing an already empty request changes nothing, so a second clear of the
// same exchange is harmless.
void Clear(DravonEntityRequest& request)
{
    request.entity = SafePointer<DravonGameEntity>();
    request.run = 0;
}

// The request in `character`'s blackboard; null on a type clash (logged).
DravonEntityRequest* RequestOf(DravonGameEntity& character)
{
    return GetEntityRequestVariable(character.GetAIBlackboard(), kBlackboardAnimationRequest);
}

// The live requester `character`'s request names; null when none.
DravonGameEntity* RequesterOf(DravonGameEntity& character)
{
    const DravonEntityRequest* request = RequestOf(character);
    return request != nullptr ? request->entity.Get() : nullptr;
}

// Clears `acceptor`'s request when it is `requester`'s (or names nobody
// alive): a request another requester has made since is left to it.
void ClearRequestFrom(DravonGameEntity& acceptor, const DravonGameEntity& requester)
{
    DravonEntityRequest* request = RequestOf(acceptor);
    if (request == nullptr)
        return;
    const DravonGameEntity* named = request->entity.Get();
    if (named == nullptr || named == &requester)
        Clear(*request);
}

// The starting node sets its partner in Start and resets it in Finish; callers take null as having
// nobody to act on.
DravonGameEntity* PartnerOf(const DravonGameEntity& character)
{
    return DravonGameEntity::From(character.GetSynchroAnimationPartner());
}

// One half of the pair's animation: played once, in the synchronised mode.
void PlayHalf(DravonGameEntity& character, const NameString& name)
{
    DravonSimpleAnimationRequest request;
    request.Name = name;
    request.Loop = 0;
    request.Duration = -1.0f;
    request.Drive = 1;
    request.StopRouteAfter = 1;
    character.SendGameEvent(DRAVON_EVENT_PLAYSIMPLEANIMATION, &request, true);
}

// Sends the same event as PlayHalf, but with a request left at its defaults, which serves as the
// stop.
void StopSimpleAnimation(DravonGameEntity& character)
{
    DravonSimpleAnimationRequest stop;
    character.SendGameEvent(DRAVON_EVENT_PLAYSIMPLEANIMATION, &stop, true);
}

// The answer comes back through the pointer to the local, so it has to be written before
// SendGameEvent returns. If nothing writes it, false stands and the animation counts as ended.
bool IsPlayingSimpleAnimation(DravonGameEntity& character)
{
    bool playing = false;
    character.SendGameEvent(DRAVON_EVENT_CHECKIFSIMPLEANIMATIONSTILLPLAYING, &playing, true);
    return playing;
}
} // namespace SynchroAnimationParts

// ---- The requester ----

void BTTaskDravonEntityStartSynchroAnimation::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityStartSynchroAnimation>& builder)
{
    using T = BTTaskDravonEntityStartSynchroAnimation;
    builder.Add("AnimationName", &T::m_animationName, 0, "Polowka animacji postaci proszacej");
    builder.Add("TargetAnimationName", &T::m_targetAnimationName, 0, "Polowka animacji celu");
    builder.Add("Timeout", &T::m_timeout, 0, "Ile sekund czekac na zgode celu");
    builder.Add("BreakTargetAnimationOnMyBreak", &T::m_breakTargetAnimationOnMyBreak, 0,
                "Przerwanie wezla przerywa takze animacje celu");
    builder.Add("DistanceBetweenEntities", &T::m_distanceBetweenEntities, 0,
                "Odleglosc wzdluz x, w jakiej postacie odtwarzaja animacje");
    // This flag goes straight into TryToReposition, while the acceptor's flag of the same name
    // travels through the request's orderCounter.
    builder.Add("DontMoveMe", &T::m_dontMoveMe, 0, "Postac proszaca stoi, a cel do niej podchodzi");
}

// Tests only that there is a target. Start looks the target up again for the run phase and repeats
// the null test, as the two lookups are separate.
i32 BTTaskDravonEntityStartSynchroAnimation::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return GetTaskTarget(ctx, DravonTaskPhase::Condition) != nullptr ? kBehaviourSuccess : kBehaviourFailure;
}

i32 BTTaskDravonEntityStartSynchroAnimation::Start(BehaviourTreeInstance& ctx, u32 base)
{
    using namespace SynchroAnimationParts;
    BTTaskDravonEntityStartSynchroAnimationData* data = TaskData(ctx, base);
    data->phase = static_cast<i32>(DravonSynchroPhase::WaitingForAcceptance);
    data->waitTime = 0.0f;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonGameEntity* acceptor = GetTaskTarget(ctx, DravonTaskPhase::Run);
    if (agent == nullptr || acceptor == nullptr)
        return kBehaviourFailure;
    // All checks come before the first write to either character, so a Start that fails here
    // leaves partner, tag and request untouched.
    DravonEntityRequest* request = RequestOf(*acceptor);
    if (request == nullptr)
        return kBehaviourFailure;
    // Execute and Finish take the acceptor from here rather than from the task target, so a later
    // change of target does not switch characters in mid-exchange.
    agent->SetSynchroAnimationPartner(acceptor);
    // A tag left from an earlier exchange would make the first Execute stop and report success.
    agent->RemoveTag(NameString(kBreakSynchroAnimationTag));
    // Overwrites whatever request is there. Resetting run matters: an acceptance given to an
    // earlier requester would otherwise count as one for this agent.
    request->entity = SafePointer<DravonGameEntity>(agent);
    request->run = 0;
    request->orderCounter = 0;
    return kBehaviourRunning;
}

i32 BTTaskDravonEntityStartSynchroAnimation::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    using namespace SynchroAnimationParts;
    BTTaskDravonEntityStartSynchroAnimationData* data = TaskData(ctx, base);
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonGameEntity* acceptor = agent != nullptr ? PartnerOf(*agent) : nullptr;
    if (acceptor == nullptr)
        return kBehaviourFailure;
    DravonEntityRequest* request = RequestOf(*acceptor);
    if (request == nullptr)
        return kBehaviourFailure;
    switch (static_cast<DravonSynchroPhase>(data->phase))
    {
    case DravonSynchroPhase::WaitingForAcceptance:
        // Taken by another requester since: this exchange is lost.
        if (request->entity.Get() != agent)
            return kBehaviourFailure;
        if (IsAccepted(*request))
        {
            // Without a running scene nobody is moved, yet the phase still advances and the halves
            // play where the two stand. Both stay flags are passed on, the acceptor's as it was
            // recorded at the acceptance.
            if (DravonScene* scene = GetRunningDravonScene())
                scene->TryToReposition(agent, acceptor, m_distanceBetweenEntities, true, m_dontMoveMe,
                                       AcceptorStays(*request));
            // Positioning is first examined in the next Execute, after the repositioning has been
            // asked for.
            data->phase = static_cast<i32>(DravonSynchroPhase::Positioning);
        }
        else
        {
            // Acceptance is tested before the time, so an accepted request goes through even with
            // a timeout of 0. With a timeout of 0.5 and steps of 0.2, the sums 0.2 and 0.4 keep
            // waiting and 0.6 fails on the third call.
            data->waitTime += GetTaskClockStep();
            // Also ends a wait whose timeout is not a number.
            if (!(data->waitTime < m_timeout))
                return kBehaviourFailure;
        }
        break;
    case DravonSynchroPhase::Positioning:
        // Both must have arrived, since the two halves are sent in the same call to start
        // together.
        if (!agent->IsRepositioning() && !acceptor->IsRepositioning())
        {
            PlayHalf(*agent, m_animationName);
            PlayHalf(*acceptor, m_targetAnimationName);
            data->phase = static_cast<i32>(DravonSynchroPhase::Playing);
        }
        break;
    case DravonSynchroPhase::Playing:
        // Only the agent's own half decides the end; the acceptor's may be shorter or longer.
        if (!IsPlayingSimpleAnimation(*agent))
        {
            // This is what releases the acceptor: its Execute runs as long as its request names a
            // live requester.
            ClearRequestFrom(*acceptor, *agent);
            return kBehaviourSuccess;
        }
        break;
    }
    // Reached in every phase that has not returned above, so a break during the wait for
    // acceptance also ends in success.
    if (agent->HasTag(kBreakSynchroAnimationTag))
    {
        StopSimpleAnimation(*agent);
        ClearRequestFrom(*acceptor, *agent);
        return kBehaviourSuccess;
    }
    return kBehaviourRunning;
}

void BTTaskDravonEntityStartSynchroAnimation::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    using namespace SynchroAnimationParts;
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return;
    // The partner is needed for the tag and the clearing, so it is reset only at the end.
    // Execute's failing returns clear nothing themselves and leave that to this method.
    if (DravonGameEntity* acceptor = PartnerOf(*agent))
    {
        if (interrupted && m_breakTargetAnimationOnMyBreak)
        {
            // The acceptor looks at its tag only once its request is gone, so tagging and clearing
            // belong together: the tag makes it stop its half, the clearing makes it look.
            acceptor->AddTag(NameString(kBreakSynchroAnimationTag));
            StopSimpleAnimation(*agent);
        }
        ClearRequestFrom(*acceptor, *agent);
    }
    agent->SetSynchroAnimationPartner(nullptr);
}

// ---- The acceptor ----

void BTTaskDravonEntityAcceptSynchroAnimation::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityAcceptSynchroAnimation>& builder)
{
    using T = BTTaskDravonEntityAcceptSynchroAnimation;
    // Same property name as on the starting node, but the other direction: here the character to
    // break is the requester.
    builder.Add("BreakTargetAnimationOnMyBreak", &T::m_breakTargetAnimationOnMyBreak, 0,
                "Przerwanie wezla przerywa takze animacje postaci proszacej");
    builder.Add("DontMoveMe", &T::m_dontMoveMe, 0, "Cel stoi, a postac proszaca do niego podchodzi");
}

i32 BTTaskDravonEntityAcceptSynchroAnimation::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    return agent != nullptr && SynchroAnimationParts::RequesterOf(*agent) != nullptr ? kBehaviourSuccess
                                                                                      : kBehaviourFailure;
}

i32 BTTaskDravonEntityAcceptSynchroAnimation::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonEntityRequest* request = agent != nullptr ? SynchroAnimationParts::RequestOf(*agent) : nullptr;
    // Checked again although Condition did so, because the requester may have cleared the request
    // or disappeared in between.
    if (request == nullptr || request->entity.Get() == nullptr)
        return kBehaviourFailure;
    // Drops a tag from an earlier exchange, which would otherwise stop this character's animation
    // when the new request ends.
    agent->RemoveTag(NameString(kBreakSynchroAnimationTag));
    SynchroAnimationParts::Accept(*request, m_dontMoveMe);
    return kBehaviourRunning;
}

i32 BTTaskDravonEntityAcceptSynchroAnimation::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    using namespace SynchroAnimationParts;
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourSuccess;
    // While a live requester is named, the tag is not looked at, so a tagged acceptor keeps
    // running until the request is cleared or the requester is gone.
    if (RequesterOf(*agent) != nullptr)
        return kBehaviourRunning;
    if (agent->HasTag(kBreakSynchroAnimationTag))
    {
        StopSimpleAnimation(*agent);
        if (PartnerOf(*agent) != nullptr)
        {
            if (DravonEntityRequest* request = RequestOf(*agent))
                Clear(*request);
        }
    }
    return kBehaviourSuccess;
}

// Does nothing after a normal end. The requester is found through the request, which is left
// standing here: on its next Execute the tagged requester stops its own half, clears the request
// and succeeds.
void BTTaskDravonEntityAcceptSynchroAnimation::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)base;
    if (!interrupted || !m_breakTargetAnimationOnMyBreak)
        return;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonGameEntity* requester = agent != nullptr ? SynchroAnimationParts::RequesterOf(*agent) : nullptr;
    if (requester != nullptr)
        requester->AddTag(NameString(kBreakSynchroAnimationTag));
}
