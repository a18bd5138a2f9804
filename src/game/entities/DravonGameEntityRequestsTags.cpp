#include "game/entities/DravonGameEntity.h"

#include <cstring>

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

i32 DravonGameEntity::AddTag(const NameString& tag)
{
    for (i32 i = 0; i < m_tags.Size(); ++i)
    {
        if (m_tags[i] == tag)
            return i;
    }
    m_tags.Add(tag);
    return m_tags.Size() - 1;
}

void DravonGameEntity::RemoveTag(const NameString& tag)
{
    for (i32 i = m_tags.Size() - 1; i >= 0; --i)
    {
        if (m_tags[i] == tag)
            m_tags.RemoveAt(i);
    }
}

void DravonGameEntity::GetSoundEntryVolumeMultiplier(const NameString& entryName, float& multiplier)
{
    (void)entryName;
    (void)multiplier;
}
