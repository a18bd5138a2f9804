/*
 * Registers the in-game UI template kind with its single "Size" property and creates its entities
 * through the class factory, by name.
 */
#include "scene/templates/InGameUITemplate.h"

#include "reflection/TemplateTypeTable.h"
#include "scene/hooks/SceneTemplateHooks.h"

static const RTTIRegistration<InGameUITemplate> s_inGameUITemplateRegistration;
static const TemplateTypeRegistration s_inGameUITemplateType(ENTITY_INGAMEUI, ENTITY_NULL,
                                                             "InGameUITemplate");

namespace
{
// Editor hint of vector properties edited as one value.
constexpr u32 kPropertyVectorHint = 0x40;
} // namespace

void InGameUITemplate::RegisterRTTI(RTTIClassBuilder<InGameUITemplate>& builder)
{
    builder.Add("Size", &InGameUITemplate::m_size, kPropertyVectorHint);
}

InGameUITemplate::InGameUITemplate()
{
    SetTypeId(ENTITY_INGAMEUI);
}

InGameUITemplate* InGameUITemplate::Of(EntityTemplate* entityTemplate)
{
    // Null is ruled out before the class is read; derived template classes pass the test too.
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<InGameUITemplate*>(entityTemplate);
}

Entity* InGameUITemplate::CreateEntity()
{
    // Going by name keeps this file free of the entity's header; the name is the one
    // GetEntityClassName reports.
    return CreateEntityByClassName(*this, kEntityClassName);
}
