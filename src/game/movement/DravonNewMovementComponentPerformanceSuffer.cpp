/*
 * Interrupts what a character is doing to play a suffering sequence, and records the state to
 * return to. StartSuffering drives it: AcceptSuffering judges the current movement state and
 * reports the follow-up state, whether to stop and whether the route survives, asking
 * HasAnimationUserFlag about animations that restrict interruption. A run start or stop is first
 * turned back into a route link, then action and route are kept or dropped, and finally the
 * sequence is queued and the movement state set.
 */
#include "game/movement/DravonNewMovementComponent.h"

#include "core/math/MathConstants.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonPathLinkTypes.h"
#include "game/movement/DravonPushAfterShotRecord.h"
#include "game/movement/DravonSufferRequest.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/templates/MeshTemplate.h"
#include "scene/templates/MeshTemplateAnimationPreset.h"

#include <cmath>

// Suffering: the "-enter", "-idle", "-exit" sequence of a reaction, with
// the rules on which states it may interrupt, what survives it and where
// the character goes afterwards.

namespace SufferPerformance
{
// Game time and queue, without auto-finish: the looped "-idle" of a timed
// suffering holds until the timer moves the queue on.
constexpr u32 kEntryFlags = ANIMFLAG_GAMEPLAYTIME | ANIMFLAG_QUEUE;
// An entity with this tag refuses suffering whatever its movement state.
constexpr const char* kGuitarPlayerTag = "GuitarPlayer";
// The depth the yaw leans by when suffering cuts a run start short.
constexpr float kRunStartYawDepth = 0.1f;
} // namespace SufferPerformance

// The answer depends on the mesh's current preset name and tags as well as on the animation. A
// missing mesh, template or animation reads as unflagged, which AcceptSuffering takes as no
// restriction.
bool DravonNewMovementComponent::HasAnimationUserFlag(const char* name) const
{
    const MeshEntity* mesh = GetMesh();
    if (mesh == nullptr || name == nullptr || name[0] == '\0')
        return false;
    MeshTemplate* source = MeshTemplate::Of(mesh->GetAnimationSourceTemplate());
    if (source == nullptr)
        return false;
    // Asked of animations a character may well not have: quietly.
    const i32 slot = source->FindAnimationIndexQuiet(name, mesh->GetAnimationPresetName().GetText());
    if (slot < 0)
        return false;
    MeshTemplateAnimationPreset preset;
    return (source->GetAnimationPreset(preset, slot, mesh->GetAnimationTags()).m_userData &
            MeshTemplateAnimationPreset::kUserData01) != 0;
}

// The caller presets `after` to the current movement state, so a case that doesn't write it means
// "return to where you were". `keep` preserves action and route even without ContinueAction;
// `stop` counts only when they are preserved. A refusal changes no member.
bool DravonNewMovementComponent::AcceptSuffering(const DravonSufferRequest& request, i32& after, bool& stop,
                                                 bool& keep)
{
    namespace S = DravonMovementState;
    const bool cover = m_actionIsCover;
    const bool canShoot = m_actionCanShoot;
    // The action's animations, by part.
    const auto actionFlag = [this](const char* prefix, const char* part)
    {
        // Composed in two steps: the prefix, "action-" and the action's name first, then the part
        // such as "-enter" appended to that result.
        DravonAnimationName name;
        ComposeDravonAnimationName(name, prefix, "action-", m_actionAnimationName.c_str());
        DravonAnimationName full;
        ComposeDravonAnimationName(full, name, "", part);
        return HasAnimationUserFlag(full);
    };
    const auto currentLinkStoppable = [this]()
    {
        // The index can lie outside the route, before its start or past its end; no link then
        // counts as stoppable.
        if (m_routeIndex < 0 || m_routeIndex >= m_route.Size())
            return false;
        const i32 type = m_route[m_routeIndex].LinkType;
        // The sign is tested before the cast, as a negative type would wrap to a huge unsigned
        // one.
        return type >= 0 && DravonPathLinkTypes::CanEndPath(static_cast<u32>(type));
    };

    stop = true;
    keep = false;
    switch (m_movementState)
    {
    case S::Idle:
        after = S::Idle;
        return true;
    case S::RouteStart:
    case S::Walk:
    case S::TurnInPlace:
    case S::WaitForLink:
    case S::DoorApproach:
    case S::DoorOpening:
    case S::DoorUse:
        stop = false;
        keep = currentLinkStoppable();
        return true;
    case S::ActionAlign:
    case S::ActionEnter:
        // A flagged "-enter" yields only to a cover action that can shoot, and `after` stays as it
        // was. Unflagged, an action without cover also yields, but has to align again.
        if (actionFlag("", "-enter"))
            return cover && canShoot;
        if (!cover)
        {
            after = S::ActionAlign;
            return true;
        }
        return canShoot;
    case S::ActionIdleStart:
    case S::ActionIdle:
    case S::ActionExtraAnimation:
        if (cover)
            return canShoot;
        after = S::ActionAlign;
        return !actionFlag(GetAnimationPrefix("action-", GetEntity()), "-idle");
    case S::ActionExitStart:
    case S::ActionExitFast:
    case S::ActionExit:
        if (actionFlag("", "-exit"))
            return cover && canShoot;
        if (!cover)
        {
            after = S::RouteStart;
            return true;
        }
        return canShoot;
    case S::SimpleAnimation:
    case S::SimpleAnimationChain:
        after = S::RouteStart;
        return !HasAnimationUserFlag(m_simpleAnimation.Name.c_str()) && !cover;
    case S::Attack:
    case S::AttackStart:
        after = S::Idle;
        // An interruptible suffering doesn't break an attack.
        if (request.Interruptible != 0)
            return false;
        if (!m_shotOccurred)
            m_hitReactionActive = true;
        return true;
    case S::RunStart:
    case S::RunStartTurn:
    case S::RunStartAlt:
    case S::RunStop:
    case S::RunStopSlide:
        stop = false;
        keep = currentLinkStoppable();
        return request.DuringRunStartOrStop != 0;
    default:
        return false;
    }
}

void DravonNewMovementComponent::StartSuffering(DravonSufferRequest& request)
{
    using namespace SufferPerformance;
    namespace S = DravonMovementState;
    DravonGameEntity* entity = GetEntity();
    // 1.
    if (m_movementBlocked || (entity != nullptr && entity->HasTag(kGuitarPlayerTag)))
    {
        request.Accepted = 0;
        return;
    }
    // 2.
    i32 after = m_movementState;
    bool stop = true;
    bool keep = false;
    if (!AcceptSuffering(request, after, stop, keep))
    {
        request.Accepted = 0;
        return;
    }
    const i32 state = m_movementState;
    // Compares by order, so the run start and stop states must stay contiguous in the enumeration.
    if (state >= S::RunStart && state <= S::RunStopSlide)
    {
        if ((state == S::RunStart || state == S::RunStartTurn) && entity != nullptr)
        {
            // The turn of the run start is cut short: the character faces
            // its side of the route at once.
            const float yaw =
                std::atan2(kRunStartYawDepth, static_cast<float>(m_facingSign)) * kRadToDeg;
            // With a depth of 0.1, facing sign 1 gives about 5.7 degrees and -1 about 174.3. The
            // interpolator gets the same yaw, so it holds no value from the abandoned turn.
            entity->SetGlobalRotation(Vector(0.0f, 0.0f, yaw, 0.0f));
            m_yawInterpolator.SetCurrentValue(yaw);
            m_rotationSetExternally = false;
        }
        // Snapping comes first because IsRoutePointReached must judge the point nearest to the
        // character, not the one the run was heading for.
        SnapRouteIndex(true);
        StartNextRouteLink(IsRoutePointReached());
        // The route goes on from the link just started: that is what the
        // character returns to, not the run start it cut short.
        after = m_movementState;
        // Link evaluators run scripts, which may have ended the character.
        if (GetEntity() == nullptr)
            return;
    }

    // 3. A reaction without the suffer states is a push after a shot.
    if (request.NoSufferState != 0 && request.AsPush != 0)
    {
        // Only the event goes out here; the sequence, action and route are left alone.
        DravonPushAfterShotRecord push;
        push.Animation = request.Name;
        push.FollowState = after;
        if (entity != nullptr)
            entity->SendGameEvent(DRAVON_EVENT_PUSHAFTERSHOT, &push, false);
        request.Accepted = 1;
        return;
    }

    // 4. What survives it.
    if (request.ContinueAction != 0 || keep)
    {
        // Action and route survive; the action is paused, not dropped.
        m_stateAfterSuffer = after;
        if (VCDravonItemAction* action = m_currentAction.Get())
            action->SetPaused(true);
        if (stop)
            StopMovement(false, false, false, true);
    }
    else
    {
        // Nothing is left to resume, so `after` is passed over and the character returns through
        // RouteStart.
        SetCurrentAction(nullptr);
        ClearRoute();
        StopMovement(false, false, false, true);
        ReleaseRootAnimations(true);
        m_stateAfterSuffer = S::RouteStart;
    }

    // 5. The sequence.
    const bool timed = request.Duration > 0.0f;
    AnimationParams entry;
    LoadFreshAnimationParams(entry);
    entry.Flags = kEntryFlags;
    AnimationParams sequence;
    BuildPerformanceQueue(sequence, request.Name.c_str(), entry, kAnimSufferFirst, timed);
    PlayAnimationQueue(sequence, false, nullptr, nullptr);
    // An untimed suffering leaves m_sufferTimer as it was, and its "-idle" isn't looped.
    if (timed)
        m_sufferTimer = request.Duration;

    // 6.
    if (request.NoSufferState == 0)
    {
        m_sufferState = kSuffering;
        SetMovementState(S::SufferTimed);
        m_sufferInterruptible = request.Interruptible != 0;
    }
    else
    {
        // The sequence plays while the character is already in its follow-up state; the suffer
        // fields stay untouched.
        SetMovementState(after);
    }
    request.Accepted = 1;
}
