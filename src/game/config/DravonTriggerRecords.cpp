#include "game/config/DravonTriggerRecords.h"

static const RTTIRegistration<VideoTrigger> s_videoTriggerRegistration;
static const RTTIRegistration<InfoBoxTrigger> s_infoBoxTriggerRegistration;
static const RTTIRegistration<SequenceTrigger> s_sequenceTriggerRegistration;
static const RTTIRegistration<DravonTriggerTimeline> s_triggerTimelineRegistration;

void VideoTrigger::RegisterRTTI(RTTIClassBuilder<VideoTrigger>& builder)
{
    builder.Add("TriggerName", &VideoTrigger::m_triggerName);
    builder.Add("DwellerName", &VideoTrigger::m_dwellerName);
    builder.Add("Videos", &VideoTrigger::m_videos);
    builder.Add("Tag on item find (Optional)", &VideoTrigger::m_tagOnItemFind);
    builder.Add("Skipable", &VideoTrigger::m_skipable);
    builder.Add("Active", &VideoTrigger::m_active);
}

VideoTrigger& VideoTrigger::operator=(const VideoTrigger& other)
{
    if (this == &other)
        return *this;
    m_tagOnItemFind = other.m_tagOnItemFind;
    m_triggerName = other.m_triggerName;
    m_dwellerName = other.m_dwellerName;
    m_skipable = other.m_skipable;
    m_videos.Assign(other.m_videos);
    m_active = other.m_active;
    return *this;
}

void InfoBoxTrigger::RegisterRTTI(RTTIClassBuilder<InfoBoxTrigger>& builder)
{
    builder.Add("TriggerName", &InfoBoxTrigger::m_triggerName);
    builder.Add("DwellerName", &InfoBoxTrigger::m_dwellerName);
    builder.Add("StoryString", &InfoBoxTrigger::m_storyString);
    builder.Add("StoryImage", &InfoBoxTrigger::m_storyImage);
    builder.Add("EventGroup", &InfoBoxTrigger::m_eventGroup);
    builder.Add("EventName", &InfoBoxTrigger::m_eventName);
    builder.Add("Tag on item find (Optional)", &InfoBoxTrigger::m_tagOnItemFind);
    builder.Add("Active", &InfoBoxTrigger::m_active);
}

void SequenceTrigger::RegisterRTTI(RTTIClassBuilder<SequenceTrigger>& builder)
{
    builder.Add("TriggerName", &SequenceTrigger::m_triggerName);
    builder.Add("DwellerName", &SequenceTrigger::m_dwellerName);
    builder.Add("Active", &SequenceTrigger::m_active);
    builder.Add("SequenceName", &SequenceTrigger::m_sequenceName);
    builder.Add("EventGroup", &SequenceTrigger::m_eventGroup);
    builder.Add("EventName", &SequenceTrigger::m_eventName);
}

void DravonTriggerTimeline::RegisterRTTI(RTTIClassBuilder<DravonTriggerTimeline>& builder)
{
    builder.SetVersion(kClassVersion);
    builder.Add("Timeline", &DravonTriggerTimeline::m_timeline);
    builder.Add("VideoTriggers", &DravonTriggerTimeline::m_videoTriggers);
    builder.Add("InfoBoxTriggers", &DravonTriggerTimeline::m_infoBoxTriggers);
    builder.Add("SequenceTriggers", &DravonTriggerTimeline::m_sequenceTriggers).SinceVersion(2);
}

DravonTriggerTimeline& DravonTriggerTimeline::operator=(const DravonTriggerTimeline& other)
{
    if (this == &other)
        return *this;
    m_timeline = other.m_timeline;
    m_videoTriggers.Assign(other.m_videoTriggers);
    m_infoBoxTriggers.Assign(other.m_infoBoxTriggers);
    m_sequenceTriggers.Assign(other.m_sequenceTriggers);
    return *this;
}

void DravonTriggerTimeline::Clear()
{
    m_timeline.Clear();
    m_videoTriggers.Clear();
    m_infoBoxTriggers.Clear();
    m_sequenceTriggers.Clear();
}
