/*
 * Registers the two record types of a character's smart-objects list for reflection, and turns an
 * entity into the template name those records are compared with. The entity records hang off the
 * template record through its Entities property. Names on both sides of a comparison have to be
 * spelled as the name function spells them, since matching is plain NameString equality.
 */
#include "game/entities/components/DravonSmartObjectEntry.h"

#include "resources/templates/EntityTemplate.h"
#include "scene/entities/Entity.h"

static const RTTIRegistration<DravonSmartObjectEntityEntry> s_smartObjectEntityEntryRegistration;
static const RTTIRegistration<DravonSmartObjectEntry> s_smartObjectEntryRegistration;

namespace
{
// Editor hint of the entity lists; part of the record's layout check value.
constexpr u32 kSmartObjectEntitiesHint = 0x10000;
} // namespace

void DravonSmartObjectEntityEntry::RegisterRTTI(RTTIClassBuilder<DravonSmartObjectEntityEntry>& builder)
{
    using E = DravonSmartObjectEntityEntry;
    builder.Add("EntityName", &E::m_entityName);
    builder.Add("Probability", &E::m_probability);
    builder.Add("IntroIndex", &E::m_introIndex);
}

void DravonSmartObjectEntry::RegisterRTTI(RTTIClassBuilder<DravonSmartObjectEntry>& builder)
{
    using E = DravonSmartObjectEntry;
    builder.Add("TemplateName", &E::m_templateName);
    builder.Add("Exclude", &E::m_exclude);
    builder.Add("Entities", &E::m_entities, kSmartObjectEntitiesHint);
}

NameString GetSmartObjectTemplateName(const Entity* entity)
{
    const EntityTemplate* entityTemplate = entity != nullptr ? entity->GetTemplate() : nullptr;
    if (entityTemplate == nullptr)
        return NameString();
    // GetFullName is told the size of the array, so the declaration alone sets the limit;
    // "Shelter/Bed" takes 11 characters of it.
    char fullName[260];
    entityTemplate->GetFullName(fullName, sizeof(fullName), false);
    return NameString(fullName);
}
