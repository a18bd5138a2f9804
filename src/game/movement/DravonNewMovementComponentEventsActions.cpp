#include "game/movement/DravonNewMovementComponent.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemUseRequest.h"
#include "game/items/VCDravonItemAction.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/MeshHierarchy.h"

#include <cmath>
#include <cstdio>
#include <strings.h>

// The item-action orders of the host-event table: stopping the current
// action, the end of a day or night, leaning out of cover and starting an
// action on request.

namespace
{
using State = DravonMovementState::Value;

constexpr const char* kUseItemRotationTag = "UseItemRotation";
constexpr const char* kUseEntranceTag = "UseEntrance";
// A facing shorter than this in x and y gives no yaw.
constexpr float kActionNoFacing = 0.001f;
constexpr float kActionDegreesPerRadian = 57.29578f;
// Room for "action-<name>-<part>" and its terminator: 255 characters;
// longer names are cut.
constexpr i32 kActionAnimationNameSize = 256;
} // namespace

NameString DravonNewMovementComponent::ChooseActionAnimationName(const VCDravonItemAction* action) const
{
    if (!m_actionAnimationOverride.IsEmpty())
        return m_actionAnimationOverride;
    return action != nullptr ? action->m_animId : NameString();
}

bool DravonNewMovementComponent::PlayActionAnimation(const char* part, AnimationParams& params,
                                                     bool finishOnFailure)
{
    // The name comes from data (an action's animation id or a script's
    // override): a longer one is cut, and then simply not found.
    char name[kActionAnimationNameSize];
    const int written = std::snprintf(name, sizeof name, "action-%s-%s", m_actionAnimationName.c_str(),
                                      part != nullptr ? part : "");
    if (written < 0)
        name[0] = '\0';
    else if (static_cast<size_t>(written) >= sizeof name)
        GameConsole::PrintWarningMessage(
            kChannelGeneral, "[WARNING] [%s] action animation name cut to %d characters: %.40s...",
            kRTTIClassName, kActionAnimationNameSize - 1, name);
    return PlayAnimation(name, params, finishOnFailure, nullptr, nullptr);
}

void DravonNewMovementComponent::StopCurrentActionFromEvent(const char* scriptClass)
{
    // An action ending itself names its class; another class's end is not
    // this action's. Without any action the clearing only drops the
    // reservation mark.
    const VCDravonItemAction* current = m_currentAction.Get();
    if (current != nullptr && scriptClass != nullptr &&
        strcasecmp(current->GetLuaClassName(), scriptClass) != 0)
        return;
    SetCurrentAction(nullptr);
}

void DravonNewMovementComponent::OnEndOfDayOrNight()
{
    DravonGameEntity* entity = GetEntity();
    if (VCDravonItemAction* current = m_currentAction.Get())
    {
        if (current->GetIsRunning())
            current->OnAfterLastAnimation(entity);
    }
    // Every node of the body's animation tree.
    MeshEntity* body = GetMesh();
    const MeshHierarchy* hierarchy = body != nullptr ? body->GetHierarchy() : nullptr;
    for (u32 node = 0; hierarchy != nullptr && node < hierarchy->GetTreeNodeCount(); ++node)
        body->StopAllAnimations(hierarchy->GetTreeNode(static_cast<i32>(node)).name.c_str(), 0.0f);
    SetCurrentAction(nullptr);
    const VCDravonItemAction* pending = m_pendingAction.Get();
    // A character on its way out through an entrance keeps walking.
    if (pending != nullptr && pending->HasTag(kUseEntranceTag))
        return;
    if (m_isFollowingRoute)
        StopMovement(false, false, false, true);
}

void DravonNewMovementComponent::BeginCoverLean()
{
    ClearPendingState();
    const VCDravonItemAction* current = m_currentAction.Get();
    const bool coverWithShot =
        current != nullptr && current->GetIsRunning() && m_actionIsCover && m_actionCanShoot;
    if (m_movementState == State::ActionIdle && coverWithShot)
    {
        AnimationParams params;
        LoadFreshAnimationParams(params);
        params.Id = kAnimActionAttackBegin;
        if (PlayActionAnimation("attack-begin", params, false))
            SetMovementState(State::ActionAttackIdleStart);
    }
    else if (m_movementState == State::ActionAttackEnd)
        SetMovementState(State::ActionAttackBegin);
}

void DravonNewMovementComponent::EndCoverLean()
{
    ClearPendingState();
    const VCDravonItemAction* current = m_currentAction.Get();
    if (m_movementState != State::ActionAttackIdle || current == nullptr || !current->GetIsRunning() ||
        !m_actionIsCover || !m_actionCanShoot)
        return;
    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Id = kAnimActionAttackEnd;
    if (PlayActionAnimation("attack-end", params, false))
        SetMovementState(State::ActionAttackEnd);
}

void DravonNewMovementComponent::StartActionFromEvent(const DravonItemUseRequest& request)
{
    // The request's last two flags: StartByEvent says to start now,
    // StartImmediately that the action resumes in its idle loop where the
    // character already is.
    const bool startNow = request.StartByEvent;
    const bool resumeInIdle = request.StartImmediately;
    if (resumeInIdle && !startNow)
        return;
    DravonGameEntity* entity = GetEntity();
    const SafePointer<VCDravonItemAction> action(request.Action);

    if (resumeInIdle)
    {
        // Already under way: straight into the idle loop.
        SetCurrentAction(action.Get());
        if (VCDravonItemAction* current = m_currentAction.Get())
        {
            if (entity != nullptr && current->HasTag(kUseItemRotationTag))
            {
                const Vector facing = current->GetActionPosition(entity, nullptr)[2];
                float yaw = 0.0f;
                if (std::fabs(facing.x) >= kActionNoFacing || std::fabs(facing.y) >= kActionNoFacing)
                    yaw = std::atan2(facing.y, facing.x) * kActionDegreesPerRadian;
                entity->SetGlobalRotation(Vector(0.0f, 0.0f, yaw, 0.0f));
            }
            if (m_currentAction)
            {
                m_actionAnimationName = ChooseActionAnimationName(m_currentAction.Get());
                m_currentAction->Begin(entity);
            }
        }
        // Its hooks may have ended or destroyed it.
        if (const VCDravonItemAction* current = m_currentAction.Get())
        {
            m_actionIsCover = current->m_isCover;
            AnimationParams params;
            LoadFreshAnimationParams(params);
            params.Flags |= ANIMFLAG_LOOP;
            params.Id = kAnimActionIdle;
            PlayActionAnimation("idle", params, false);
            SetMovementState(State::ActionIdle);
        }
        else
            SetMovementState(State::ActionExitStart);
        return;
    }

    if (action.Get() == nullptr)
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral, "[WARNING] [%s] DRAVON_EVENT_START_ACTION without an action: ignored",
            kRTTIClassName);
        return;
    }
    // Walk into the action's place and perform it there.
    SetCurrentAction(action.Get());
    if (action.Get() == nullptr)
        return;
    m_actionTransform = action->GetActionPosition(entity, nullptr);
    SetPendingAction(action.Get(), true, true, NameString());
    SetMovementState(State::ActionApproach);
    m_actionAnimationName = ChooseActionAnimationName(action.Get());
    UpdateMovement(1.0f);
}
