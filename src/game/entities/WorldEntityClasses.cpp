#include "game/entities/WorldEntityClasses.h"

#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonRoomEntityTemplate.h"
#include "reflection/RTTIClass.h"

void LinkWorldEntityClasses()
{
    // A real reference into each file brings its registrations into the
    // program; building a class record registers it with the class factory.
    static const RTTIClass* const s_classes[] = {
        DravonRoomEntityTemplate::GetStaticRTTIClass(),
        DravonRoomEntity::GetStaticRTTIClass(),
        nullptr,
    };
    (void)s_classes;
}
