/*
 * Owns the one radio configuration and answers two questions from it: which broadcasts the
 * channels carry on a timeline, and which channel is heard at a dial position.
 * CollectTimelineEvents builds the per-channel lists, and FindChannelAtFrequency looks such lists
 * up in the game set-up by channel name. A channel whose list is absent or empty there is never
 * found.
 */
#include "game/config/DravonRadioConfig.h"

#include "game/content/DravonGameSetup.h"
#include "game/shelter/DravonGlobalState.h"

static const RTTIRegistration<DravonRadioConfig> s_radioConfigRegistration;

namespace
{
DravonRadioConfig g_radioConfig;
} // namespace

void DravonRadioConfig::RegisterRTTI(RTTIClassBuilder<DravonRadioConfig>& builder)
{
    builder.Add("Rotation speed", &DravonRadioConfig::m_rotationSpeed);
    builder.Add("FmChannels", &DravonRadioConfig::m_fmChannels);
}

void DravonRadioConfig::Reset()
{
    // Channel pointers handed out by FindChannelAtFrequency point into this array and dangle from
    // here on.
    m_fmChannels.Free();
}

void DravonRadioConfig::CollectTimelineEvents(const NameString& timelineName,
                                              DynarraySafe<DravonRadioChannelEvents>& out) const
{
    for (const DravonRadioChannel& channel : m_fmChannels)
    {
        for (const DravonRadioTimeline& timeline : channel.m_timelines)
        {
            if (timeline.m_timeline != timelineName)
            {
                continue;
            }
            const i32 index = out.Grow(1, true);
            // A negative index means the array did not grow. Lists appended so far stay in the
            // output, which may then be incomplete.
            if (index < 0)
            {
                return;
            }
            DravonRadioChannelEvents& entry = out[index];
            entry.m_channelName = channel.m_name;
            entry.m_isAmChannel = false;
            // The events are copied so that run-time changes to the lists, such as "FirstDay", do
            // not reach the configuration.
            entry.m_events.Assign(timeline.m_events);
        }
    }
}

const DravonRadioChannel* DravonRadioConfig::FindChannelAtFrequency(float position) const
{
    const DravonGameSetup& setup = GetDravonGlobalState().GetGameSetup();
    for (const DravonRadioChannel& channel : m_fmChannels)
    {
        // With a full band of 0.4 to 0.5, both 0.4 and 0.5 match, while 0.38 fails even if it lies
        // in the fade-in band.
        if (!channel.IsFullyTunedAt(position))
        {
            continue;
        }
        const DravonRadioChannelEvents* events = setup.FindRadioChannelEvents(channel.m_name);
        // A channel with nothing to broadcast does not end the search, so a later channel
        // overlapping it can still be picked.
        if (events != nullptr && !events->m_events.IsEmpty())
        {
            return &channel;
        }
    }
    return nullptr;
}

DravonRadioConfig& GetDravonRadioConfig()
{
    return g_radioConfig;
}
