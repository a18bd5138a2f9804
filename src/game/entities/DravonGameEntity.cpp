#include "game/entities/DravonGameEntity.h"

#include <cstring>

static const RTTIRegistration<DravonGameEntity> s_gameEntityRegistration;

// The components go while the entity is still whole: their last hooks may
// look at it.
DravonGameEntity::~DravonGameEntity()
{
    RemoveAllComponents();
}

DravonGameEntity* DravonGameEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<DravonGameEntity*>(entity);
}

bool DravonGameEntity::HasTag(const char* tag) const
{
    const char* text = tag != nullptr ? tag : "";
    for (i32 i = 0; i < m_tags.Size(); ++i)
    {
        if (std::strcmp(m_tags[i].c_str(), text) == 0)
            return true;
    }
    return false;
}

bool DravonGameEntity::HasTagName(const NameString& tag) const
{
    for (i32 i = 0; i < m_tags.Size(); ++i)
    {
        if (m_tags[i] == tag)
            return true;
    }
    return false;
}

void DravonGameEntity::AddTag(const NameString& tag)
{
    if (!HasTagName(tag))
        m_tags.Add(tag);
}
