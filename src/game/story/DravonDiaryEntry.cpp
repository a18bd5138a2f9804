#include "game/story/DravonDiaryEntry.h"

#include "game/story/DravonDiaryEntryTypes.h"

const char* DravonDiaryEntry::GetEventGroup() const
{
    if (!m_eventGroupId.IsEmpty())
        return m_eventGroupId.c_str();
    return GetDravonDiaryEntryTypeName(m_type);
}
