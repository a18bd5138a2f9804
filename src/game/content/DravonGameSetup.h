#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonRadioEvent.h"
#include "game/flow/DravonTimeline.h"

// The set-up of one run: its scenario, story timeline, location pack,
// initial shelter and dwellers. So far it carries what the configurations
// and the item rules consult (the scenario's and the timeline's names, the
// radio channels' event lists and the run's war timeline); the scenario
// set-up code brings the rest.
//
// Main thread only.
class DravonGameSetup
{
public:
    // The scenario the run plays ("ZK_Story1" and the like); empty when none
    // was chosen. Run-time only: never saved.
    const NameString& GetScenarioName() const { return m_scenarioName; }
    void SetScenarioName(const NameString& name) { m_scenarioName = name; }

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

    // The run's war timeline: its events, its rules by day (the price rules
    // among them) and its temperature curve.
    DravonTimeline& GetTimeline() { return m_timeline; }
    const DravonTimeline& GetTimeline() const { return m_timeline; }

    // Back to an empty set-up.
    void Clear()
    {
        m_scenarioName.Clear();
        m_timelineName.Clear();
        m_radioChannelEvents.Free();
        m_timeline = DravonTimeline();
    }

private:
    NameString m_scenarioName;
    NameString m_timelineName;
    DynarraySafe<DravonRadioChannelEvents> m_radioChannelEvents;
    DravonTimeline m_timeline;
};
