#pragma once
#include "game/story/DravonStoryEventConfigEntry.h"

// A story event of a theft, chosen by the stolen value: an items-stolen
// diary entry takes the id of the entry whose threshold is the lowest one
// at or above the value stolen.
class DravonStoryEventItemsStolenEntry
    : public RTTIReflected<DravonStoryEventItemsStolenEntry, DravonStoryEventConfigEntry>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStoryEventItemsStolenEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonStoryEventItemsStolenEntry>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }

    // The highest stolen value this entry's id stands for.
    float m_valueTreshold = 0.0f;
};
