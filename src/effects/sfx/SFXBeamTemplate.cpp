/*
 * Registers the beam template type and makes its entities; beyond its type id and class names,
 * behaviour comes from the base effect template.
 */
#include "effects/sfx/SFXBeamTemplate.h"

#include "effects/sfx/SFXBeamEntity.h"
#include "reflection/TemplateTypeTable.h"

#include <new>

static const RTTIRegistration<SFXBeamTemplate> s_sfxBeamTemplateRegistration;
static const TemplateTypeRegistration s_sfxBeamTemplateType(ENTITY_SFXBEAM, ENTITY_SFX, "SFXBeamTemplate");

SFXBeamTemplate::SFXBeamTemplate()
{
    SetTypeId(ENTITY_SFXBEAM);
}

SFXBeamTemplate* SFXBeamTemplate::Of(EntityTemplate* entityTemplate)
{
    // Null is ruled out before the class query; derived beam templates pass too.
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<SFXBeamTemplate*>(entityTemplate);
}

Entity* SFXBeamTemplate::CreateEntity()
{
    // Null when memory runs out.
    return new (std::nothrow) SFXBeamEntity();
}
