/*
 * Registers the stamp entry for reflection with its type as a reflected field, so a single class
 * serves many entry types.
 */
#include "game/story/entries/DravonDiaryEntryStamp.h"

static const RTTIRegistration<DravonDiaryEntryStamp> s_diaryEntryStampRegistration;

void DravonDiaryEntryStamp::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryStamp>& builder)
{
    builder.Add("Type", &DravonDiaryEntryStamp::m_type);
}

DravonDiaryEntryStamp::DravonDiaryEntryStamp(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}
