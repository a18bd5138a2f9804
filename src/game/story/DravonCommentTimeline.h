#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The running timeline of the characters' spoken comments.
//
// Least record until the story system that owns it arrives: it keeps only
// its "Timeline", so the campaign state can store and copy its lists.
class DravonCommentTimeline : public RTTIReflected<DravonCommentTimeline, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCommentTimeline";
    static void RegisterRTTI(RTTIClassBuilder<DravonCommentTimeline>& builder);

    NameString m_timeline;
};
