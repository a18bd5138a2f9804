// The container's scene operations: capture, restore and layer variants.
#include "game/shelter/DravonGameStateEntityContainer.h"

#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "core/weak/SafePointer.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerGroup.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/layers/EntityLayerTable.h"

#include <cstdio>
#include <utility>

namespace ContainerSceneOps
{
bool IsGameEntityKind(const Entity& entity)
{
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    return entityTemplate != nullptr &&
           IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), entityTemplate->GetTypeId(), DRAVON_TEMPLATE_GAMEENTITY);
}

// A game entity that the campaign keeps across scene loads: the entity says
// so (in the shelter its template's shelter switch counts), or its template
// does. The template is asked too because an entity that the scene has not
// initialised yet has not taken its template's switch.
DravonGameEntity* SavableGameEntity(Entity* entity)
{
    if (entity == nullptr || !IsGameEntityKind(*entity))
        return nullptr;
    DravonGameEntity* gameEntity = DravonGameEntity::From(entity);
    if (gameEntity == nullptr)
        return nullptr;
    const DravonGameEntityTemplate* gameTemplate = gameEntity->GetGameTemplate();
    if (gameEntity->IsSavable() || (gameTemplate != nullptr && gameTemplate->IsSavable()))
        return gameEntity;
    return nullptr;
}

// Weak references to the live entities of the scene tree, in the entity
// manager's order, taken before anything is created or deleted.
void CollectSceneEntities(DynarraySafe<SafePointer<Entity>>& out, bool savableOnly)
{
    const Entity* root = GetEntityManager().GetRootEntity();
    if (root == nullptr)
        return;
    for (Entity* entity : GetLiveEntities())
    {
        if (entity == root || !entity->IsDescendantOf(root))
            continue;
        if (savableOnly && SavableGameEntity(entity) == nullptr)
            continue;
        out.Add(SafePointer<Entity>(entity));
    }
}

const SimpleGUID& TemplateGUIDOf(const Entity& entity)
{
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    return entityTemplate != nullptr ? entityTemplate->GetGUID() : kNullGUID;
}

// A new entity of `templateGUID` that has read `stateData` and carries
// `guid`; null when the template is unknown (the manager logs it).
Entity* CreateFromForm(const SimpleGUID& templateGUID, const Dynarray<char>& stateData, const SimpleGUID& guid)
{
    Entity* entity = GetEntityManager().CreateEntityInGame(templateGUID, nullptr, Matrix::ONE, 0);
    if (entity == nullptr)
        return nullptr;
    DravonGameStateEntityState::ReadEntityForm(*entity, stateData);
    entity->SetGUID(guid);
    return entity;
}

// Whether one of `groups` lists `layer` among its own layers.
bool IsListedBySelected(const EntityLayer* layer, const DynarraySafe<EntityLayerGroup*>& groups)
{
    if (layer == nullptr)
        return false;
    for (const EntityLayerGroup* group : groups)
    {
        if (group != nullptr && group->FindLayerIndex(layer) >= 0)
            return true;
    }
    return false;
}

// The layer of a parked state or record when the scene's layer tree holds
// it; otherwise logs that it was not found and answers null.
const EntityLayer* FindParkedLayer(u8 layerIndex, const EntityLayerGroup* root)
{
    const EntityLayer* layer = EntityLayerTable::Find(layerIndex);
    if (layer != nullptr && root != nullptr && root->FindGroupOfLayer(layer) != nullptr)
        return layer;
    char number[8];
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(layerIndex));
    GameConsole::PrintMessage(0, 0, "DravonGameStateEntityContainer::ApplySceneStateVariant() layer %s not found",
                              layer != nullptr ? layer->GetName() : number);
    return nullptr;
}

bool LiesUnder(const EntityLayer* layer, const EntityLayerGroup* subtree)
{
    return layer != nullptr && subtree != nullptr && subtree->FindGroupOfLayer(layer) != nullptr;
}
} // namespace ContainerSceneOps

void DravonGameStateEntityContainer::KeepOnlyAwayStates()
{
    i32 kept = 0;
    for (i32 i = 0; i < m_entities.Size(); ++i)
    {
        if (!m_entities[i].IsAway())
            continue;
        if (kept != i)
            m_entities[kept] = std::move(m_entities[i]);
        ++kept;
    }
    m_entities.SetSize(kept);
}

void DravonGameStateEntityContainer::CaptureScene()
{
    RecordGameSystemCall("DravonGameStateEntityContainer::CaptureScene");
    // The disabled lists belong to the variant and are kept as they are.
    KeepOnlyAwayStates();

    DynarraySafe<SafePointer<Entity>> savable;
    ContainerSceneOps::CollectSceneEntities(savable, true);
    for (const SafePointer<Entity>& weak : savable)
    {
        DravonGameEntity* entity = ContainerSceneOps::SavableGameEntity(weak.Get());
        if (entity == nullptr)
            continue;
        DravonGameStateEntityState state;
        state.Capture(entity);
        if (AddState(state) == nullptr)
        {
            GameConsole::PrintErrorMessage(0, "[ERROR] [DravonGameStateEntityContainer] out of memory capturing %s",
                                           entity->GetName().c_str());
            break;
        }
    }
    m_empty = false;
}

void DravonGameStateEntityContainer::RestoreToScene()
{
    RecordGameSystemCall("DravonGameStateEntityContainer::RestoreToScene");
    if (m_empty)
        return;
    DynarraySafe<SafePointer<Entity>> unclaimed;
    ContainerSceneOps::CollectSceneEntities(unclaimed, true);

    // Parked states come back to the scene's list; the variant below parks
    // again whatever its selection leaves off.
    for (DravonGameStateEntityState& parked : m_disabledEntities)
        AddState(parked);
    m_disabledEntities.Free();
    m_disabledPlainEntities.Free();

    EntityManager& manager = GetEntityManager();
    for (i32 i = 0; i < m_entities.Size(); ++i)
    {
        if (m_entities[i].IsAway())
            continue;
        // Copies: deleting and creating entities runs their hooks, and the
        // state is looked up again by index afterwards.
        const SimpleGUID guid = m_entities[i].m_guid;
        const SimpleGUID templateGUID = m_entities[i].m_templateGUID;
        Entity* entity = nullptr;
        for (i32 c = 0; c < unclaimed.Size(); ++c)
        {
            Entity* candidate = unclaimed[c].Get();
            if (candidate == nullptr || SimpleGUID::Compare(candidate->GetGUID(), guid) != 0)
                continue;
            unclaimed.RemoveAt(c);
            if (SimpleGUID::Compare(ContainerSceneOps::TemplateGUIDOf(*candidate), templateGUID) == 0)
                entity = candidate;
            else
                candidate->DeleteMe();
            break;
        }
        if (entity == nullptr)
        {
            // Whatever still holds the GUID (an entity of another kind, or
            // one the loop above let go) makes room for the saved one.
            if (Entity* holder = manager.FindEntityByGUID(guid))
                holder->DeleteMe();
            entity = manager.CreateEntityInGame(templateGUID, nullptr, Matrix::ONE, 0);
            if (entity == nullptr || i >= m_entities.Size())
                continue;
        }
        m_entities[i].ApplyStateData(*entity);
        entity->SetGUID(guid);
    }

    if (manager.FindEntityByName("Home") == nullptr)
        ApplySceneStateVariant(false);

    for (const SafePointer<Entity>& weak : unclaimed)
    {
        if (Entity* entity = weak.Get())
            entity->DeleteMe();
    }
}

void DravonGameStateEntityContainer::ApplySceneStateVariant(bool selectSetupLayers)
{
    RecordGameSystemCall("DravonGameStateEntityContainer::ApplySceneStateVariant");
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    EntityManager& manager = GetEntityManager();
    const EntityLayerSystem* layerSystem = manager.GetLayerSystem();
    const EntityLayerGroup* layerRoot = layerSystem != nullptr ? &layerSystem->GetRoot() : nullptr;

    DynarraySafe<EntityLayerGroup*> selected;
    bool changed = false;
    const EntityLayerGroup* scriptRoot = nullptr;
    const EntityLayerGroup* setupRoot = nullptr;
    if (!scene->GetSetupParentGroupName().IsEmpty())
        scriptRoot = CollectSetupLayers(scene->GetSetupParentGroupName(), scene->GetSetupLayerGroups(), selected);
    if (selectSetupLayers)
    {
        DynarraySafe<NameString> shelterSetup;
        shelterSetup.Add(GetDravonGlobalState().GetGameSetup().GetInitialShelterSetup().m_sceneSetupName);
        setupRoot =
            CollectSetupLayers(GetDravonScenariosConfig().m_shelterInitialSetupLayerParent, shelterSetup, selected);
    }

    // Parked game entities of selected layers come back with their GUIDs.
    for (i32 i = 0; i < m_disabledEntities.Size();)
    {
        DravonGameStateEntityState& state = m_disabledEntities[i];
        const EntityLayer* layer = ContainerSceneOps::FindParkedLayer(state.m_layer, layerRoot);
        if (!ContainerSceneOps::IsListedBySelected(layer, selected))
        {
            ++i;
            continue;
        }
        Entity* entity = ContainerSceneOps::CreateFromForm(state.m_templateGUID, state.m_stateData, state.m_guid);
        // A scene that has not started yet takes the entity in with the rest
        // of the loaded ones (adding it now would initialise it twice); its
        // component states then come with the container's component restore
        // after the start-up.
        changed = changed || entity != nullptr;
        if (entity != nullptr && scene->IsInitialised())
        {
            scene->AddEntity(entity);
            state.RestoreComponentStates(DravonGameEntity::From(entity));
        }
        // The state belongs to the scene again even when its template is
        // gone: the next capture then drops it.
        AddState(state);
        m_disabledEntities.RemoveAt(i);
    }

    // Parked plain entities likewise, without component states.
    for (i32 i = 0; i < m_disabledPlainEntities.Size();)
    {
        const DravonDisabledEntityRecord& record = m_disabledPlainEntities[i];
        const EntityLayer* layer = ContainerSceneOps::FindParkedLayer(record.m_layer, layerRoot);
        if (!ContainerSceneOps::IsListedBySelected(layer, selected))
        {
            ++i;
            continue;
        }
        Entity* entity = ContainerSceneOps::CreateFromForm(record.m_templateGUID, record.m_stateData, record.m_guid);
        changed = changed || entity != nullptr;
        if (entity != nullptr && scene->IsInitialised())
            scene->AddEntity(entity);
        m_disabledPlainEntities.RemoveAt(i);
    }

    // Top-level entities of switched-off layers are parked, then deleted.
    // Children go with their parent and are never parked on their own.
    const Entity* entityRoot = manager.GetRootEntity();
    DynarraySafe<SafePointer<Entity>> parked;
    if (entityRoot != nullptr && (setupRoot != nullptr || scriptRoot != nullptr))
    {
        DynarraySafe<SafePointer<Entity>> live;
        ContainerSceneOps::CollectSceneEntities(live, false);
        for (const SafePointer<Entity>& weak : live)
        {
            Entity* entity = weak.Get();
            if (entity == nullptr || entity->GetParent() != entityRoot)
                continue;
            const EntityLayer* layer = EntityLayerTable::Find(entity->GetLayer());
            if (!ContainerSceneOps::LiesUnder(layer, setupRoot) && !ContainerSceneOps::LiesUnder(layer, scriptRoot))
                continue;
            if (ContainerSceneOps::IsListedBySelected(layer, selected))
                continue;
            parked.Add(weak);
            if (DravonGameEntity* gameEntity =
                    ContainerSceneOps::IsGameEntityKind(*entity) ? DravonGameEntity::From(entity) : nullptr)
            {
                i32 index = -1;
                for (i32 s = 0; s < m_entities.Size(); ++s)
                {
                    if (!m_entities[s].IsAway() && SimpleGUID::Compare(m_entities[s].m_guid, entity->GetGUID()) == 0)
                    {
                        index = s;
                        break;
                    }
                }
                const i32 slot = m_disabledEntities.Grow(1, true);
                if (slot < 0)
                    continue;
                if (index >= 0)
                {
                    m_disabledEntities[slot] = std::move(m_entities[index]);
                    m_entities.RemoveAt(index);
                }
                else
                {
                    m_disabledEntities[slot].Capture(gameEntity);
                }
            }
            else
            {
                const i32 slot = m_disabledPlainEntities.Grow(1, true);
                if (slot < 0)
                    continue;
                DravonDisabledEntityRecord& record = m_disabledPlainEntities[slot];
                record.m_guid = entity->GetGUID();
                record.m_templateGUID = ContainerSceneOps::TemplateGUIDOf(*entity);
                record.m_layer = entity->GetLayer();
                DravonGameStateEntityState::WriteEntityForm(*entity, record.m_stateData);
            }
        }
    }
    for (const SafePointer<Entity>& weak : parked)
    {
        if (Entity* entity = weak.Get())
            entity->DeleteMe();
    }
    changed = changed || !parked.IsEmpty();

    scene->RemoveDeadDwellers();
    // A started scene rebuilds its rooms and walk links for what came and
    // went; a selection that changed nothing leaves the built world (and
    // what its floor areas learnt since the start-up) as it is.
    if (scene->IsInitialised() && changed)
        scene->RecalculateRoomsAndWalkLinks();
}

EntityLayerGroup* DravonGameStateEntityContainer::CollectSetupLayers(const NameString& parentGroupName,
                                                                     const DynarraySafe<NameString>& layerGroupNames,
                                                                     DynarraySafe<EntityLayerGroup*>& selected)
{
    const char* parentName = parentGroupName.c_str();
    GameConsole::PrintMessage(0, 0, "SETUP SYSTEM:: applying layers from parent %s:", parentName);
    for (const NameString& name : layerGroupNames)
        GameConsole::PrintMessage(0, 0, "    SETUP SYSTEM:: %s", name.c_str());

    EntityLayerSystem* layerSystem = GetEntityManager().GetLayerSystem();
    EntityLayerGroup* parent = nullptr;
    if (layerSystem != nullptr)
    {
        const i32 parentIndex = layerSystem->GetRoot().FindChildGroupIndex(parentName);
        if (parentIndex >= 0)
            parent = layerSystem->GetRoot().GetChild(parentIndex);
    }
    if (parent == nullptr)
    {
        GameConsole::PrintWarningMessage(0, "WARNING! Scene Setups parent group [%s] not found - scene setups disabled",
                                         parentName);
        return nullptr;
    }
    for (const NameString& name : layerGroupNames)
    {
        const char* groupName = name.c_str();
        const i32 index = parent->FindChildGroupIndex(groupName);
        EntityLayerGroup* group = index >= 0 ? parent->GetChild(index) : nullptr;
        if (group == nullptr)
            GameConsole::PrintWarningMessage(0, "SETUP SYSTEM - layer %s not found under %s", groupName, parentName);
        else
            selected.Add(group);
    }
    return parent;
}
