/*
 * Exposes the limiter's one stored setting and fixes its entity kind and drawing flag in the
 * constructor, so both hold however the entity is created.
 */
#include "game/entities/DravonCameraLimiterEntity.h"

#include "game/entities/DravonTemplateTypes.h"
#include "scene/entities/EntityConstants.h"

static const RTTIRegistration<DravonCameraLimiterEntity> s_cameraLimiterEntityRegistration;

void DravonCameraLimiterEntity::RegisterRTTI(RTTIClassBuilder<DravonCameraLimiterEntity>& builder)
{
    builder.Add("Enabled", &DravonCameraLimiterEntity::m_enabled);
}

DravonCameraLimiterEntity::DravonCameraLimiterEntity()
{
    RaiseFlag(ENTITYFLAG_POSTFSE, false);
    SetEntityKind(DRAVON_TEMPLATE_CAMERALIMITER);
}
