// A grid cell's own operations: its script release and the trigger hooks
// that keep its list of game entities inside.
#include "game/movement/DravonCellDescriptor.h"

#include "game/entities/DravonTemplateTypes.h"
#include "scene/entities/Entity.h"
#include "script/ScriptCallInterface.h"

static const RTTIRegistration<DravonCellDescriptor> s_cellDescriptorRegistration;

void DravonCellDescriptor::DestroyFromScript()
{
    // The world object deletes its cells; a script only lets go of its value.
    if (ScriptCallInterface* calls = ScriptCallInterface::GetInstalled())
        calls->ReleaseObject(this);
}

void DravonCellDescriptor::OnTriggerEnter(Entity* entity)
{
    if (entity == nullptr || !entity->IsKindOf(DRAVON_TEMPLATE_GAMEENTITY))
        return;
    TriggerOccupants.Add(SafePointer<Entity>(entity));
}

void DravonCellDescriptor::OnTriggerExit(Entity* entity)
{
    if (entity == nullptr)
        return;
    for (i32 i = TriggerOccupants.Size() - 1; i >= 0; --i)
    {
        if (TriggerOccupants[i].Get() == entity)
            TriggerOccupants.RemoveAt(i);
    }
}

void DravonCellDescriptor::OnTriggerCleared()
{
    TriggerOccupants.Clear();
}
