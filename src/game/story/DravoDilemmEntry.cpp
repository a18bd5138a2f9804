/*
 * Binds a dilemma's fields to their record keys, copies whole dilemmas and hands out single
 * answers. The header's copy constructor runs through the assignment here, so a field added to the
 * class must be added to that assignment too, or copies keep its default.
 */
#include "game/story/DravoDilemmEntry.h"

static const RTTIRegistration<DravoDilemmEntry> s_dilemmEntryRegistration;

void DravoDilemmEntry::RegisterRTTI(RTTIClassBuilder<DravoDilemmEntry>& builder)
{
    builder.Add("Location", &DravoDilemmEntry::m_location);
    builder.Add("ReqEventGroupName", &DravoDilemmEntry::m_reqEventGroupName);
    builder.Add("ReqEventName", &DravoDilemmEntry::m_reqEventName);
    builder.Add("Title", &DravoDilemmEntry::m_title);
    builder.Add("ContinueAnswer", &DravoDilemmEntry::m_continueAnswer);
    builder.Add("Answers", &DravoDilemmEntry::m_answers);
    builder.Add("OnEndDay", &DravoDilemmEntry::m_onEndDay);
    builder.Add("Active", &DravoDilemmEntry::m_active);
}

DravoDilemmEntry& DravoDilemmEntry::operator=(const DravoDilemmEntry& other)
{
    // Copying onto itself stops here, before m_answers.Assign would get its own array as the
    // source.
    if (this == &other)
        return *this;
    m_location = other.m_location;
    m_reqEventGroupName = other.m_reqEventGroupName;
    m_reqEventName = other.m_reqEventName;
    m_title = other.m_title;
    m_continueAnswer = other.m_continueAnswer;
    m_answers.Assign(other.m_answers);
    m_active = other.m_active;
    m_onEndDay = other.m_onEndDay;
    return *this;
}

const DravoDilemmAnswer* DravoDilemmEntry::GetAnswer(i32 index) const
{
    // With two answers, 0 and 1 give pointers into m_answers, while -1 and 2 give null.
    return index >= 0 && index < m_answers.Size() ? &m_answers[index] : nullptr;
}
