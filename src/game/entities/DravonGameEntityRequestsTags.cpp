#include "game/entities/DravonGameEntity.h"

#include "game/entities/DravonSoundEntryVolumeQuery.h"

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

// strncmp bounded to the prefix length: a tag or text shorter than that
// must agree with the other up to and including its terminating zero, so
// "Kid" matches only "Kid", while "DwellerSick" and "DwellerWounded" agree.
bool DravonGameEntity::HasTagPrefix(const char* prefix) const
{
    const char* text = prefix != nullptr ? prefix : "";
    for (i32 i = 0; i < m_tags.Size(); ++i)
    {
        if (std::strncmp(m_tags[i].c_str(), text, static_cast<size_t>(kTagPrefixLength)) == 0)
            return true;
    }
    return false;
}

NameString DravonGameEntity::GetTag(i32 index) const
{
    if (index < 0 || index >= m_tags.Size())
        return NameString();
    return m_tags[index];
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
    DravonSoundEntryVolumeQuery query;
    query.EntryName = entryName;
    SendGameEvent(DRAVON_EVENT_GETSOUNDENTRYVOLUMEMULTIPLIER, &query, true);
    multiplier = query.Multiplier;
}
