// One scavenger rebuilt at the shelter, and the haul he brings in.
#include "game/shelter/DravonScavengeReturnSystem.h"

#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonParamComponentEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGameStateEntityState.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSceneArrivals.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntryShelterAttacked.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "script/LuaWrapper.h"

namespace ScavengeReturnRestore
{
constexpr const char* kArrivalLayerName = "Default";
constexpr const char* kRepositionedTag = "AlreadyRepositioned";
constexpr const char* kClosedTag = "Closed";
constexpr const char* kAutoOpenMethod = "AutoOpen";
constexpr const char* kWoundedParameter = "Wounded";
// The returns' log channel for a missing spawn point.
constexpr u32 kSpawnPointChannel = 4;

// The entity named `name`; null for the empty name or none.
Entity* FindNamed(const NameString& name)
{
    return name.IsEmpty() ? nullptr : GetEntityManager().FindEntityByName(name.c_str());
}

// Whether the diary holds a raid on the shelter dated today.
bool WasShelterAttackedToday()
{
    const u32 today = GetDravonGlobalState().GetCurrentDay();
    DynarraySafe<const DravonDiaryEntry*> raids;
    GetDravonDiary().GetEntriesOfClass(raids, DravonDiaryEntryShelterAttacked::kRTTIClassName);
    for (const DravonDiaryEntry* raid : raids)
    {
        // Only the day is compared, so a raid at any hour of the current day counts.
        if (raid->m_day == today)
            return true;
    }
    return false;
}

// The protector of the child at home comes back after a raid: the child
// waits at its own spawn point and the closed exit doors open for him. The
// protector's spawn point, or null when this is not his case.
Entity* PrepareProtectorReturn(const SimpleGUID& scavengerGUID)
{
    DravonScene* scene = GetRunningDravonScene();
    DravonGameEntity* child = scene != nullptr ? scene->GetAliveChild() : nullptr;
    if (child == nullptr)
        return nullptr;
    DravonChildProtectorQuery query;
    child->SendGameEvent(DRAVON_EVENT_GETCHILDPROTECTOR, &query, false);
    // Three things must hold: the child names a protector, that protector is this scavenger, and
    // the shelter was raided today. Nothing has been changed up to here, so an ordinary return
    // leaves child and doors alone. The null test comes first so that two null GUIDs cannot count
    // as a match.
    if (query.protectorGuid.IsNull() || !(query.protectorGuid == scavengerGUID) || !WasShelterAttackedToday())
        return nullptr;
    const DravonMainParams& params = GetDravonMainParams();
    Entity* protectorPoint = FindNamed(params.m_protectorBackFromScavengeSpawnPoint);
    // Without this point the child stays where it is, and the doors are opened all the same.
    if (Entity* childPoint = FindNamed(params.m_protectorBackFromScavengeChildSpawnPoint))
    {
        const Vector rotation = childPoint->GetGlobalRotation();
        child->SetGlobalPosition(childPoint->GetGlobalPosition());
        child->SetGlobalRotation(rotation);
        // Marks the child as already moved, and is set just when the move took place.
        child->AddTag(NameString(kRepositionedTag));
    }
    DynarraySafe<DravonItemEntity*> doors;
    scene->GetItemsWithTag(GetDravonNameStringConstants().ShelterExitDoorTag, doors);
    // Held weakly: a door's script may change the scene.
    DynarraySafe<SafePointer<DravonItemEntity>> closedDoors;
    for (DravonItemEntity* door : doors)
    {
        // The closed doors are gathered before the first one opens, so the choice rests on the
        // tags as they were before any door script ran.
        if (door != nullptr && door->HasTag(kClosedTag))
            closedDoors.Add(SafePointer<DravonItemEntity>(door));
    }
    for (const SafePointer<DravonItemEntity>& door : closedDoors)
    {
        if (door.Get() != nullptr)
            g_luaWrapper.CallObjectMethod(door.Get(), kAutoOpenMethod, 0, 0);
    }
    return protectorPoint;
}

// Puts `returnee` at the protector's point, else at the return spawn point
// the main parameters name; a missing one is logged and he stays.
void PlaceReturnee(Entity& returnee, const Entity* protectorPoint, bool late)
{
    // The protector's point wins over the late flag. A null pointer means either that this is no
    // protector return or that the named point does not exist; both fall through to the ordinary
    // points.
    if (protectorPoint != nullptr)
    {
        returnee.SetGlobalLocationMatrix(protectorPoint->GetGlobalLocationMatrix());
        return;
    }
    const DravonMainParams& params = GetDravonMainParams();
    const Entity* point =
        FindNamed(late ? params.m_lateBackFromScavengeSpawnPoint : params.m_backFromScavengeSpawnPoint);
    // The return goes on without a spawn point: he keeps the location RebuildFromState left him
    // with and still joins the scene.
    if (point == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kSpawnPointChannel, "Cannot find entitiy named 'Entrance'. It's required by the scavenging "
                                "system");
        return;
    }
    returnee.SetGlobalLocationMatrix(point->GetGlobalLocationMatrix());
}

// The away mark of the saved state of `guid` goes (found again: the steps
// between may have changed the home states).
void ClearAwayMark(const SimpleGUID& guid)
{
    if (DravonGameStateEntityState* state = GetDravonGlobalState().FindDwellerRecord(guid))
        state->m_flags &= ~DravonGameStateEntityState::kFlagAway;
}
} // namespace ScavengeReturnRestore

Entity* DravonScavengeReturnSystem::RebuildFromState(const DravonGameStateEntityState& state,
                                                     const SimpleGUID& guid)
{
    Entity* entity = GetEntityManager().CreateEntityInGame(state.m_templateGUID, nullptr, Matrix::ONE, 0);
    if (entity == nullptr)
        return nullptr;
    DravonGameStateEntityState::ReadEntityForm(*entity, state.m_stateData);
    // Set after the saved form has been read, so the scavenger's own GUID stands whatever the form
    // contains. Later lookups of the home state and the table depend on it.
    entity->SetGUID(guid);
    return entity;
}

void DravonScavengeReturnSystem::TakeInHaul(DravonGameEntity& dweller, DravonScavengerData& record)
{
    DravonItemEntity* character = DravonItemEntity::From(&dweller);
    if (character == nullptr)
        return;
    // The ticks and the activated items come before the count, because they may use up carried
    // items. Loot is what is left after them.
    character->TickParameters(true);
    character->SendGameEvent(DRAVON_EVENT_ONDAYBEGINTICKPARAMETERS, nullptr, false);
    character->ApplyActivatedItems(true, -1);
    DravonInventoryContainer& carried = character->GetEquipmentContainer();
    for (const DravonInventoryElement& stack : carried.GetElements())
    {
        const i32 pieces = stack.GetCount();
        if (pieces <= 0)
            continue;
        // RemoveItems gives the number of pieces it took off the starting equipment; the rest is
        // loot. Someone who left with 4 and carries stacks of 3 and 3 gets 3 - 3 = 0 from the
        // first and 3 - 1 = 2 from the second, which is 6 - 4. This uses up m_initialEquipment, so
        // a record can be counted just once.
        const i32 brought = pieces - record.m_initialEquipment.RemoveItems(stack.GetName(), pieces, false);
        if (brought > 0)
            record.m_loot.Add(DravonSimpleItemListEntry(stack.GetName(), static_cast<u32>(brought)));
    }
    // Must follow the loop, which reads the stacks this call moves away.
    GetDravonGlobalState().GetGlobalInventory().MoveItemsFrom(carried, NameString(), 0);
}

DravonGameEntity* DravonScavengeReturnSystem::RestoreScavenger(DravonScavengerData& record, bool late,
                                                               bool keepEquipment)
{
    using namespace ScavengeReturnRestore;
    const SimpleGUID guid = record.m_entityGUID;
    // 1.
    const DravonGameStateEntityState* state = GetDravonGlobalState().FindDwellerRecord(guid);
    // Also keeps a dweller from being restored twice, since a finished restore has cleared the
    // mark. Nothing has been changed at this point.
    if (state == nullptr || !state->IsAway())
        return nullptr;
    // 2. and 3.
    Entity* created = RebuildFromState(*state, guid);
    if (created == nullptr)
    {
        // The mark goes on failure too, so a later attempt for this GUID ends at the check above.
        ClearAwayMark(guid);
        return nullptr;
    }
    // Layer 0 is taken as not found, and the entity then keeps the layer it has.
    if (const u8 layer = FindRootLayerId(kArrivalLayerName); layer != 0)
        created->SetLayer(layer);
    // 4. and 5.
    const Entity* protectorPoint = PrepareProtectorReturn(guid);
    // Placed before he joins the scene, so he enters it at the spawn point and not wherever his
    // saved form put him.
    PlaceReturnee(*created, protectorPoint, late);
    // 6.
    DravonGameEntity* returnee = DravonGameEntity::From(created);
    // The entity already exists, so it has to be deleted here as well as unmarked; otherwise it
    // would stay behind with the scavenger's GUID.
    if (returnee == nullptr)
    {
        created->DeleteMe();
        ClearAwayMark(guid);
        return nullptr;
    }
    // 7.
    SafePointer<DravonGameEntity> watched(returnee);
    DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr)
        scene->AddEntity(returnee);
    // Component states are restored once he is in the scene, from a state looked up afresh, and
    // must be in place before the item ticks and the wound act on them.
    if (const DravonGameStateEntityState* saved = GetDravonGlobalState().FindDwellerRecord(guid))
        saved->RestoreComponentStates(returnee);
    // The target is the spot he already stands on, read after the component states have been
    // restored.
    if (scene != nullptr && watched.Get() != nullptr)
        scene->SendCharacterTo(returnee, returnee->GetGlobalPosition());
    if (watched.Get() != nullptr)
        returnee->SendGameEvent(DRAVON_EVENT_TICK_ACTIVATED_ITEMS, nullptr, true);
    // A scavenger who returns on time takes no wound here. A delayed one loses two levels if
    // enemies had him in range, otherwise one.
    if (record.m_delayedReturn && watched.Get() != nullptr)
    {
        DravonParameterLevelReduction wound;
        wound.Name = NameString(kWoundedParameter);
        wound.Amount = record.m_seenByEnemies ? 2 : 1;
        returnee->SendGameEvent(DRAVON_EVENT_REDUCEPARAMLEVEL, &wound, false);
    }
    // 8.
    if (!keepEquipment && watched.Get() != nullptr)
    {
        // With keepEquipment, as ReturnFirstNow passes it, this block is skipped: no day-begin
        // ticks, record.m_loot stays as it was and the dweller keeps what he carries.
        TakeInHaul(*returnee, record);
        GetDravonHeritageManager().AutoReturnStolenHeritages();
    }
    // 9.
    ClearAwayMark(guid);
    // Null if one of the steps above removed him, although his mark is already cleared.
    // ProcessReturns treats that like a failed rebuild, which in the morning means a death entry.
    return watched.Get();
}
