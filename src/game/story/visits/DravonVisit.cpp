#include "game/story/visits/DravonVisit.h"

#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"

void DravonVisit::RegisterRTTI(RTTIClassBuilder<DravonVisit>& builder)
{
    (void)builder;
}

void DravonFixedTimeVisit::RegisterRTTI(RTTIClassBuilder<DravonFixedTimeVisit>& builder)
{
    (void)builder;
}

bool DravonVisit::CheckRequirements() const
{
    const i32 day = static_cast<i32>(GetDravonGlobalState().GetCurrentDay());
    if (m_validFromDay >= 0 && day < m_validFromDay)
        return false;
    if (m_validToDay >= 0 && day > m_validToDay)
        return false;
    const DravonDiary& diary = GetDravonDiary();
    if (!m_validFromEnterTrigger.IsEmpty() && diary.GetDaysSinceDwellerEnteredTrigger(m_validFromEnterTrigger) < 0)
        return false;
    if (!m_validFromEventName.IsEmpty() && !m_validFromEventGroup.IsEmpty() &&
        diary.GetDaysFromEvent(m_validFromEventGroup, m_validFromEventName) < 0)
        return false;
    if (!m_disabledFromEventName.IsEmpty() && !m_disabledFromEventGroup.IsEmpty() &&
        diary.GetDaysFromEvent(m_disabledFromEventGroup, m_disabledFromEventName) >= 0)
        return false;
    return m_requiredNPCAlive.IsEmpty() || !diary.HasKilledCharacter(m_requiredNPCAlive);
}
