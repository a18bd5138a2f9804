#pragma once
#include "game/content/DravonEventDef.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One tier of a heritage timeline's burning rules: once this many heritage
// items have been burned, the tier's event is raised. A plain record held by
// value in the timelines' tier lists.
class DravonHeritageBurningTier : public RTTIReflected<DravonHeritageBurningTier, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHeritageBurningTier";
    static void RegisterRTTI(RTTIClassBuilder<DravonHeritageBurningTier>& builder);

    // Editor hint of the embedded event (stored and folded into the layout
    // check value, no behaviour in the forms).
    static constexpr u32 kOnBurnEventFlags = 0x400000;

    bool operator==(const DravonHeritageBurningTier& other) const
    {
        return m_burnedCount == other.m_burnedCount && m_onBurnEvent == other.m_onBurnEvent;
    }

    u32 m_burnedCount = 0;
    DravonEventDef m_onBurnEvent;
};
