#include "game/movement/DravonNewMovementComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "scene/EntityManager.h"
#include "scene/spatial/NearEntitiesGatherer.h"

// The door just passed, behind the character: a character with a key locks
// it (closing it first when it is open), and the door modes that keep doors
// shut close it again. Nobody shuts a door in the face of enemies standing
// in it.

namespace DoorLocking
{
// Enemies within this distance (x/z) of the door keep it as it is once
// there is more than one of them.
constexpr float kEnemyDoorRadius = 1.0f;

// The door modes that close a door the character found closed, and those
// that close it whatever it was.
bool ClosesDoorFoundClosed(i32 mode)
{
    return mode == 16 || mode == 528;
}
bool ClosesAnyDoor(i32 mode)
{
    return mode == 56 || mode == 568;
}

bool AreEnemiesAtDoor(const DravonGameEntity& door)
{
    EntityManager& manager = GetEntityManager();
    if (!manager.IsInitialised())
        return false;
    // Asked once per door passed: a gatherer of its own is cheap enough.
    NearEntitiesGatherer gatherer(manager.GetEntityGrid());
    gatherer.Init(DRAVON_GROUP_ENEMY, door.GetGlobalPosition(), kEnemyDoorRadius);
    return gatherer.GetEntitiesNumber() > 1;
}
} // namespace DoorLocking

void DravonNewMovementComponent::LockDoorBehind()
{
    using namespace DoorLocking;
    DravonGameEntity* door = m_blockedDoor.Get();
    DravonGameEntity* entity = GetEntity();
    if (door != nullptr && entity != nullptr && !AreEnemiesAtDoor(*door))
    {
        DravonItemEntity* doorItem = DravonItemEntity::From(door);
        const i32 mode = GetDoorMode(door);
        const bool foundClosed = m_doorState == kDoorClosed;
        const auto actionWithTag = [doorItem](const char* tag)
        { return doorItem != nullptr ? doorItem->GetActionWithTag(NameString(tag)) : nullptr; };

        // A key locks the door, closing it first when it stands open: its
        // toggle then names the lock as the action that follows.
        m_duringSpecialMovement = false;
        VCDravonItemAction* action = nullptr;
        if (entity->HasTag("Key") && (mode & kDoorModeKeepOpen) == 0 && !m_stopRequested)
        {
            action = actionWithTag("LockDoor");
            if (action != nullptr && foundClosed)
            {
                door->AddTag(NameString("SkipAnimations"));
            }
            else if (action != nullptr)
            {
                action = actionWithTag("ToggleDoor");
                if (action != nullptr)
                    action->m_followingActionTag = NameString("LockDoor");
            }
            m_duringSpecialMovement = action != nullptr;
        }

        // Otherwise the door mode may shut the door again, without its
        // animations where it was found closed.
        if (action == nullptr && (ClosesAnyDoor(mode) || (ClosesDoorFoundClosed(mode) && foundClosed)))
        {
            action = actionWithTag("ToggleDoor");
            if (action != nullptr && foundClosed)
                door->AddTag(NameString("SkipAnimations"));
        }

        const SafePointer<VCDravonItemAction> alive(action);
        if (action != nullptr && action->GetIsRunning())
            action->Interrupt();
        // The interruption's hooks may have ended the action, the door or
        // the character.
        action = alive.Get();
        entity = GetEntity();
        door = m_blockedDoor.Get();
        if (action == nullptr)
            m_duringSpecialMovement = false;
        if (action != nullptr && entity != nullptr && m_duringSpecialMovement)
        {
            // Locking is an action of its own, performed where the character
            // stands.
            SetPendingAction(action, false, true, NameString());
            const Vector own = GetOwnPosition();
            m_actionStartPosition = own;
            m_actionTransform = action->GetActionPosition(entity, nullptr);
            m_actionTransform[3] = Vector(own.x, own.y, own.z, 1.0f);
            SetMovementState(DravonMovementState::ActionApproach);
        }
        else if (action != nullptr && entity != nullptr && door != nullptr &&
                 (!action->m_followingActionTag.IsEmpty() || door->HasTag("Open") ||
                  door->HasTag("SkipAnimations")))
        {
            action->Begin(entity);
        }
    }
    m_blockedDoor = nullptr;
    m_doorState = 0;
}
