#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/story/DravonSpeakableCommentEntries.h"
#include "reflection/RTTIRegistration.h"

// The comments of one story timeline, in six lists by situation. The
// configuration holds one per timeline; a run plays a copy kept in the
// campaign state, whose "Active" flags mark the one-shot comments already
// said. It starts with the members of a comment, which it does not use.
// Class version 2 added the peep comments.
class DravonCommentTimeline : public RTTIReflected<DravonCommentTimeline, DravonSpeakableCommentEntryBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCommentTimeline";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonCommentTimeline>& builder);

    DravonCommentTimeline() = default;
    // Copies the name and the six lists element by element, "Active" flags
    // included.
    DravonCommentTimeline(const DravonCommentTimeline& other) { *this = other; }
    DravonCommentTimeline& operator=(const DravonCommentTimeline& other);
    DravonCommentTimeline(DravonCommentTimeline&&) = default;
    DravonCommentTimeline& operator=(DravonCommentTimeline&&) = default;

    // Back to an unnamed timeline without comments.
    void Clear();

    NameString m_timeline;
    DynarraySafe<DravonStoryItemCommentEntry> m_storyItemComments;
    DynarraySafe<DravonOnItemFindCommentEntry> m_onItemFindComments;
    DynarraySafe<DravonOnItemUseCommentEntry> m_onItemUseComments;
    DynarraySafe<DravonOnItemUseCommentEntry> m_onPeepActionComments;
    DynarraySafe<DravonOnEventCommentEntry> m_onEventComments;
    DynarraySafe<DravonOnTriggerCommentEntry> m_onTriggerComments;
};
