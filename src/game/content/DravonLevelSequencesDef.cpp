/*
 * Decides from the current day, the diary and the running scene whether a cinematic sequence is to
 * play. A morning sequence holds state: CanPlay only asks, and MarkUsed must be called separately
 * to limit it to one day. An end-day sequence holds none and depends on the day count alone.
 */
#include "game/content/DravonLevelSequencesDef.h"

#include "game/config/VersionedKeyList.h"
#include "game/content/DravonTimelineFlags.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"

static const RTTIRegistration<DravonLevelSequencesDef> s_levelSequencesDefRegistration;
static const RTTIRegistration<DravonEndDaySequenceDef> s_endDaySequenceDefRegistration;

namespace
{
// The diary's current day: the campaign's.
i32 LevelSequenceCurrentDay()
{
    // Signed, like m_fromDay and m_dayOfUse, which both start at -1.
    return static_cast<i32>(GetDravonGlobalState().GetCurrentDay());
}
} // namespace

void DravonLevelSequencesDef::RegisterRTTI(RTTIClassBuilder<DravonLevelSequencesDef>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonLevelSequencesDef::RegisterKeys(RTTIClassBuilder<DravonLevelSequencesDef>& builder, u32 classVersion)
{
    using R = DravonLevelSequencesDef;
    VersionedKeyList<R> keys(builder, classVersion);
    keys.Key("LocationName", &R::m_locationName);
    keys.Key("Sequence", &R::m_sequence);
    keys.Key("From Day", &R::m_fromDay);
    keys.Key("Req EventId", &R::m_reqEventId);
    keys.Key("Req EventGroupId", &R::m_reqEventGroupId);
    keys.Key("IsUsed", &R::m_isUsed, 0, kTimelineRunTimeMarkFlags);
    keys.Key("SkipDayIntro", &R::m_skipDayIntro, 2);
}

bool DravonLevelSequencesDef::CanPlay() const
{
    const i32 today = LevelSequenceCurrentDay();
    // The default From Day of -1 never holds a sequence back.
    if (today < m_fromDay)
        return false;
    // The names are tested first, so the diary is asked only about a complete reference.
    if (m_reqEventGroupId.IsEmpty() || m_reqEventId.IsEmpty() ||
        GetDravonDiary().GetDaysFromEvent(m_reqEventGroupId, m_reqEventId) < 0)
    {
        return false;
    }
    const DravonScene* scene = GetRunningDravonScene();
    if (m_locationName.IsEmpty() || scene == nullptr || scene->GetLocationName() != m_locationName)
        return false;
    // A sequence marked on day 7 can still play again on day 7 but not on day 8. After a load
    // m_dayOfUse is -1, which matches no campaign day.
    return !m_isUsed || today == m_dayOfUse;
}

// Both fields are set together, because CanPlay reads the day of use only when the flag is set.
void DravonLevelSequencesDef::MarkUsed()
{
    m_isUsed = true;
    m_dayOfUse = LevelSequenceCurrentDay();
}

void DravonEndDaySequenceDef::RegisterRTTI(RTTIClassBuilder<DravonEndDaySequenceDef>& builder)
{
    using R = DravonEndDaySequenceDef;
    builder.Add("Event", &R::m_event, kTimelineEventReferenceFlags);
    builder.Add("DaysFromEvent", &R::m_daysFromEvent);
    builder.Add("SecondRequiredEvent", &R::m_secondRequiredEvent, kTimelineEventReferenceFlags);
    builder.Add("SequenceName", &R::m_sequenceName);
}

bool DravonEndDaySequenceDef::IsDue() const
{
    // Equality, not "at least": with DaysFromEvent 2 and the event on day 5, the entry is due on
    // day 7 and no longer on day 8.
    if (m_event.GetDaysSince() != m_daysFromEvent)
        return false;
    return !m_secondRequiredEvent.IsSet() || m_secondRequiredEvent.GetDaysSince() >= 0;
}
