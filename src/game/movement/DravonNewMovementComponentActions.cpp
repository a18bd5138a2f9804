#include "game/movement/DravonNewMovementComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"

namespace
{
// The tag an action that blocks its owner while it is about to be used
// carries, and that the owner (and the character giving it up) gets.
constexpr const char* kBlockOwnerTag = "BlockOwner";
} // namespace

bool DravonNewMovementComponent::IsInCover() const
{
    const VCDravonItemAction* action = m_currentAction.Get();
    if (action == nullptr || !action->GetIsRunning() || !m_actionIsCover)
        return false;
    const i32 state = m_movementState;
    return state != DravonMovementState::Idle && !(state >= DravonMovementState::ActionAttackEnter &&
                                                   state <= DravonMovementState::ActionAttackEnd);
}

void DravonNewMovementComponent::SetCurrentAction(VCDravonItemAction* action)
{
    if (VCDravonItemAction* old = m_currentAction.Get())
    {
        if (old->GetIsRunning())
            old->Interrupt();
        // Interrupting runs scripts: the action may be gone afterwards.
        if (m_actionReserved && m_currentAction)
            m_currentAction->Unreserve(GetEntity());
    }
    m_currentAction = action;
    m_actionReserved = false;
    if (action != nullptr)
    {
        m_lastAction = action;
        m_previousAction = action;
    }
}

VCDravonItemAction* DravonNewMovementComponent::SetPendingAction(VCDravonItemAction* action, bool reserve,
                                                                 bool releaseOld,
                                                                 const NameString& animationId)
{
    // Hold the new action weakly from the start: releasing the old one runs
    // no script, but the caller's pointer is only as good as the action.
    SafePointer<VCDravonItemAction> next(action);
    if (m_pendingActionReserved)
    {
        if (releaseOld && m_pendingAction)
            m_pendingAction->Unreserve(GetEntity());
        m_pendingActionReserved = false;
    }
    m_pendingAction = next;
    m_actionAnimationOverride = animationId;
    VCDravonItemAction* alive = next.Get();
    if (reserve && alive != nullptr)
    {
        alive->Reserve(GetEntity());
        m_pendingActionReserved = true;
    }
    if (alive != nullptr && alive->HasTag(kBlockOwnerTag))
    {
        if (DravonItemEntity* owner = alive->GetOwner())
            owner->AddTag(NameString(kBlockOwnerTag));
    }
    if (alive == nullptr)
    {
        if (DravonGameEntity* entity = GetEntity())
            entity->RemoveTag(NameString(kBlockOwnerTag));
    }
    return alive;
}
