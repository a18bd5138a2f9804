// The scene's frame: entity updates, removals, overlaps, sounds, triggers,
// action icons, the ambient effect, the hit slowdown and the shelter heat.
#include "game/shelter/DravonScene.h"

#include "app/game/Game.h"
#include "core/random/Rand.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/movement/PositionConflict.h"
#include "game/shelter/DravonGlobalState.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"

#include <utility>

namespace
{
constexpr Vector kSceneUpdateUnitScale(1.0f, 1.0f, 1.0f, 0.0f);

// Takes the free node's position as a point.
Vector SceneUpdatePoint(const Vector& position)
{
    return Vector(position.x, position.y, position.z, 1.0f);
}
} // namespace

void DravonScene::UpdateScene()
{
    // 1. By index over the live list: an entity that an earlier one's update
    //    destroys leaves an empty slot, which the last slot fills when the
    //    walk reaches it.
    for (i32 i = 0; i < m_gameEntities.Size();)
    {
        if (DravonGameEntity* live = m_gameEntities[i].Get())
        {
            live->Update();
            ++i;
            continue;
        }
        const i32 last = m_gameEntities.Size() - 1;
        m_gameEntities[i] = m_gameEntities[last];
        m_gameEntities.RemoveAt(last);
    }
    // 2.
    for (i32 i = 0; i < m_dwellers.Size(); ++i)
    {
        DravonGameEntity* dweller = m_dwellers[i].Get();
        if (dweller != nullptr && dweller->IsDead())
            GetDravonGlobalState().ForgetDeadDweller(dweller);
    }
    // 3. Taken first: a Release may schedule another removal, for the next
    //    frame.
    if (!m_killList.IsEmpty())
    {
        DynarraySafe<SafePointer<DravonGameEntity>> killed(std::move(m_killList));
        m_killList.Clear();
        for (i32 i = 0; i < killed.Size(); ++i)
        {
            if (DravonGameEntity* live = killed[i].Get())
            {
                live->LeaveWorldCell();
                // Leaving the cell tells its occupants, who may destroy it.
                if (DravonGameEntity* still = killed[i].Get())
                    GetEntityManager().DestroyEntity(still);
            }
        }
        UpdateRoomOccupation();
    }
    // 4.
    PruneEntityLists();
    ResolveCharacterOverlaps();
    // 5.
    UpdateSounds();
    // 6.
    UpdateTriggerPresence();
    // 7.
    DravonItemEntity::RefreshQueuedContextMenus();
    // 8. The standard generator, not the engine's LCG: the pick must not
    //    shift the gameplay draws that the LCG feeds.
    const float interval = GetDravonMainParams().m_ambientEffectTimeInterval;
    if (interval > 0.0f)
    {
        m_ambientEffectTimer += GetGame().GetGameplayTimer().GetElapsedGameTime();
        if (m_ambientEffectTimer >= interval)
        {
            m_ambientEffectTimer -= interval;
            if (!m_ambientEffectEntities.IsEmpty())
            {
                const i32 index = static_cast<i32>(static_cast<u32>(Rand()) %
                                                   static_cast<u32>(m_ambientEffectEntities.Size()));
                if (DravonGameEntity* source = m_ambientEffectEntities[index].Get())
                    source->SendGameEvent(DRAVON_EVENT_PLAYAMBIENTEFFECT, nullptr, true);
            }
        }
    }
    // 9.
    UpdateDwellerHitSlowdown();
    // 10.
    if (!GetDravonGameDelegate().IsScavenge())
        UpdateHeat(GetGame().GetGameplayTimer().GetElapsedGameTime());
}

void DravonScene::ResolveCharacterOverlaps()
{
    if (GetDravonMainParams().m_disableDwellerResolvingPosition || m_world == nullptr)
        return;
    DynarraySafe<PositionConflict> conflicts;
    m_world->ResolvePositionConflicts(m_dwellers, conflicts, false);
    for (const PositionConflict& conflict : conflicts)
    {
        DravonGameEntity* mover = conflict.Character.Get();
        if (mover == nullptr)
            continue;
        // The dweller keeps facing as its mesh does while it steps aside.
        Entity* facing = mover->GetCollidableChild();
        if (facing == nullptr)
            facing = mover;
        DravonMoveRequest request;
        request.DestinationTransform.LoadComplexTransformation(
            SceneUpdatePoint(conflict.ChosenPosition), facing->GetGlobalRotation(), kSceneUpdateUnitScale);
        request.QueueSimpleAnimation = true;
        mover->SendGameEvent(DRAVON_EVENT_GOTOCELL, &request, true);
    }
    conflicts.Clear();
    m_world->ResolvePositionConflicts(m_enemies, conflicts, false);
    for (const PositionConflict& conflict : conflicts)
    {
        if (DravonGameEntity* mover = conflict.Character.Get())
            SendCharacterTo(mover, conflict.ChosenPosition);
    }
}

void DravonScene::SendCharacterTo(DravonGameEntity* character, const Vector& position)
{
    if (character == nullptr)
        return;
    DravonMoveRequest request;
    request.DestinationTransform.LoadTranslation(position.x, position.y, position.z);
    request.QueueSimpleAnimation = true;
    character->SendGameEvent(DRAVON_EVENT_GOTOCELL, &request, true);
}
