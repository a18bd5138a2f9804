/*
 * Gives entities names and GUIDs and keeps the lookup indexes of the scene services in step with
 * them. The generators build a candidate and hand it to SetName or SetGUID, which move the index
 * entry. Without services the uniqueness tests scan the list of live entities instead.
 */
#include "resources/templates/EntityTemplate.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityServices.h"

#include <cstdio>
#include <string>

namespace
{
bool IsNameInUse(const char* name)
{
    if (EntityServices* services = EntityServices::GetInstalled())
        return services->FindEntityByName(name) != nullptr;
    // Outside a scene the live list answers.
    for (const Entity* entity : GetLiveEntities())
    {
        if (entity->GetName().Equals(name))
            return true;
    }
    return false;
}

bool IsGUIDInUse(const SimpleGUID& guid)
{
    if (EntityServices* services = EntityServices::GetInstalled())
        return services->FindEntityByGUID(guid) != nullptr;
    for (const Entity* entity : GetLiveEntities())
    {
        if (entity->GetGUID() == guid)
            return true;
    }
    return false;
}

// Maps a missing template or a null name to an empty string, as std::string must not be built from
// a null pointer.
std::string TemplateName(const EntityTemplate* entityTemplate)
{
    const char* name = entityTemplate != nullptr ? entityTemplate->GetName() : nullptr;
    return name != nullptr ? name : "";
}
} // namespace

// Removal comes first because it is given only the entity, which must still carry its old name.
// Unnamed entities are not indexed.
void Entity::SetName(const char* name)
{
    EntityServices* services = EntityServices::GetInstalled();
    if (services != nullptr && !m_name.IsEmpty())
        services->RemoveFromNameIndex(*this);
    m_name.Set(name);
    if (services != nullptr && !m_name.IsEmpty())
        services->AddToNameIndex(*this);
}

// Same order as SetName; a null GUID means that the entity has no index entry.
void Entity::SetGUID(const SimpleGUID& guid)
{
    EntityServices* services = EntityServices::GetInstalled();
    if (services != nullptr && !m_guid.IsNull())
        services->RemoveFromGUIDIndex(*this);
    m_guid = guid;
    if (services != nullptr && !m_guid.IsNull())
        services->AddToGUIDIndex(*this);
}

// Takes its number from the creation counter and makes no lookup: template Crate with a count of
// 12 gives Crate*12.
void Entity::_GenerateUniqueName()
{
    EntityServices* services = EntityServices::GetInstalled();
    const u32 created = services != nullptr ? services->GetCreatedSinceNewScene() : 0;
    const std::string name = TemplateName(m_template) + "*" + std::to_string(created);
    SetName(name.c_str());
}

// Tries numbers from 0 up and takes the first free one, so gaps are reused: with Crate_000 and
// Crate_002 taken, the result is Crate_001.
void Entity::_GenerateUniqueIndexedName()
{
    const std::string prefix = TemplateName(m_template) + "_";
    // The full text is used however long the template's name is.
    for (u32 number = 0;; ++number)
    {
        char digits[16];
        // Pads to at least three digits: 7 gives 007, 1000 stays 1000. The longest u32 has ten
        // digits and fits the buffer.
        std::snprintf(digits, sizeof(digits), "%03u", number);
        const std::string name = prefix + digits;
        if (!IsNameInUse(name.c_str()))
        {
            SetName(name.c_str());
            return;
        }
    }
}

void Entity::_GenerateUniqueGUID()
{
    SimpleGUID guid;
    do
    {
        guid.Generate();
    } while (guid.IsNull() || IsGUIDInUse(guid));
    SetGUID(guid);
}
