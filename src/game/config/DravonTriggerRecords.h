#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonMainParamsEntries.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The records of the trigger configuration: what a dweller walking into a
// named trigger zone sets off, once, in one story timeline. Each trigger is
// `Active` until it fires; firing clears the flag. Plain records held by
// value in their timeline's lists.

// Videos and caption cards played on the cinematics panel.
class VideoTrigger : public RTTIReflected<VideoTrigger, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "VideoTrigger";
    static void RegisterRTTI(RTTIClassBuilder<VideoTrigger>& builder);

    VideoTrigger() = default;
    // Copies every field, the videos element by element.
    VideoTrigger(const VideoTrigger& other) { *this = other; }
    VideoTrigger& operator=(const VideoTrigger& other);
    VideoTrigger(VideoTrigger&&) = default;
    VideoTrigger& operator=(VideoTrigger&&) = default;

    NameString m_tagOnItemFind;
    NameString m_triggerName;
    // Empty: any dweller.
    NameString m_dwellerName;
    // Records made without the key (older files, editors) do not let the
    // player skip.
    bool m_skipable = false;
    DynarraySafe<DravonIntroSequenceEntry> m_videos;
    bool m_active = true;
};

// A story text with its picture in the info box, with an optional quest
// event.
class InfoBoxTrigger : public RTTIReflected<InfoBoxTrigger, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "InfoBoxTrigger";
    static void RegisterRTTI(RTTIClassBuilder<InfoBoxTrigger>& builder);

    NameString m_eventGroup;
    NameString m_eventName;
    NameString m_storyString;
    NameString m_storyImage;
    // Kept outside the files: nothing reads or sets it; copies carry it.
    NameString m_unstoredName;
    NameString m_tagOnItemFind;
    NameString m_triggerName;
    NameString m_dwellerName;
    bool m_active = true;
};

// A cinematic sequence, with an optional quest event.
class SequenceTrigger : public RTTIReflected<SequenceTrigger, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceTrigger";
    static void RegisterRTTI(RTTIClassBuilder<SequenceTrigger>& builder);

    NameString m_triggerName;
    NameString m_dwellerName;
    NameString m_sequenceName;
    bool m_active = true;
    NameString m_eventGroup;
    NameString m_eventName;
};

// The triggers of one timeline. Files of class version 1 have no sequence
// triggers.
class DravonTriggerTimeline : public RTTIReflected<DravonTriggerTimeline, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTriggerTimeline";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonTriggerTimeline>& builder);

    DravonTriggerTimeline() = default;
    // Copies the name and the three lists element by element, the `Active`
    // and skip flags included.
    DravonTriggerTimeline(const DravonTriggerTimeline& other) { *this = other; }
    DravonTriggerTimeline& operator=(const DravonTriggerTimeline& other);
    DravonTriggerTimeline(DravonTriggerTimeline&&) = default;
    DravonTriggerTimeline& operator=(DravonTriggerTimeline&&) = default;

    // Back to an unnamed timeline without triggers.
    void Clear();

    NameString m_timeline;
    DynarraySafe<VideoTrigger> m_videoTriggers;
    DynarraySafe<InfoBoxTrigger> m_infoBoxTriggers;
    DynarraySafe<SequenceTrigger> m_sequenceTriggers;
};
