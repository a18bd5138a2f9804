/*
 * Registers the properties of the two sound override records; both expose their name list as
 * "Sounds", while the multiplier is "VolumeMultiplier" in one and "RangeMultiplier" in the other,
 * so the two records are not interchangeable in data.
 */
#include "game/entities/components/DravonOverrideSoundParamsEntries.h"

static const RTTIRegistration<DravonOverrideHearableSoundParamsEntry> s_overrideHearableEntryRegistration;
static const RTTIRegistration<DravonOverrideGameplaySoundParamsEntry> s_overrideGameplayEntryRegistration;

void DravonOverrideHearableSoundParamsEntry::RegisterRTTI(
    RTTIClassBuilder<DravonOverrideHearableSoundParamsEntry>& builder)
{
    builder.Add("VolumeMultiplier", &DravonOverrideHearableSoundParamsEntry::m_volumeMultiplier);
    builder.Add("Sounds", &DravonOverrideHearableSoundParamsEntry::m_sounds);
}

void DravonOverrideGameplaySoundParamsEntry::RegisterRTTI(
    RTTIClassBuilder<DravonOverrideGameplaySoundParamsEntry>& builder)
{
    builder.Add("RangeMultiplier", &DravonOverrideGameplaySoundParamsEntry::m_rangeMultiplier);
    builder.Add("Sounds", &DravonOverrideGameplaySoundParamsEntry::m_sounds);
}
