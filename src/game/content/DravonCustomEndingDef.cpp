/*
 * Registers the ending's five keys and copies one ending into another. The header's copy
 * constructor is built on this assignment, so a new stored member has to be added both to it and
 * to the key list.
 */
#include "game/content/DravonCustomEndingDef.h"

#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonCustomEndingDef> s_customEndingDefRegistration;

DravonCustomEndingDef& DravonCustomEndingDef::operator=(const DravonCustomEndingDef& other)
{
    // Keeps m_texts from being assigned from itself.
    if (this == &other)
        return *this;
    m_endingIndex = other.m_endingIndex;
    m_isVictory = other.m_isVictory;
    m_eventName = other.m_eventName;
    m_eventGroupName = other.m_eventGroupName;
    m_texts.Assign(other.m_texts);
    return *this;
}

void DravonCustomEndingDef::RegisterRTTI(RTTIClassBuilder<DravonCustomEndingDef>& builder)
{
    using E = DravonCustomEndingDef;
    builder.Add("EndingIndex", &E::m_endingIndex);
    builder.Add("IsVictory", &E::m_isVictory);
    builder.Add("EventName", &E::m_eventName);
    builder.Add("EventGroupName", &E::m_eventGroupName);
    builder.Add("Texts", &E::m_texts, kPropertyHintList);
}
