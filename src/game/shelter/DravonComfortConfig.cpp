#include "game/shelter/DravonComfortConfig.h"

static const RTTIRegistration<DravonComfortEntry> s_comfortEntryRegistration;
static const RTTIRegistration<DravonComfortConfig> s_comfortConfigRegistration;

namespace
{
DravonComfortConfig g_comfortConfig;
} // namespace

DravonComfortConfig& GetDravonComfortConfig()
{
    return g_comfortConfig;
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
    builder.Add("ComfortEntries", &DravonComfortConfig::m_comfortEntries);
    builder.Add("ComfortClasses", &DravonComfortConfig::m_comfortClasses);
    builder.Add("ComfortAddAfterSleepInBed", &DravonComfortConfig::m_comfortAddAfterSleepInBed);
}

const DravonComfortEntry* DravonComfortConfig::FindComfortEntry(i32 comfort) const
{
    for (const DravonComfortEntry& entry : m_comfortEntries)
    {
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
    Remember(ConfigRequest::Reset);
    m_shelterDescriptionOne.Free();
    m_shelterDescriptionMany.Free();
    m_shelterDescriptionStory2.Free();
    m_shelterDescriptionStory3House.Free();
    m_shelterMuseumStory3.Free();
    m_comfortEntries.Free();
    m_comfortClasses.Free();
    m_comfortAddAfterSleepInBed = 0;
}
