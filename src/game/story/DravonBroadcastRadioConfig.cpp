/*
 * Keeps the broadcast radio's running state in step with the day, the diary and the scene.
 * ActivateTimeline copies the configured lists into the global state; after that
 * UpdateAnnouncements recomputes which copies are active, and RefreshNewsFlag builds on it to
 * release one and set the news flag. The morning, the late return and the item refresh all pass
 * through RefreshNewsFlag, so each recompute also clears the feedback flag. The lists belong to
 * the global state, while the flags belong to this object.
 */
#include "game/story/DravonBroadcastRadioConfig.h"

#include "core/weak/SafePointer.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonBroadcastRadioDays.h"
#include "game/story/DravonDiary.h"
#include "scene/entities/Entity.h"

static const RTTIRegistration<DravonBroadcastRadioConfig> s_broadcastRadioConfigRegistration;

namespace DravonBroadcastRadioConfigImpl
{
DravonBroadcastRadioConfig g_broadcastRadioConfig;
// A single pointer for the whole program and not a member, so a fresh configuration object that a
// file is read into sees the same item.
SafePointer<Entity> g_broadcastRadioItem;

// Whether an announcement's conditions hold on `day`.
bool AnnouncementHolds(const DravoBroadcastRadioEntry& entry, u32 day)
{
    // With a first day of 5 and an end day of 8, days 5, 6 and 7 pass and day 8 does not.
    if (!IsBroadcastRadioDayInWindow(entry.m_reqDay, entry.m_endDay, day))
        return false;
    // One missing name is enough to drop the requirement, and the duration is then ignored as
    // well.
    if (entry.m_reqEventName.IsEmpty() || entry.m_reqEventGroupName.IsEmpty())
        return true;
    const i32 days = GetDravonDiary().GetDaysFromEvent(entry.m_reqEventGroupName, entry.m_reqEventName);
    // Must come before the duration test, which a negative count would otherwise pass.
    if (days < 0)
        return false;
    // The limit is inclusive: a duration of 3 holds for counts 0 to 3 and fails at 4, and a
    // duration of 0 holds only on the event's own day.
    return entry.m_durationInDays < 0 || days <= entry.m_durationInDays;
}
} // namespace DravonBroadcastRadioConfigImpl

DravonBroadcastRadioConfig& GetDravonBroadcastRadioConfig()
{
    return DravonBroadcastRadioConfigImpl::g_broadcastRadioConfig;
}

void DravonBroadcastRadioConfig::RegisterRTTI(RTTIClassBuilder<DravonBroadcastRadioConfig>& builder)
{
    builder.Add("Timelines", &DravonBroadcastRadioConfig::m_timelines);
}

void DravonBroadcastRadioConfig::Reset()
{
    // Pointers returned by FindRunningTimeline point into this array and must not be used after
    // this.
    m_timelines.Free();
}

DynarraySafe<DravoBroadcastRadioEntry>& DravonBroadcastRadioConfig::GetCurrentAnnouncements()
{
    return GetDravonGlobalState().m_announcements;
}

DynarraySafe<DravoFeedbackRadioEntry>& DravonBroadcastRadioConfig::GetCurrentFeedback()
{
    return GetDravonGlobalState().m_broadcastRadioFeedback;
}

DynarraySafe<DravoBroadcastRadioEntry>& DravonBroadcastRadioConfig::GetBroadcastLog()
{
    return GetDravonGlobalState().m_usedAnnouncements;
}

const DravonBroadcastRadioTimeline* DravonBroadcastRadioConfig::FindRunningTimeline() const
{
    const NameString& timelineName = GetDravonGameDelegate().GetTimelineName();
    for (const DravonBroadcastRadioTimeline& timeline : m_timelines)
    {
        if (timeline.m_timeline == timelineName)
            return &timeline;
    }
    return nullptr;
}

void DravonBroadcastRadioConfig::ActivateTimeline()
{
    RecordGameSystemCall("DravonBroadcastRadioConfig::ActivateTimeline");
    DynarraySafe<DravoBroadcastRadioEntry>& announcements = GetCurrentAnnouncements();
    DynarraySafe<DravoFeedbackRadioEntry>& feedback = GetCurrentFeedback();
    // Emptied before the timeline is looked up, so a run whose timeline has no entry here starts
    // with empty lists and not with those of the previous run.
    announcements.Free();
    feedback.Free();
    GetBroadcastLog().Free();
    m_hasNews = false;
    m_feedbackReceived = false;
    const DravonBroadcastRadioTimeline* timeline = FindRunningTimeline();
    if (timeline == nullptr)
        return;
    announcements.Assign(timeline->m_announcements);
    feedback.Assign(timeline->m_feedback);
    for (DravoBroadcastRadioEntry& entry : announcements)
    {
        entry.m_active = false;
        entry.m_isPassed = false;
    }
}

void DravonBroadcastRadioConfig::RefreshAnnouncements()
{
    RecordGameSystemCall("DravonBroadcastRadioConfig::RefreshAnnouncements");
    UpdateAnnouncements();
}

void DravonBroadcastRadioConfig::UpdateAnnouncements()
{
    // The day is read once, so every announcement is judged against the same day.
    const u32 day = GetDravonGlobalState().GetCurrentDay();
    for (DravoBroadcastRadioEntry& entry : GetCurrentAnnouncements())
        entry.m_active = DravonBroadcastRadioConfigImpl::AnnouncementHolds(entry, day);
    // Reaches every caller of RefreshNewsFlag too: code that wants to keep a feedback notice must
    // not recompute the announcements after raising it.
    m_feedbackReceived = false;
}

void DravonBroadcastRadioConfig::RefreshNewsFlag()
{
    // The active marks must be fresh before the loop reads them.
    UpdateAnnouncements();
    const bool broadcasterHere = IsBroadcasterInScene();
    for (DravoBroadcastRadioEntry& entry : GetCurrentAnnouncements())
    {
        // A released announcement still has to be active to raise the flag. Without the
        // broadcaster in the scene, only one released earlier can do so.
        if (entry.m_active && (broadcasterHere || entry.m_isPassed))
        {
            entry.m_isPassed = true;
            m_hasNews = true;
            // Stops at the first match, so one pass releases at most one announcement; later
            // active ones keep their mark as it was.
            return;
        }
    }
    m_hasNews = false;
}

void DravonBroadcastRadioConfig::OnDayBegin()
{
    RecordGameSystemCall("DravonBroadcastRadioConfig::OnDayBegin");
    SetRadioItem(nullptr);
    RefreshNewsFlag();
}

void DravonBroadcastRadioConfig::RefreshRadioItem(bool recompute)
{
    if (recompute)
        RefreshNewsFlag();
    RefreshRadioItemIcons();
}

void DravonBroadcastRadioConfig::RefreshRadioItemIcons() const
{
    // A missing item or an entity that is no item simply leaves nothing to rebuild.
    if (DravonItemEntity* item = DravonItemEntity::From(GetRadioItem()))
        item->RefreshContextMenu(true, true);
}

void DravonBroadcastRadioConfig::ReleaseActiveAnnouncements()
{
    RecordGameSystemCall("DravonBroadcastRadioConfig::ReleaseActiveAnnouncements");
    SetRadioItem(nullptr);
    // Works on the active marks left by the last update, since the recompute comes only
    // afterwards, and does not ask for the broadcaster.
    for (DravoBroadcastRadioEntry& entry : GetCurrentAnnouncements())
    {
        if (entry.m_active)
            entry.m_isPassed = true;
    }
    // Comes after the release, so that an announcement still active today raises the news flag
    // even with no broadcaster in the scene.
    RefreshNewsFlag();
}

bool DravonBroadcastRadioConfig::HasAnnouncementRequiringEvent(const NameString& eventGroup,
                                                               const NameString& eventId) const
{
    // A nameless event is no event: announcements without a requirement
    // do not wait for it.
    if (eventGroup.IsEmpty() || eventId.IsEmpty())
        return false;
    const DravonBroadcastRadioTimeline* timeline = FindRunningTimeline();
    if (timeline == nullptr)
        return false;
    // Searches the configured list, which keeps announcements that have already left the running
    // one after a broadcast.
    for (const DravoBroadcastRadioEntry& entry : timeline->m_announcements)
    {
        if (entry.m_reqEventGroupName == eventGroup && entry.m_reqEventName == eventId)
            return true;
    }
    return false;
}

void DravonBroadcastRadioConfig::SetRadioItem(Entity* entity)
{
    DravonBroadcastRadioConfigImpl::g_broadcastRadioItem = entity;
}

Entity* DravonBroadcastRadioConfig::GetRadioItem() const
{
    return DravonBroadcastRadioConfigImpl::g_broadcastRadioItem.Get();
}
