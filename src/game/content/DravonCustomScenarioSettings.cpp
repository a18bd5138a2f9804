/*
 * Registers the settings records that custom scenarios are tuned by and names the stored keys of
 * each. The records nest: the winter settings hold a list of power settings, and a difficulty
 * holds visit types of several classes beside its price change buckets and vanishing item types.
 * Two pieces do more than describe data: the text summary of a vanishing record, and the
 * difficulty's assignment, which has to clone the visit types it holds by pointer.
 */
#include "game/content/DravonCustomScenarioSettings.h"

#include "game/config/EnumeratedValueProperty.h"
#include "game/content/DravonRecordCopy.h"
#include "game/story/visits/DravonVisitTypeInfo.h"

#include <cstring>

static const RTTIRegistration<DravonCustomScenarioLocationGroupDistribution>
    s_customScenarioLocationGroupDistributionRegistration;
static const RTTIRegistration<DravonCustomScenarioTemperatureSettings>
    s_customScenarioTemperatureSettingsRegistration;
static const RTTIRegistration<DravonCustomScenarioWinterPowerSettings>
    s_customScenarioWinterPowerSettingsRegistration;
static const RTTIRegistration<DravonCustomScenarioWinterSettings> s_customScenarioWinterSettingsRegistration;
static const RTTIRegistration<DravonCustomScenarioShelterAttacksSettings>
    s_customScenarioShelterAttacksSettingsRegistration;
static const RTTIRegistration<DravonCustomScenarioLocationBlockingSettings>
    s_customScenarioLocationBlockingSettingsRegistration;
static const RTTIRegistration<DravonCustomScenarioPriceChangeBucketDef>
    s_customScenarioPriceChangeBucketDefRegistration;
static const RTTIRegistration<DravonCustomScenarioItemVanishingSettings>
    s_customScenarioItemVanishingSettingsRegistration;
static const RTTIRegistration<DravonCustomScenarioDifficultySettings>
    s_customScenarioDifficultySettingsRegistration;

namespace customscenariosettings
{
// The location groups by letter: "A" is group 0, "Z" group 25.
const char* const kGroupLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",    "N",
                                     "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", nullptr};
} // namespace customscenariosettings

void DravonCustomScenarioLocationGroupDistribution::RegisterRTTI(
    RTTIClassBuilder<DravonCustomScenarioLocationGroupDistribution>& builder)
{
    using R = DravonCustomScenarioLocationGroupDistribution;
    builder.Add("WarDurationRange", &R::m_warDurationRange, kCustomScenarioListFlags);
    builder.Add("GroupAmounts", &R::m_groupAmounts, kCustomScenarioListFlags);
}

void DravonCustomScenarioTemperatureSettings::RegisterRTTI(
    RTTIClassBuilder<DravonCustomScenarioTemperatureSettings>& builder)
{
    using R = DravonCustomScenarioTemperatureSettings;
    builder.Add("DaysBeforeWinter", &R::m_daysBeforeWinter);
    builder.Add("DailyTemperatureChange", &R::m_dailyTemperatureChange, kCustomScenarioRangeFlags);
    builder.Add("TemperatureRange", &R::m_temperatureRange, kCustomScenarioRangeFlags);
}

void DravonCustomScenarioWinterPowerSettings::RegisterRTTI(
    RTTIClassBuilder<DravonCustomScenarioWinterPowerSettings>& builder)
{
    using R = DravonCustomScenarioWinterPowerSettings;
    // The key string, not the member's name, identifies the value in stored settings, so it has to
    // stay exactly as written. The same holds for other keys here whose spelling differs from
    // their member's.
    builder.Add("MinTeperatureRange", &R::m_minTemperatureRange, kCustomScenarioRangeFlags);
    // A scenario's winter length indexes both this list and the next, so the two need matching
    // entries: length 1 takes the second of each.
    builder.Add("Duration", &R::m_duration, kCustomScenarioListFlags);
    builder.Add("DaysToMinTemperatureByLength", &R::m_daysToMinTemperatureByLength,
                kCustomScenarioRangeFlags);
}

void DravonCustomScenarioWinterSettings::RegisterRTTI(
    RTTIClassBuilder<DravonCustomScenarioWinterSettings>& builder)
{
    using R = DravonCustomScenarioWinterSettings;
    builder.Add("MaxTemperature", &R::m_maxTemperature);
    // A scenario's winter start is one higher than the index here, since 0 means no winter: a
    // start of 2 takes entry 1.
    builder.Add("StartDayPercentageRange", &R::m_startDayPercentageRange, kCustomScenarioListFlags);
    // Scenarios refer to a power setting by its position, so reordering this list changes the
    // winter of scenarios already made.
    builder.Add("PowerSettings", &R::m_powerSettings, kCustomScenarioListFlags);
}

void DravonCustomScenarioShelterAttacksSettings::RegisterRTTI(
    RTTIClassBuilder<DravonCustomScenarioShelterAttacksSettings>& builder)
{
    using R = DravonCustomScenarioShelterAttacksSettings;
    builder.Add("CalmDaysOnWarBegin", &R::m_calmDaysOnWarBegin);
    builder.Add("CalmDaysAfterCrimeOutbreak", &R::m_calmDaysAfterCrimeOutbreak);
    builder.Add("CalmDaysBeforeCrimeOutbreak", &R::m_calmDaysBeforeCrimeOutbreak);
    builder.Add("CrimeOutbreakPowerMultiplier", &R::m_crimeOutbreakPowerMultiplier);
    builder.Add("CrimeOutbreakDaysPercentage", &R::m_crimeOutbreakDaysPercentage, kCustomScenarioListFlags);
    builder.Add("CrimeOutbreakDayLimists", &R::m_crimeOutbreakDayLimits, kCustomScenarioListFlags);
}

void DravonCustomScenarioLocationBlockingSettings::RegisterRTTI(
    RTTIClassBuilder<DravonCustomScenarioLocationBlockingSettings>& builder)
{
    using R = DravonCustomScenarioLocationBlockingSettings;
    using customscenariosettings::kGroupLetters;
    // The member holds the group's number and the table supplies its letter, so 2 is "C". The
    // winter key below uses the same table.
    AddEnumeratedValue(builder, "BlockStartingFromGroup", &R::m_blockStartingFromGroup, kGroupLetters);
    builder.Add("TwoLocationsBlockedTreshold", &R::m_twoLocationsBlockedThreshold);
    AddEnumeratedValue(builder, "WinterBlockStartingFromGroup", &R::m_winterBlockStartingFromGroup,
                       kGroupLetters);
    builder.Add("WinterBlockLocationsCountInGroup", &R::m_winterBlockLocationsCountInGroup);
    builder.Add("CalmDaysOnWarBeginPercentage", &R::m_calmDaysOnWarBeginPercentage, kCustomScenarioListFlags);
    builder.Add("DaysPercentage", &R::m_daysPercentage, kCustomScenarioListFlags);
}

void DravonCustomScenarioPriceChangeBucketDef::RegisterRTTI(
    RTTIClassBuilder<DravonCustomScenarioPriceChangeBucketDef>& builder)
{
    using R = DravonCustomScenarioPriceChangeBucketDef;
    builder.Add("Name", &R::m_name);
    builder.Add("OccuranceProbability", &R::m_occurrenceProbability);
    builder.Add("WinterOnly", &R::m_winterOnly);
    builder.Add("ItemNames", &R::m_itemNames);
}

void DravonCustomScenarioItemVanishingSettings::RegisterRTTI(
    RTTIClassBuilder<DravonCustomScenarioItemVanishingSettings>& builder)
{
    using R = DravonCustomScenarioItemVanishingSettings;
    builder.SetDisplayText<&R::PrintSummary>();
    builder.Add("ItemTags", &R::m_itemTags);
    builder.Add("ValuePercentageRange", &R::m_valuePercentageRange, kCustomScenarioListFlags);
}

// Writes the leading item tags into the caller's buffer, each followed by "; ", cut to what fits.
// Given room, the tags Food and Wood become "Food; Wood; ", with the last separator kept.
void DravonCustomScenarioItemVanishingSettings::PrintSummary(
    const DravonCustomScenarioItemVanishingSettings& settings, char* buffer, u32 size)
{
    // A size of 0 has no room even for the terminator, and the unsigned size - 1 below would wrap
    // to a huge number.
    if (buffer == nullptr || size == 0)
        return;
    // With no tags the loop never runs, and this empty string is the result.
    buffer[0] = 0;
    // Characters written so far, without the terminator. It never exceeds size - 1, which keeps
    // buffer[used] inside the buffer.
    u32 used = 0;
    const auto append = [&](const char* text)
    {
        const size_t length = std::strlen(text);
        // One byte is held back for the terminator. With size 8 and 5 used, room is 2: a separator
        // still fits, and the next call finds room 0 and copies nothing.
        const u32 room = size - 1 - used;
        // The length is narrowed to u32 only when it is below room, so a very long text cannot
        // lose its high bits.
        const u32 copied = length < room ? static_cast<u32>(length) : room;
        std::memcpy(buffer + used, text, copied);
        used += copied;
        buffer[used] = 0;
    };
    const i32 count =
        settings.m_itemTags.Size() < kSummaryTagCount ? settings.m_itemTags.Size() : kSummaryTagCount;
    // Stops once the buffer is full: with size 8 and 7 used, 7 + 1 < 8 is false.
    for (i32 i = 0; i < count && used + 1 < size; ++i)
    {
        append(settings.m_itemTags[i].c_str());
        append("; ");
    }
}

void DravonCustomScenarioDifficultySettings::RegisterRTTI(
    RTTIClassBuilder<DravonCustomScenarioDifficultySettings>& builder)
{
    using R = DravonCustomScenarioDifficultySettings;
    builder.Add("LocalizedDescription", &R::m_localizedDescription);
    builder.Add("AvailableShelterSetups", &R::m_availableShelterSetups);
    builder.AddPolyPointerArrayInXML("VisitTypesSettings", &R::m_visitTypesSettings, nullptr,
                                     DravonVisitTypeInfo::kRTTIClassName, kVisitTypesFlags);
    // The number is how many of the keys that follow belong to the group, here EnabledInWinter to
    // AttackPower. Adding or removing a key in a group means changing its number too.
    builder.AddGroup("Shelter Attacks", 4);
    builder.Add("EnabledInWinter", &R::m_enabledInWinter);
    builder.Add("CrimeSeasonEnabled", &R::m_crimeSeasonEnabled);
    builder.Add("AttackDaysPercentage", &R::m_attackDaysPercentage, kCustomScenarioRangeFlags);
    builder.Add("AttackPower", &R::m_attackPower, kCustomScenarioRangeFlags);
    builder.AddGroup("Item Price Changes", 6);
    builder.Add("PriceEventsCount", &R::m_priceEventsCount);
    builder.Add("MinDaysBetweenPriceEvents", &R::m_minDaysBetweenPriceEvents);
    builder.Add("PriceEventDaysPercentage", &R::m_priceEventDaysPercentage, kCustomScenarioRangeFlags);
    builder.Add("PriceMultiplier", &R::m_priceMultiplier, kCustomScenarioRangeFlags);
    builder.Add("PriceMultiplierWinter", &R::m_priceMultiplierWinter, kCustomScenarioRangeFlags);
    builder.Add("PriceChangeBuckets", &R::m_priceChangeBuckets, kCustomScenarioListFlags);
    builder.AddGroup("Item Vanishing", 3);
    builder.Add("VanishingEventsCount", &R::m_vanishingEventsCount, kCustomScenarioRangeFlags);
    builder.Add("VanishingEventDaysPercentage", &R::m_vanishingEventDaysPercentage,
                kCustomScenarioRangeFlags);
    builder.Add("VanishingItemTypes", &R::m_vanishingItemTypes, kCustomScenarioListFlags);
}

DravonCustomScenarioDifficultySettings&
DravonCustomScenarioDifficultySettings::operator=(const DravonCustomScenarioDifficultySettings& other)
{
    // More than a shortcut: the Free calls below would empty the very lists that are then copied
    // from.
    if (this == &other)
        return *this;
    m_localizedDescription = other.m_localizedDescription;
    m_availableShelterSetups.Assign(other.m_availableShelterSetups);
    // Each visit type is copied as its own class; one that cannot be copied
    // (out of memory) stays in its place as an empty element, as a file's
    // unknown class does.
    m_visitTypesSettings.Free();
    // Copying the pointers themselves would leave two records sharing the same objects. Empty
    // elements of the source are kept, so positions match.
    for (const DravonVisitTypeInfo* type : other.m_visitTypesSettings)
        m_visitTypesSettings.Add(type != nullptr ? CopyDravonPolyObject(*type) : nullptr);
    m_enabledInWinter = other.m_enabledInWinter;
    m_crimeSeasonEnabled = other.m_crimeSeasonEnabled;
    m_attackDaysPercentage = other.m_attackDaysPercentage;
    m_attackPower = other.m_attackPower;
    m_priceEventsCount = other.m_priceEventsCount;
    m_minDaysBetweenPriceEvents = other.m_minDaysBetweenPriceEvents;
    m_priceEventDaysPercentage = other.m_priceEventDaysPercentage;
    m_priceMultiplier = other.m_priceMultiplier;
    m_priceMultiplierWinter = other.m_priceMultiplierWinter;
    // The copies are appended, so the old entries have to go first; otherwise 3 buckets copied
    // over 2 would leave 5.
    m_priceChangeBuckets.Free();
    AppendDravonRecordCopies(other.m_priceChangeBuckets, m_priceChangeBuckets);
    m_vanishingEventsCount = other.m_vanishingEventsCount;
    m_vanishingEventDaysPercentage = other.m_vanishingEventDaysPercentage;
    // Emptied before appending for the same reason as the buckets.
    m_vanishingItemTypes.Free();
    AppendDravonRecordCopies(other.m_vanishingItemTypes, m_vanishingItemTypes);
    return *this;
}

// Defined here, where the visit type's header is included, since deleting objects through a
// pointer needs their complete type.
DravonCustomScenarioDifficultySettings::~DravonCustomScenarioDifficultySettings() = default;
