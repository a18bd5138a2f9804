#include "game/story/DravonDiaryEntry.h"

#include "game/story/DravonDiaryEntryTypes.h"

const char* DravonDiaryEntry::GetEventGroup() const
{
    return GetDravonDiaryEntryTypeName(m_type);
}
