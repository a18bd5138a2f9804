// What the broadcast radio panel does with the radio's state: its opening,
// the list it offers and a broadcast.
#include "game/story/DravonBroadcastRadioConfig.h"

#include "core/log/GameConsole.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"

namespace DravonBroadcastRadioPanelImpl
{
// A broadcast's event is the broadcaster's own entry.
constexpr u32 kBroadcastEventFlags = DRAVON_DIARYFLAG_TYPE_DWELLER;
} // namespace DravonBroadcastRadioPanelImpl

void DravonBroadcastRadioConfig::OnPanelOpened()
{
    m_feedbackReceived = false;
    RefreshRadioItem(false);
    RefreshAnnouncements();
}

void DravonBroadcastRadioConfig::CollectOfferedAnnouncements(Dynarray<i32>& indices)
{
    DynarraySafe<DravoBroadcastRadioEntry>& announcements = GetCurrentAnnouncements();
    for (i32 i = announcements.Size() - 1; i >= 0; --i)
    {
        DravoBroadcastRadioEntry& entry = announcements[i];
        if (entry.IsAvailable() && entry.m_active && entry.m_isPassed)
            indices.Add(i);
    }
}

bool DravonBroadcastRadioConfig::BroadcastAnnouncement(i32 index, DravonGameEntity* dweller)
{
    if (!LogAnnouncement(index, dweller))
        return false;
    OnRadioBroadcast();
    return true;
}

bool DravonBroadcastRadioConfig::LogAnnouncement(i32 index, DravonGameEntity* dweller)
{
    DynarraySafe<DravoBroadcastRadioEntry>& announcements = GetCurrentAnnouncements();
    if (index < 0 || index >= announcements.Size())
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "Broadcast radio has no announcement %d (of %d)",
                                         index, announcements.Size());
        return false;
    }
    DravoBroadcastRadioEntry record = announcements[index];
    record.m_day = static_cast<i32>(GetDravonGlobalState().GetCurrentDay());
    GetBroadcastLog().Add(record);
    // The list leaves the announcement before the diary hears of its
    // event, so that nothing the event sets off offers it again.
    announcements.RemoveAt(index);
    if (record.m_defaultEventName.IsEmpty() || record.m_defaultEventGroupName.IsEmpty())
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "Broadcast radio event %s has empty event!",
                                         record.m_name.c_str());
    }
    else
    {
        GetDravonDiary().AddQuestEntry(dweller, record.m_defaultEventGroupName, record.m_defaultEventName,
                                       DravonBroadcastRadioPanelImpl::kBroadcastEventFlags);
    }
    return true;
}
