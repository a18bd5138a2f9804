// The run's radio programme: which event a channel plays on a day.
#include "game/content/DravonGameSetup.h"

#include "core/log/GameConsole.h"
#include "game/story/DravonDiary.h"

namespace
{
// Radio conditions name an event of the group "default" by its id.
i32 GameSetupRadioDaysSinceEvent(const NameString& eventId)
{
    // Static, so the group name is built on the first call only and not for each event checked.
    static const NameString s_defaultGroup("default");
    return GetDravonDiary().GetDaysFromEvent(s_defaultGroup, eventId);
}

i32 GameSetupRadioDaysSinceTrigger(const NameString& triggerName)
{
    return GetDravonDiary().GetDaysSinceDwellerEnteredTrigger(triggerName);
}
} // namespace

// Returns the first entry of that name, or null when there is none. The pointer goes into
// m_radioChannelEvents itself, so it must not be kept across a change of that array.
const DravonRadioChannelEvents* DravonGameSetup::FindRadioChannelEvents(const NameString& channelName) const
{
    for (const DravonRadioChannelEvents& events : m_radioChannelEvents)
    {
        if (events.m_channelName == channelName)
        {
            return &events;
        }
    }
    return nullptr;
}

// Walks the channel's events in list order and returns the first current one at once. A repeat is
// only remembered on the way and is returned when the whole list held no current event. Null means
// the channel has neither.
DravonRadioEvent* DravonGameSetup::GetRadioEvent(const NameString& channelName, i32 day, i32* outIndex,
                                                 bool markHeard, bool* outIsCurrent)
{
    // Cleared before the search, so a repeat or a null result leaves it false.
    if (outIsCurrent != nullptr)
    {
        *outIsCurrent = false;
    }
    for (DravonRadioChannelEvents& channel : m_radioChannelEvents)
    {
        if (channel.m_channelName != channelName)
        {
            continue;
        }
        // The repeat candidate: the available event heard most recently,
        // the later one in the list on a tie.
        u32 lastDay = 0;
        DravonRadioEvent* best = nullptr;
        for (i32 j = 0; j < channel.m_events.Size(); ++j)
        {
            DravonRadioEvent& event = channel.m_events[j];
            // First day 0 stands for "not heard yet". An event marked heard on day 4 stays fresh
            // for the rest of day 4 and can only be a repeat from day 5 on.
            const bool fresh = event.m_firstDay == 0 || event.m_firstDay == day;
            // A blocking trigger or event rules the entry out for good once it has happened, even
            // as a repeat.
            if (!event.m_blockIfTrigger.IsEmpty() && GameSetupRadioDaysSinceTrigger(event.m_blockIfTrigger) >= 0)
            {
                continue;
            }
            if (!event.m_blockIfEvent.IsEmpty() && GameSetupRadioDaysSinceEvent(event.m_blockIfEvent) >= 0)
            {
                continue;
            }

            // The conditions add up: one that is met offers the event, but one that fails clears
            // ok, and then the offer no longer counts. An event with no trigger, no required event
            // and no day window is never offered, so it is not returned.
            bool ok = true;
            bool current = false;
            bool candidate = false;
            // Each condition the event has, once met, offers it: as the
            // current event when fresh, else as a repeat.
            const auto offer = [&]
            {
                if (fresh)
                {
                    // fresh does not change between conditions, so one event can never be both
                    // current and candidate.
                    current = true;
                }
                else if (static_cast<u32>(event.m_firstDay) >= lastDay)
                {
                    candidate = true;
                }
            };
            if (!event.m_triggerName.IsEmpty())
            {
                // With 2 days required and the trigger entered on day 5, day 6 gives 1 < 2 and
                // fails, while day 7 gives 2 and passes. A trigger never entered gives a negative
                // number and so fails even when 0 days are required.
                if (GameSetupRadioDaysSinceTrigger(event.m_triggerName) < event.m_daysAfterTriggerEntered)
                {
                    ok = false;
                }
                else
                {
                    offer();
                }
            }
            if (!event.m_requiredEvent.IsEmpty())
            {
                if (GameSetupRadioDaysSinceEvent(event.m_requiredEvent) < event.m_daysAfterEvent)
                {
                    ok = false;
                }
                else
                {
                    offer();
                }
            }
            if (event.m_startDay < DravonRadioEvent::kNoDayWindow)
            {
                // Both ends are included and an end day of 0 leaves the window open: 3 to 5 admits
                // days 3, 4 and 5, while 3 to 0 admits day 3 and all later ones.
                if (event.m_startDay > day || (event.m_endDay != 0 && event.m_endDay < day))
                {
                    continue;
                }
                offer();
            }

            if (!ok)
            {
                continue;
            }
            if (outIndex != nullptr)
            {
                *outIndex = j;
            }
            if (current)
            {
                GameConsole::PrintMessage(0, 0, "[DravonRadioEvent] returning currentEvent->EventName: %s",
                                          event.m_eventAfterListen.c_str());
                // Set for a current event whether or not it is marked heard. A repeat leaves the
                // earlier value in place.
                m_lastRadioSpeechComment = event.m_speachComment;
                if (markHeard)
                {
                    event.m_firstDay = day;
                }
                if (outIsCurrent != nullptr)
                {
                    *outIsCurrent = true;
                }
                return &event;
            }
            if (candidate)
            {
                best = &event;
                // Later events must reach this day to replace the candidate. With events heard on
                // days 2, 4 and 4, the third one ends up as best.
                lastDay = static_cast<u32>(event.m_firstDay);
            }
        }
        // Without a result the outer loop goes on, so another entry with the same channel name
        // still gets its turn.
        if (best != nullptr)
        {
            GameConsole::PrintMessage(0, 0, "[DravonRadioEvent] returning lastEvent->EventName: %s",
                                      best->m_eventAfterListen.c_str());
            return best;
        }
    }
    return nullptr;
}

bool DravonGameSetup::HasCurrentRadioEvent(const NameString& channelName, i32 day)
{
    // The returned pointer cannot answer this, since a repeat is not null either; only the flag
    // tells them apart. Passing false for markHeard keeps the event's first day as it was.
    bool isCurrent = false;
    GetRadioEvent(channelName, day, nullptr, false, &isCurrent);
    return isCurrent;
}
