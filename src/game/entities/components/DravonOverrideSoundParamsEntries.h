#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// How loud the sound entries listed in "Sounds" play at the entity. A plain
// record embedded by value.
class DravonOverrideHearableSoundParamsEntry
    : public RTTIReflected<DravonOverrideHearableSoundParamsEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonOverrideHearableSoundParamsEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonOverrideHearableSoundParamsEntry>& builder);

    float m_volumeMultiplier = 1.0f;
    DynarraySafe<NameString> m_sounds;
};

// How far the characters hear the gameplay sounds listed in "Sounds" when
// they start at the entity. A plain record embedded by value.
class DravonOverrideGameplaySoundParamsEntry
    : public RTTIReflected<DravonOverrideGameplaySoundParamsEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonOverrideGameplaySoundParamsEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonOverrideGameplaySoundParamsEntry>& builder);

    float m_rangeMultiplier = 1.0f;
    DynarraySafe<NameString> m_sounds;
};
