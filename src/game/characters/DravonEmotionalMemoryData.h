#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

// One diary entry a character's emotions have processed: which entry (its
// GUID), how much it moved the character's depression, and what the
// biography panel made of it (it writes ReadInBioLog, TextID and UsedTextID
// through the pointer DRAVON_EVENT_GETEVENTSMEMORY hands out).
class DravonEmotionalMemoryData : public RTTIReflected<DravonEmotionalMemoryData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEmotionalMemoryData";
    static void RegisterRTTI(RTTIClassBuilder<DravonEmotionalMemoryData>& builder);

    SimpleGUID m_eventGUID;
    float m_depressionModifier = 0.0f;
    bool m_readInBioLog = false;
    i32 m_textId = -1;
    NameString m_usedTextId;
    bool m_forceInBioLog = false;
    bool m_forceInBioLogChildProtectorRelation = false;
};
