// The running scene's rooms: the refreshing of their construction places.
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/EntityTemplate.h"

// The walk accepts a mixed list: entries that are gone, are not rooms, or whose template is
// missing or of another type are passed over.
void DravonScene::UpdateRoomOccupation()
{
    RecordGameSystemCall("DravonScene::UpdateRoomOccupation");
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        DravonRoomEntity* room = DravonRoomEntity::From(m_gameEntities[i].Get());
        const EntityTemplate* roomTemplate = room != nullptr ? room->GetTemplate() : nullptr;
        if (roomTemplate == nullptr || roomTemplate->GetTypeId() != DRAVON_TEMPLATE_ROOMENTITY)
            continue;
        // A room whose construction is not enabled is left alone and keeps the occupation it last
        // had.
        if (room->IsConstructionEnabled())
            room->UpdateOccupation();
    }
}
