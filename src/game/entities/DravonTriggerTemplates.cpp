/*
 * Each of the three trigger templates sets its own type id in its constructor and makes its
 * matching entity in CreateEntity. The static registration objects make the classes known to
 * reflection, and the two tag lists of the gameplay trigger are bound there by name. Of is the
 * checked way from a general template pointer to the gameplay trigger template.
 */
#include "game/entities/DravonTriggerTemplates.h"

#include "game/entities/DravonAmbientTagTriggerEntity.h"
#include "game/entities/DravonAmbientTriggerEntity.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/DravonTriggerEntity.h"

#include <new>

static const RTTIRegistration<DravonTriggerTemplate> s_triggerTemplateRegistration;
static const RTTIRegistration<DravonAmbientTriggerTemplate> s_ambientTriggerTemplateRegistration;
static const RTTIRegistration<DravonAmbientTagTriggerTemplate> s_ambientTagTriggerTemplateRegistration;

void DravonTriggerTemplate::RegisterRTTI(RTTIClassBuilder<DravonTriggerTemplate>& builder)
{
    builder.Add("AnimationTags", &DravonTriggerTemplate::m_animationTags);
    builder.Add("Tags", &DravonTriggerTemplate::m_tags);
}

DravonTriggerTemplate::DravonTriggerTemplate()
{
    SetTypeId(DRAVON_TEMPLATE_TRIGGER);
}

const DravonTriggerTemplate* DravonTriggerTemplate::Of(const EntityTemplate* entityTemplate)
{
    // The null test has to come first, because the class is read through the pointer. IsKindOf
    // accepts derived classes too, and the static_cast below relies on it.
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<const DravonTriggerTemplate*>(entityTemplate);
}

Entity* DravonTriggerTemplate::CreateEntity()
{
    // When memory for the entity runs out, nothrow new gives null instead of throwing, so callers
    // have to test the result.
    return new (std::nothrow) DravonTriggerEntity();
}

DravonAmbientTriggerTemplate::DravonAmbientTriggerTemplate()
{
    SetTypeId(DRAVON_TEMPLATE_AMBIENTTRIGGER);
}

Entity* DravonAmbientTriggerTemplate::CreateEntity()
{
    return new (std::nothrow) DravonAmbientTriggerEntity();
}

DravonAmbientTagTriggerTemplate::DravonAmbientTagTriggerTemplate()
{
    SetTypeId(DRAVON_TEMPLATE_AMBIENTTAGTRIGGER);
}

Entity* DravonAmbientTagTriggerTemplate::CreateEntity()
{
    return new (std::nothrow) DravonAmbientTagTriggerEntity();
}
