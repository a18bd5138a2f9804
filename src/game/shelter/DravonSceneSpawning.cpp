// The location's characters: each spawn entry becomes a clone of the
// editor's template character, standing at a spawn point of its group.
#include "game/shelter/DravonScene.h"

#include "core/log/GameConsole.h"
#include "core/random/Rand.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonGatherSpawnPointsRequest.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "reflection/SerializationMode.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

namespace DravonSceneSpawning
{
// The saved states of `from`'s components go to the components of `to` at
// the same positions (both are of one template, so their lists agree).
void CopyComponentStates(DravonGameEntity& from, DravonGameEntity& to)
{
    const Dynarray<DravonComponent*>& source = from.GetComponents();
    const Dynarray<DravonComponent*>& target = to.GetComponents();
    Dynarray<u8> image;
    for (i32 i = 0; i < source.Size() && i < target.Size(); ++i)
    {
        DravonComponent* original = source[i];
        DravonComponent* copy = target[i];
        if (original == nullptr || copy == nullptr || !original->HasSavedState())
            continue;
        if (!original->SolidSerializeToImage(image, kModeSkipFlagged) ||
            !copy->SolidDeserializeFromImage(image.Size() > 0 ? &image[0] : nullptr,
                                             static_cast<u32>(image.Size()), kModeSkipFlagged))
        {
            GameConsole::PrintErrorMessage(0, "[ERROR] [DravonScene] the state of component %s of %s could not be "
                                              "copied to its spawned character",
                                           original->GetClassName().c_str(), from.GetName().c_str());
        }
    }
}
} // namespace DravonSceneSpawning

void DravonScene::SpawnCharacter(DravonCharacterSpawnEntry& entry)
{
    // An empty name would find any unnamed entity.
    if (entry.m_characterEntityName.IsEmpty())
        return;
    EntityManager& manager = GetEntityManager();
    Entity* characterTemplate = manager.FindEntityByName(entry.m_characterEntityName.c_str());
    if (characterTemplate == nullptr)
        return;
    if (characterTemplate->IsInGroups(DRAVON_GROUP_ITEM))
    {
        // The clone starts with nothing in hand: equipped pieces are put
        // away first, slot by slot.
        if (DravonItemEntity* item = DravonItemEntity::From(characterTemplate))
        {
            for (u32 slot = DravonItemElementConfig::kSlotNone; slot <= DravonItemElementConfig::kSlotBag; ++slot)
                item->UnEquipItemsInSlot(slot);
        }
    }

    DynarraySafe<SafePointer<Entity>> spawnPoints;
    DravonGatherSpawnPointsRequest request;
    request.firstName = entry.m_spawnerGroupName;
    request.secondName = entry.m_characterEntityName;
    request.spawnPoints = &spawnPoints;
    // A copy: a spawn point's answer may change the scene's list.
    DynarraySafe<SafePointer<Entity>> asked;
    asked.Assign(m_spawnedEntities);
    for (const SafePointer<Entity>& spawnPoint : asked)
    {
        if (DravonGameEntity* point = DravonGameEntity::From(spawnPoint.Get()))
            point->SendGameEvent(DRAVON_EVENT_GATHERSPAWNPOINTS, &request, true);
    }
    if (spawnPoints.Size() == 0)
    {
        GameConsole::PrintWarningMessage(0, "Spawn point group [%s] is EMPTY!", entry.m_spawnerGroupName.c_str());
        return;
    }

    Entity* clone = manager.CloneEntity(characterTemplate, false);
    if (clone == nullptr)
        return;
    clone->InitInGame();
    AddEntity(clone);
    DravonGameEntity* original = DravonGameEntity::From(characterTemplate);
    DravonGameEntity* spawned = DravonGameEntity::From(clone);
    if (original != nullptr && spawned != nullptr)
        DravonSceneSpawning::CopyComponentStates(*original, *spawned);

    if (entry.m_entityGUID.IsNull())
    {
        entry.m_entityGUID = clone->GetGUID();
    }
    else
    {
        // The character keeps its identity across visits, unless another
        // entity holds it already: two entities of one GUID would leave the
        // manager's index pointing at either.
        Entity* holder = manager.FindEntityByGUID(entry.m_entityGUID);
        if (holder == nullptr || holder == clone)
        {
            clone->SetGUID(entry.m_entityGUID);
        }
        else
        {
            GameConsole::PrintWarningMessage(0, "Spawned character %s keeps a new GUID: its own is taken",
                                             entry.m_characterEntityName.c_str());
            entry.m_entityGUID = clone->GetGUID();
        }
    }

    Entity* chosen = spawnPoints[Rand() % spawnPoints.Size()].Get();
    if (chosen == nullptr)
        return;
    clone->SetGlobalPosition(chosen->GetGlobalPosition());
    clone->SetLayer(chosen->GetLayer());
    // Every spawn point serves one character.
    RemoveEntityNow(chosen);
}
