/*
 * Registers the entries of visits at the shelter door and the properties they add to the base
 * entry. Both carry the visit's name, while only the returning one holds items.
 */
#include "game/story/entries/DravonDiaryVisitEntries.h"

#include "game/story/entries/DravonDiaryEntryTables.h"

static const RTTIRegistration<DravonDiaryEntryVisitor> s_diaryEntryVisitorRegistration;
static const RTTIRegistration<DravonDiaryEntryReturnFromVisit> s_diaryEntryReturnFromVisitRegistration;

void DravonDiaryEntryVisitor::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryVisitor>& builder)
{
    builder.Add("Result", &DravonDiaryEntryVisitor::m_result);
    builder.Add("VisitName", &DravonDiaryEntryVisitor::m_visitName);
}

DravonDiaryEntryVisitor::DravonDiaryEntryVisitor(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryReturnFromVisit::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryReturnFromVisit>& builder)
{
    builder.Add("VisitName", &DravonDiaryEntryReturnFromVisit::m_visitName);
    builder.Add("Items", &DravonDiaryEntryReturnFromVisit::m_items);
}

// The shelter bit joins the caller's flags, so passing 0 still yields a shelter entry, and a
// caller cannot leave the bit out.
DravonDiaryEntryReturnFromVisit::DravonDiaryEntryReturnFromVisit(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags | DRAVON_DIARYFLAG_TYPE_SHELTER)
{
}
