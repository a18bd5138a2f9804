/*
 * Ties the limiter's template to its entity: the constructor sets the kind both share, and
 * CreateEntity returns null when memory runs out.
 */
#include "game/entities/DravonCameraLimiterTemplate.h"

#include "game/entities/DravonCameraLimiterEntity.h"
#include "game/entities/DravonTemplateTypes.h"

#include <new>

static const RTTIRegistration<DravonCameraLimiterTemplate> s_cameraLimiterTemplateRegistration;

DravonCameraLimiterTemplate::DravonCameraLimiterTemplate()
{
    SetTypeId(DRAVON_TEMPLATE_CAMERALIMITER);
}

Entity* DravonCameraLimiterTemplate::CreateEntity()
{
    return new (std::nothrow) DravonCameraLimiterEntity();
}
