#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonRadioEvent.h"

// The set-up of one run: its scenario, story timeline, location pack,
// initial shelter and dwellers. So far it carries what the configurations
// consult (the timeline's name and the radio channels' event lists); the
// scenario set-up code brings the rest.
//
// Main thread only.
class DravonGameSetup
{
public:
    // The story timeline the run plays; empty when none was chosen.
    const NameString& GetTimelineName() const { return m_timelineName; }
    void SetTimelineName(const NameString& name) { m_timelineName = name; }

    // The run's copies of the radio channels' broadcasts for its timeline
    // ("RadioChannelEvents"), one list per channel.
    DynarraySafe<DravonRadioChannelEvents>& GetRadioChannelEvents() { return m_radioChannelEvents; }
    const DynarraySafe<DravonRadioChannelEvents>& GetRadioChannelEvents() const { return m_radioChannelEvents; }
    // The first list stored for `channelName`, or null when the channel is
    // not listed.
    const DravonRadioChannelEvents* FindRadioChannelEvents(const NameString& channelName) const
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

    // Back to an empty set-up.
    void Clear()
    {
        m_timelineName.Clear();
        m_radioChannelEvents.Free();
    }

private:
    NameString m_timelineName;
    DynarraySafe<DravonRadioChannelEvents> m_radioChannelEvents;
};
