/*
 * Holds the game's single comfort configuration, describes its file format to RTTI and answers
 * lookups in its two tables. RegisterRTTI passes the current version to RegisterKeys, which picks
 * the keys by version. The constructor and Reset reach the five descriptions through
 * Descriptions(), so a new description has to be added there too. The lookups return pointers into
 * the tables, which stop being valid once Reset frees them.
 */
#include "game/shelter/DravonComfortConfig.h"

// Statics of one file are constructed in declaration order, so both registrations exist before
// g_comfortConfig is built.
static const RTTIRegistration<DravonComfortEntry> s_comfortEntryRegistration;
static const RTTIRegistration<DravonComfortConfig> s_comfortConfigRegistration;

namespace ComfortConfigKeys
{
constexpr u32 kDescriptionFlags = 0x500000;
constexpr u32 kTableFlags = 0x110000;

DravonComfortConfig g_comfortConfig;
} // namespace ComfortConfigKeys

DravonComfortConfig& GetDravonComfortConfig()
{
    return ComfortConfigKeys::g_comfortConfig;
}

void DravonComfortEntry::RegisterRTTI(RTTIClassBuilder<DravonComfortEntry>& builder)
{
    builder.Add("FromComfort", &DravonComfortEntry::m_fromComfort);
    builder.Add("ToComfort", &DravonComfortEntry::m_toComfort);
    builder.Add("DepressionLoss", &DravonComfortEntry::m_depressionLoss);
    builder.Add("DepressionThreshold", &DravonComfortEntry::m_depressionThreshold);
}

void DravonComfortConfig::RegisterRTTI(RTTIClassBuilder<DravonComfortConfig>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonComfortConfig::RegisterKeys(RTTIClassBuilder<DravonComfortConfig>& builder, u32 classVersion)
{
    using C = DravonComfortConfig;
    using namespace ComfortConfigKeys;
    builder.Add("Shelter description(One)", &C::m_shelterDescriptionOne, kDescriptionFlags);
    builder.Add("Shelter description(Many)", &C::m_shelterDescriptionMany, kDescriptionFlags);
    // The calls follow file order, so the version checks sit between the common keys: a version 2
    // record has the Story2 key after "Many" and goes straight on to "ComfortEntries".
    if (classVersion >= 2)
    {
        builder.Add("Shelter description(ZK_Story2)", &C::m_shelterDescriptionStory2, kDescriptionFlags)
            .SinceVersion(2);
    }
    if (classVersion >= 3)
    {
        builder.Add(kStoryThreeHouseKey, &C::m_shelterDescriptionStory3House, kDescriptionFlags).SinceVersion(3);
        builder.Add("Shelter museum(ZK_Story3)", &C::m_shelterMuseumStory3, kDescriptionFlags).SinceVersion(3);
    }
    builder.Add("ComfortEntries", &C::m_comfortEntries, kTableFlags);
    builder.Add("ComfortClasses", &C::m_comfortClasses, kTableFlags);
    builder.Add("ComfortAddAfterSleepInBed", &C::m_comfortAddAfterSleepInBed);
}

DravonComfortConfig::DravonComfortConfig()
{
    // The description is recognised by its address, not by its place in the array.
    for (DravonShelterTextDefinition* description : Descriptions())
        description->m_singleDwellerMark = description == &m_shelterDescriptionOne ? 1 : 0;
}

std::array<DravonShelterTextDefinition*, 5> DravonComfortConfig::Descriptions()
{
    // The museum precedes the house here but follows it in RegisterKeys; the two users of this
    // array do not depend on its order.
    return {&m_shelterDescriptionOne, &m_shelterDescriptionMany, &m_shelterDescriptionStory2,
            &m_shelterMuseumStory3, &m_shelterDescriptionStory3House};
}

const DravonComfortEntry* DravonComfortConfig::FindComfortEntry(i32 comfort) const
{
    for (const DravonComfortEntry& entry : m_comfortEntries)
    {
        // With bands 0 to 10 and 10 to 20 stored in that order, a comfort of 10 gives the first
        // band, and 25 gives null.
        if (entry.m_fromComfort <= comfort && comfort <= entry.m_toComfort)
            return &entry;
    }
    return nullptr;
}

const DravonComfortClassEntry* DravonComfortConfig::FindComfortClass(const NameString& className) const
{
    for (const DravonComfortClassEntry& entry : m_comfortClasses)
    {
        if (entry.m_className == className)
            return &entry;
    }
    return nullptr;
}

void DravonComfortConfig::Reset()
{
    for (DravonShelterTextDefinition* description : Descriptions())
        description->Reset();
    m_comfortEntries.Free();
    m_comfortClasses.Free();
}
