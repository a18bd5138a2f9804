/*
 * Makes the two nested attack-loss records known to the reflection system by string keys, so that
 * a defence result can hold a list of losses, each with its own list of wounds.
 */
#include "game/shelter/ShelterAttackLossData.h"

#include "reflection/SerializationMode.h"

static const RTTIRegistration<ShelterAttackLossEntry> s_shelterAttackLossEntryRegistration;
static const RTTIRegistration<ShelterAttackLossData> s_shelterAttackLossDataRegistration;

namespace
{
// Edited as a list of embedded records.
constexpr u32 kShelterAttackLossListFlags = 0x500000;
} // namespace

void ShelterAttackLossEntry::RegisterRTTI(RTTIClassBuilder<ShelterAttackLossEntry>& builder)
{
    builder.Add("StolenItemsValue", &ShelterAttackLossEntry::m_stolenItemsValue);
    builder.Add("Wounds", &ShelterAttackLossEntry::m_wounds, kShelterAttackLossListFlags);
}

void ShelterAttackLossData::RegisterRTTI(RTTIClassBuilder<ShelterAttackLossData>& builder)
{
    // The field is known by this string, space included, not by the member's name.
    builder.Add("Defense Result", &ShelterAttackLossData::m_defenseResult);
    builder.Add("Loss Entries", &ShelterAttackLossData::m_lossEntries, kShelterAttackLossListFlags);
}
