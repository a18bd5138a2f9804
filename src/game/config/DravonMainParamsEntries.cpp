/*
 * Binds the keys of the three list records to their members and decides whether an introduction
 * step plays on a given platform. The static registration objects make the classes known to
 * reflection, and each RegisterRTTI describes its class to the builder it is handed.
 */
#include "game/config/DravonMainParamsEntries.h"

#include "game/config/EnumeratedValueProperty.h"

static const RTTIRegistration<DravonIntroSequenceEntry> s_introSequenceEntryRegistration;
static const RTTIRegistration<DravonEnemyWoundedLevelEntry> s_enemyWoundedLevelEntryRegistration;
static const RTTIRegistration<DravonNightJobEntry> s_nightJobEntryRegistration;

namespace
{
// Positions match the kType constants: "UIText" sits at index 1, as kTypeUIText is 1. A new name
// goes before the closing null, at the index its constant has.
const char* const kIntroEntryTypeNames[] = {"Video", "UIText", "Cooldown", nullptr};
} // namespace

bool DravonIntroSequenceEntry::PlaysOnPlatform(const char* platformName) const
{
    return m_enableOnlyOnPlatform.IsEmpty() || m_enableOnlyOnPlatform.Equals(platformName);
}

void DravonIntroSequenceEntry::RegisterRTTI(RTTIClassBuilder<DravonIntroSequenceEntry>& builder)
{
    AddEnumeratedValue(builder, "Type", &DravonIntroSequenceEntry::m_type, kIntroEntryTypeNames);
    builder.Add("Data", &DravonIntroSequenceEntry::m_data);
    builder.Add("Enable only on platform", &DravonIntroSequenceEntry::m_enableOnlyOnPlatform);
}

void DravonEnemyWoundedLevelEntry::RegisterRTTI(RTTIClassBuilder<DravonEnemyWoundedLevelEntry>& builder)
{
    using Entry = DravonEnemyWoundedLevelEntry;
    // The order of these calls is the file order; the member pointers make it independent of the
    // members' order in memory.
    builder.Add("Walk speed multiplier", &Entry::m_walkSpeedMultiplier);
    builder.Add("Slow walk speed multiplier", &Entry::m_slowWalkSpeedMultiplier);
    builder.Add("Run speed multiplier", &Entry::m_runSpeedMultiplier);
    builder.Add("Special movement multiplier", &Entry::m_specialMovementMultiplier);
}

void DravonNightJobEntry::RegisterRTTI(RTTIClassBuilder<DravonNightJobEntry>& builder)
{
    builder.Add("Night Job Name", &DravonNightJobEntry::m_nightJobName);
    builder.Add("Influences", &DravonNightJobEntry::m_influences);
    builder.Add("Level Influences", &DravonNightJobEntry::m_levelInfluences);
}
