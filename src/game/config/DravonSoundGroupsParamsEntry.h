#pragma once
#include "core/math/EnvelopeTyped.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// One ambient sound group (a shelter mood, the radio, a location's
// ambience): how it ranks against the others, whether secondary ambient
// sounds go on under it, and its crossfade curves. Owned by the sound-group
// parameters, created by class name when read.
class DravonSoundGroupsParamsEntry : public RTTIReflected<DravonSoundGroupsParamsEntry, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSoundGroupsParamsEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonSoundGroupsParamsEntry>& builder);

    // Values of m_priority, stored in files by these names.
    static constexpr u32 kPriorityLow = 0;
    static constexpr u32 kPriorityMedium = 1;
    static constexpr u32 kPriorityHigh = 2;

    // Fade curves over time: key at 0 s (x 0, y 1), key at 1 s (x 1, y 0),
    // z and w -0.05, joined linearly. x is the entering sound's volume
    // factor, y the leaving one's. The constant value is the zero vector and
    // is not combined with the keys: multiplied in, it would silence every
    // fade.
    DravonSoundGroupsParamsEntry();
    ~DravonSoundGroupsParamsEntry() override = default;

    virtual const char* GetClassName() const { return kRTTIClassName; }

    NameString m_name;
    u32 m_priority = kPriorityLow;
    bool m_acceptSecondaryAmbients = true;
    TEnvelope<Vector> m_fadeCurves;
};
