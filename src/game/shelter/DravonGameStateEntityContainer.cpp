/*
 * Keeps the saved states of entities, in separate lists for present or away entities and for
 * disabled ones, and brings component data back to live entities. States are found by GUID with a
 * linear search, enter the list by being moved in through AddState, and are refreshed in place by
 * UpdateEntityState. m_empty is stored separately from the lists and makes RestoreComponentStates
 * do nothing while set. Pointers to list elements last only until the list grows or shrinks.
 */
#include "game/shelter/DravonGameStateEntityContainer.h"

#include "core/containers/DynarrayPlainAssign.h"
#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonTemplateTypes.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

#include <utility>

static const RTTIRegistration<DravonGameStateEntityContainer> s_gameStateEntityContainerRegistration;

namespace
{
// A live entity whose template derives from the game-entity template kind.
DravonGameEntity* EntityContainerLiveGameEntity(const SimpleGUID& guid)
{
    // An unknown GUID, a missing template and a template of another kind all give null, so From is
    // reached only for a game entity.
    Entity* entity = GetEntityManager().FindEntityByGUID(guid);
    if (entity == nullptr)
        return nullptr;
    const EntityTemplate* entityTemplate = entity->GetTemplate();
    if (entityTemplate == nullptr ||
        !IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), entityTemplate->GetTypeId(), DRAVON_TEMPLATE_GAMEENTITY))
        return nullptr;
    return DravonGameEntity::From(entity);
}

void EntityContainerRebuildLayers(DynarraySafe<DravonGameStateEntityState>& states)
{
    for (DravonGameStateEntityState& state : states)
    {
        if (state.m_layer != DravonGameStateEntityState::kLayerUnknown)
            continue;
        GameConsole::PrintMessage(0, 0,
                                  "DravonGameStateEntityState deserialized legacy format without Layer value; "
                                  "reconstructing");
        // A plain entity, never initialised for the game: only its stored
        // layer is wanted. Unknown templates are logged by the manager.
        Entity* probe = GetEntityManager().CreateEntity(state.m_templateGUID, nullptr, Matrix::ONE, 0);
        // The state keeps kLayerUnknown when no probe can be made or its data does not apply, so a
        // later call tries it again.
        if (probe == nullptr)
            continue;
        if (state.ApplyStateData(*probe))
            state.m_layer = probe->GetLayer();
        // The probe is deleted whether or not the data applied; otherwise one entity per legacy
        // state would stay behind.
        probe->DeleteMe();
    }
}
} // namespace

void DravonGameStateEntityContainer::RegisterRTTI(RTTIClassBuilder<DravonGameStateEntityContainer>& builder)
{
    // These strings are the names stored in the data, "Entitites" included: a different spelling
    // would no longer match existing saves.
    builder.Add("Entitites", &DravonGameStateEntityContainer::m_entities);
    builder.Add("DisabledEntities", &DravonGameStateEntityContainer::m_disabledEntities);
    builder.Add("Empty", &DravonGameStateEntityContainer::m_empty);
}

DravonDisabledEntityRecord& DravonDisabledEntityRecord::operator=(const DravonDisabledEntityRecord& other)
{
    if (this == &other)
        return *this;
    m_guid = other.m_guid;
    m_templateGUID = other.m_templateGUID;
    AssignPlainValues(m_stateData, other.m_stateData);
    m_layer = other.m_layer;
    return *this;
}

DravonGameStateEntityContainer&
DravonGameStateEntityContainer::operator=(const DravonGameStateEntityContainer& other)
{
    if (this == &other)
        return *this;
    m_entities.Assign(other.m_entities);
    m_disabledEntities.Assign(other.m_disabledEntities);
    m_disabledPlainEntities.Assign(other.m_disabledPlainEntities);
    m_empty = other.m_empty;
    return *this;
}

void DravonGameStateEntityContainer::Clear(bool keepAway)
{
    // Away states can outlive the clearing, while both disabled lists are dropped in either case.
    // The flag is therefore worked out last: if two away states remain, m_empty is false.
    if (!keepAway)
        m_entities.Free();
    else
        KeepOnlyAwayStates();
    m_disabledEntities.Free();
    m_disabledPlainEntities.Free();
    m_empty = m_entities.IsEmpty();
}

void DravonGameStateEntityContainer::Reset()
{
    Clear(false);
    m_empty = true;
}

DravonGameStateEntityState* DravonGameStateEntityContainer::FindState(const SimpleGUID& guid)
{
    for (DravonGameStateEntityState& state : m_entities)
    {
        if (SimpleGUID::Compare(state.m_guid, guid) == 0)
            return &state;
    }
    return nullptr;
}

const DravonGameStateEntityState* DravonGameStateEntityContainer::FindState(const SimpleGUID& guid) const
{
    // Casting const away is fine here because the other overload only reads the list.
    return const_cast<DravonGameStateEntityContainer*>(this)->FindState(guid);
}

DravonGameStateEntityState* DravonGameStateEntityContainer::AddState(DravonGameStateEntityState& state)
{
    // The source may be an element of the list: growing it can move every
    // element, so the state is taken out of its slot before the list grows,
    // and its slot is found again by index afterwards.
    const bool inside = m_entities.Contains(&state);
    // The index must be taken before Grow, while the pointer still lies in the old storage. For
    // slot 3 of a list of 8 it is 3; the state ends up in the new slot 8, and slot 3 stays in the
    // list, cleared.
    const i32 sourceIndex = inside ? static_cast<i32>(&state - m_entities.Data) : -1;
    DravonGameStateEntityState moved = std::move(state);
    const i32 index = m_entities.Grow(1, true);
    // From here on `state` may refer to storage that has moved, so an inside source is reached by
    // index; -1 is never used as one.
    DravonGameStateEntityState& source = inside ? m_entities[sourceIndex] : state;
    if (index < 0)
    {
        // When the list cannot grow, the state goes back where it came from, and the caller loses
        // nothing.
        source = std::move(moved);
        return nullptr;
    }
    m_entities[index] = std::move(moved);
    source.Clear();
    return &m_entities[index];
}

void DravonGameStateEntityContainer::RemoveStateAt(i32 index)
{
    m_entities.RemoveAt(index);
}

void DravonGameStateEntityContainer::UpdateEntityState(DravonGameEntity* entity, bool withComponents)
{
    if (entity == nullptr)
        return;
    // An entity without a recorded state is skipped; no state is added for it.
    if (DravonGameStateEntityState* state = FindState(entity->GetGUID()))
        state->RefreshFrom(*entity, withComponents);
}

void DravonGameStateEntityContainer::RestoreComponentStates() const
{
    if (m_empty)
        return;
    for (const DravonGameStateEntityState& state : m_entities)
    {
        // Away states and those without component data have nothing to restore onto a present
        // entity.
        if (state.IsAway() || state.m_componentData.IsEmpty())
            continue;
        if (DravonGameEntity* entity = EntityContainerLiveGameEntity(state.m_guid))
            state.RestoreComponentStates(entity, true);
    }
}

void DravonGameStateEntityContainer::RebuildLegacyLayers()
{
    EntityContainerRebuildLayers(m_entities);
    EntityContainerRebuildLayers(m_disabledEntities);
}
