/*
 * Turns a live game entity into bytes that can be kept, and puts those bytes back into an entity
 * later. Capture records identity, template and layer, then goes through RefreshFrom to write the
 * entity's form and one entry per component that keeps a state. Restoring takes two steps:
 * ApplyStateData reads the entity's own form, and RestoreComponentStates then hands out the
 * component entries by position. Both directions share one pair of snapshot helpers and one
 * serialisation mode, so writer and reader have to change together.
 */
#include "game/shelter/DravonGameStateEntityState.h"

#include "core/containers/DynarrayPlainAssign.h"
#include "core/log/GameConsole.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "resources/templates/EntityTemplate.h"

#include <cstring>
#include <utility>

static const RTTIRegistration<DravonGameStateEntityState> s_gameStateEntityStateRegistration;

namespace
{
// Entity and component states are state snapshots.
constexpr u32 kEntityStateSnapshotMode = kModeSkipFlagged;

// Component classes that a state saved with another component count may
// lack or hold in another place: they give up their entry so that the
// others still find theirs.
const char* const kEntityStateChildComponentClasses[] = {
    "DravonChildProtectorComponent",
    "DravonChildComponent",
    "DravonChildPlayComponent",
};

// Compares the exact class name, so a subclass that reports a name of its own does not count as a
// child component.
bool EntityStateIsChildComponent(const DravonComponent& component)
{
    const char* className = component.GetClassName().c_str();
    for (const char* child : kEntityStateChildComponentClasses)
    {
        if (className != nullptr && std::strcmp(className, child) == 0)
            return true;
    }
    return false;
}

// `object`'s binary form in mode 1 into `out` (emptied first). The writing
// pass runs the object's pre-serialise hook, which may change what it
// writes; a second measure and write then follow. `out` stays empty, logged,
// when the form cannot be written.
bool EntityStateWriteSnapshot(RTTIPolyBaseClass& object, Dynarray<char>& out, const char* what)
{
    out.Free();
    // Example: the measure gives 100 bytes, the hook then makes the form 104, and the first write
    // is rejected. The second pass measures 104 and fits, provided the hook changes nothing more.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        SolidWriter measure(nullptr, 0, kEntityStateSnapshotMode);
        object.SolidSerializeProperties(measure);
        const u32 size = measure.GetSize();
        // 0x7FFFFFFF is the largest i32; a bigger size would turn negative in the cast.
        if (size > 0x7FFFFFFFu || !out.SetSize(static_cast<i32>(size)))
            break;
        SolidWriter writer(reinterpret_cast<u8*>(out.Data), size, kEntityStateSnapshotMode);
        object.SolidSerializeProperties(writer);
        // Both tests are needed: overflow catches a form that grew after the measure, the size
        // comparison one that shrank and would leave stray bytes at the end.
        if (!writer.HasOverflowed() && writer.GetSize() == size)
            return true;
    }
    // Drops a partly written buffer, so a later read finds empty data and not a truncated form.
    out.Free();
    GameConsole::PrintErrorMessage(0, "[ERROR] [DravonGameStateEntityState] state of %s could not be written", what);
    return false;
}

bool EntityStateReadSnapshot(RTTIPolyBaseClass& object, const Dynarray<char>& data)
{
    // Empty data is also what a failed write leaves behind; the object then keeps its present
    // values.
    if (data.IsEmpty())
        return true;
    SolidReader reader(reinterpret_cast<const u8*>(data.Data), static_cast<u32>(data.Size()),
                       kEntityStateSnapshotMode);
    return object.SolidDeserializeProperties(reader) && !reader.HasFailed();
}

void EntityStateCaptureComponents(DravonGameEntity& entity, DynarraySafe<DravonGameStateCompomenetState>& entries)
{
    entries.Free();
    for (DravonComponent* component : entity.GetComponents())
    {
        // This test has to stay the same as the one in RestoreComponentStates, since position is
        // the only link between an entry and its component.
        if (component == nullptr || !component->HasSavedState())
            continue;
        // The entry is added before its bytes are written and stays, empty, if that write fails,
        // so the components after it keep their positions.
        const i32 index = entries.Grow(1, true);
        if (index < 0)
        {
            GameConsole::PrintErrorMessage(0, "[ERROR] [DravonGameStateEntityState] out of memory for the "
                                              "component states of %s",
                                           entity.GetName().c_str());
            // The entries captured so far are kept.
            return;
        }
        // The class name stays empty: entries are matched by position.
        EntityStateWriteSnapshot(*component, entries[index].m_stateData, component->GetClassName().c_str());
    }
}
} // namespace

void DravonGameStateEntityState::RegisterRTTI(RTTIClassBuilder<DravonGameStateEntityState>& builder)
{
    builder.SetVersion(kClassVersion);
    builder.Add("GUID", &DravonGameStateEntityState::m_guid);
    builder.Add("TemplateGUID", &DravonGameStateEntityState::m_templateGUID);
    builder.Add("StateData", &DravonGameStateEntityState::m_stateData);
    builder.Add("ComponentData", &DravonGameStateEntityState::m_componentData);
    builder.Add("Flags", &DravonGameStateEntityState::m_flags);
    builder.Add("Layer", &DravonGameStateEntityState::m_layer).SinceVersion(2);
}

// The copy constructor relies on this operator too, so a new field must be added here or copies
// will lack it.
DravonGameStateEntityState& DravonGameStateEntityState::operator=(const DravonGameStateEntityState& other)
{
    if (this == &other)
        return *this;
    m_guid = other.m_guid;
    m_templateGUID = other.m_templateGUID;
    AssignPlainValues(m_stateData, other.m_stateData);
    m_componentData.Assign(other.m_componentData);
    m_flags = other.m_flags;
    m_layer = other.m_layer;
    return *this;
}

void DravonGameStateEntityState::Capture(DravonGameEntity* entity)
{
    if (entity == nullptr)
        return;
    m_guid = entity->GetGUID();
    const EntityTemplate* entityTemplate = entity->GetTemplate();
    m_templateGUID = entityTemplate != nullptr ? entityTemplate->GetGUID() : kNullGUID;
    m_layer = entity->GetLayer();
    // Has to come before RefreshFrom, which writes the entity's form, for the rewritten times to
    // be in it.
    entity->RewriteActionTimes();
    RefreshFrom(*entity, true);
}

void DravonGameStateEntityState::RefreshFrom(DravonGameEntity& entity, bool withComponents)
{
    // Without withComponents the list stays empty, and RestoreComponentStates then does nothing
    // for this state.
    m_componentData.Free();
    EntityStateWriteSnapshot(entity, m_stateData, entity.GetName().c_str());
    if (withComponents)
        EntityStateCaptureComponents(entity, m_componentData);
}

void DravonGameStateEntityState::Clear()
{
    m_guid = kNullGUID;
    m_templateGUID = kNullGUID;
    m_stateData.Free();
    m_componentData.Free();
    m_flags = 0;
    m_layer = kLayerUnknown;
}

bool DravonGameStateEntityState::ApplyStateData(Entity& entity) const
{
    return ReadEntityForm(entity, m_stateData);
}

bool DravonGameStateEntityState::WriteEntityForm(Entity& entity, Dynarray<char>& out)
{
    return EntityStateWriteSnapshot(entity, out, entity.GetName().c_str());
}

bool DravonGameStateEntityState::ReadEntityForm(Entity& entity, const Dynarray<char>& data)
{
    if (EntityStateReadSnapshot(entity, data))
        return true;
    GameConsole::PrintErrorMessage(0, "[ERROR] [DravonGameStateEntityState] damaged saved state of %s",
                                   entity.GetName().c_str());
    return false;
}

void DravonGameStateEntityState::RestoreComponentStates(DravonGameEntity* entity, bool fromContainer) const
{
    const i32 entryCount = m_componentData.Size();
    if (entity == nullptr || entryCount == 0)
        return;
    const Dynarray<DravonComponent*>& components = entity->GetComponents();
    i32 savingCount = 0;
    for (const DravonComponent* component : components)
    {
        if (component != nullptr && component->HasSavedState())
            ++savingCount;
    }
    // With 3 saving components, 3 or 6 entries match and 4 do not; of 6, the first 3 are used. The
    // i64 casts keep the doubling from overflowing.
    const bool matched = entryCount == savingCount || static_cast<i64>(entryCount) == 2 * static_cast<i64>(savingCount);

    // Components take entries in order, each the lowest one not yet taken,
    // so the entries taken are always a prefix: the next free one is enough
    // to know, whatever the number of entries read.
    i32 nextEntry = 0;
    for (DravonComponent* component : components)
    {
        if (component == nullptr)
            continue;
        // Example: components A, child, B all save, but there are 2 entries. The child is skipped,
        // A takes entry 0 and B entry 1; otherwise the child would have read B's data.
        if (!matched && EntityStateIsChildComponent(*component))
        {
            if (fromContainer)
                GameConsole::PrintMessage(0, 0, "! RestoreComponentState: ignore %s", component->GetClassName().c_str());
            else
                GameConsole::PrintMessage(0, 0, "! ignore %s", component->GetClassName().c_str());
            continue;
        }
        // Goes on after the entries run out, so that child components further down are still
        // logged.
        if (!component->HasSavedState() || nextEntry >= entryCount)
            continue;
        // The entry counts as taken before it is read, so a damaged one costs its own component
        // the state and does not shift those that follow.
        const DravonGameStateCompomenetState& entry = m_componentData[nextEntry++];
        if (!EntityStateReadSnapshot(*component, entry.m_stateData))
        {
            GameConsole::PrintErrorMessage(0, "[ERROR] [DravonGameStateEntityState] damaged saved state of "
                                              "component %s of %s",
                                           component->GetClassName().c_str(), entity->GetName().c_str());
        }
    }
}
