#pragma once
#include "game/story/entries/DravonDiaryEntry.h"

// The type of a stamp made without one: outside the type table, so filed
// under "INVALID_TYPE".
inline constexpr u32 kDiaryStampNoType = 49;

// A mark of any entry type without a class of its own: its type is Type, so
// its group is that type's name.
struct DravonDiaryEntryStamp : public RTTIReflected<DravonDiaryEntryStamp, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryStamp";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryStamp>& builder);

    // Type starts as kDiaryStampNoType; the creator sets it.
    explicit DravonDiaryEntryStamp(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return m_type; }

    u32 m_type = kDiaryStampNoType;
};
