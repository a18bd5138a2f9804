#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonRadioEvent.h"
#include "game/content/DravonGameSetupInfo.h"
#include "game/flow/DravonTimeline.h"

// The set-up of one run: its scenario, story timeline, location pack,
// initial shelter and dwellers. So far it carries what the configurations,
// the item rules and the player's profile consult (the five names that
// identify the run, the radio channels' event lists and the run's war
// timeline); the scenario set-up code brings the rest.
//
// Main thread only.
class DravonGameSetup
{
public:
    // The names that identify the run: scenario, timeline, location pack,
    // initial shelter set-up and initial dweller set (empty when not
    // chosen). The profile's game history and game log copy them.
    const DravonGameSetupInfo& GetInfo() const { return m_info; }
    DravonGameSetupInfo& GetInfo() { return m_info; }

    // The scenario the run plays ("ZK_Story1" and the like); empty when none
    // was chosen. Run-time only: never saved.
    const NameString& GetScenarioName() const { return m_info.m_scenarioName; }
    void SetScenarioName(const NameString& name) { m_info.m_scenarioName = name; }

    // The story timeline the run plays; empty when none was chosen.
    const NameString& GetTimelineName() const { return m_info.m_timelineName; }
    void SetTimelineName(const NameString& name) { m_info.m_timelineName = name; }

    // The run's copies of the radio channels' broadcasts for its timeline
    // ("RadioChannelEvents"), one list per channel.
    DynarraySafe<DravonRadioChannelEvents>& GetRadioChannelEvents() { return m_radioChannelEvents; }
    const DynarraySafe<DravonRadioChannelEvents>& GetRadioChannelEvents() const
    {
        return m_radioChannelEvents;
    }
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
        m_info = DravonGameSetupInfo();
        m_radioChannelEvents.Free();
        m_timeline = DravonTimeline();
    }

private:
    DravonGameSetupInfo m_info;
    DynarraySafe<DravonRadioChannelEvents> m_radioChannelEvents;
    DravonTimeline m_timeline;
};
