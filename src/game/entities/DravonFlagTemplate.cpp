/*
 * Registers the flag template type, sets its kind on construction and creates flag entities, or
 * null when memory runs out.
 */
#include "game/entities/DravonFlagTemplate.h"

#include "game/entities/DravonFlagEntity.h"
#include "game/entities/DravonTemplateTypes.h"

#include <new>

static const RTTIRegistration<DravonFlagTemplate> s_flagTemplateRegistration;

DravonFlagTemplate::DravonFlagTemplate()
{
    SetTypeId(DRAVON_TEMPLATE_FLAG);
}

Entity* DravonFlagTemplate::CreateEntity()
{
    return new (std::nothrow) DravonFlagEntity();
}
