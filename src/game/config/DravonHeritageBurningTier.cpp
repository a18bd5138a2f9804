#include "game/config/DravonHeritageBurningTier.h"

static const RTTIRegistration<DravonHeritageBurningTier> s_heritageBurningTierRegistration;

void DravonHeritageBurningTier::RegisterRTTI(RTTIClassBuilder<DravonHeritageBurningTier>& builder)
{
    // The stored key is spelled "cout"; files carry it so.
    builder.Add("Burned cout", &DravonHeritageBurningTier::m_burnedCount);
    builder.Add("OnBurnEvent", &DravonHeritageBurningTier::m_onBurnEvent, kOnBurnEventFlags);
}
