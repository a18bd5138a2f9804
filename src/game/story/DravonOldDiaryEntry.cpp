/*
 * Resolves an entry's event group, letting an explicit id override the type's name.
 */
#include "game/story/DravonOldDiaryEntry.h"

#include "game/story/DravonDiaryEntryTypes.h"

const char* DravonOldDiaryEntry::GetEventGroup() const
{
    if (!m_eventGroupId.IsEmpty())
        return m_eventGroupId.c_str();
    return GetDravonDiaryEntryTypeName(m_type);
}
