/*
 * Registers the campaign state's small records with the reflection system, so that their members
 * can be reached by key. One static registration object stands for each record type, and that
 * type's RegisterRTTI hands the builder a key string together with the member it belongs to. The
 * key strings are separate from the C++ names: a member can be renamed here without touching its
 * key, while a changed key no longer matches data written under the old one.
 */
#include "game/shelter/DravonGlobalStateRecords.h"

static const RTTIRegistration<DravonShelterState> s_shelterStateRegistration;
static const RTTIRegistration<DravonUnlockLocationData> s_unlockLocationDataRegistration;
static const RTTIRegistration<DravonWinterLocationData> s_winterLocationDataRegistration;
static const RTTIRegistration<DravonRadioEventData> s_radioEventDataRegistration;
static const RTTIRegistration<DravonRadioChannelData> s_radioChannelDataRegistration;
static const RTTIRegistration<DravonLayerVisibilityData> s_layerVisibilityDataRegistration;

namespace
{
// Editor hint of the seen-area bits.
constexpr u32 kGlobalStateRecordsHintAdvanced = 0x2;
} // namespace

void DravonShelterState::RegisterRTTI(RTTIClassBuilder<DravonShelterState>& builder)
{
    builder.Add("RoomVisibilityFlags", &DravonShelterState::m_roomVisibilityFlags, kGlobalStateRecordsHintAdvanced);
}

void DravonUnlockLocationData::RegisterRTTI(RTTIClassBuilder<DravonUnlockLocationData>& builder)
{
    using S = DravonUnlockLocationData;
    builder.SetVersion(kClassVersion);
    builder.Add("Location", &S::m_location);
    builder.Add("UnlockedOnDay", &S::m_unlockedOnDay);
    // This key belongs to class version 2 and up. A record without it keeps the member's
    // initializer, false, and so counts as an ordinary scavenge location.
    builder.Add("IsShelterToChange", &S::m_isShelterToChange).SinceVersion(2);
}

void DravonWinterLocationData::RegisterRTTI(RTTIClassBuilder<DravonWinterLocationData>& builder)
{
    builder.Add("Location", &DravonWinterLocationData::m_location);
    builder.Add("RemovedChoppingComponents", &DravonWinterLocationData::m_removedChoppingComponents);
}

void DravonRadioEventData::RegisterRTTI(RTTIClassBuilder<DravonRadioEventData>& builder)
{
    builder.Add("Day", &DravonRadioEventData::m_day);
    builder.Add("Log", &DravonRadioEventData::m_log);
}

void DravonRadioChannelData::RegisterRTTI(RTTIClassBuilder<DravonRadioChannelData>& builder)
{
    builder.Add("Events", &DravonRadioChannelData::m_events);
}

void DravonLayerVisibilityData::RegisterRTTI(RTTIClassBuilder<DravonLayerVisibilityData>& builder)
{
    builder.Add("LayerName", &DravonLayerVisibilityData::m_layerName);
    builder.Add("Visibility", &DravonLayerVisibilityData::m_visibility);
}
