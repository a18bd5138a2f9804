#include "game/config/DravonWinterConfig.h"

#include "resources/templates/TemplateManager.h"

static const RTTIRegistration<DravonWinterConfig> s_winterConfigRegistration;

namespace
{
DravonWinterConfig g_winterConfig;

void RequestSteamTemplate(const NameString& name)
{
    if (!name.IsEmpty())
    {
        // An unknown name is passed over: the template manager answers false.
        (void)GetTemplateManager().RequestTemplate(name.GetText());
    }
}
} // namespace

DravonWinterConfig& GetDravonWinterConfig()
{
    return g_winterConfig;
}

void DravonWinterConfig::RegisterRTTI(RTTIClassBuilder<DravonWinterConfig>& builder)
{
    // The file order, not the members' order.
    using W = DravonWinterConfig;
    builder.Add("Entries", &W::m_entries);
    builder.AddGroup("Misc", 0);
    builder.Add("Winter starts at", &W::m_winterStartsAt);
    builder.Add("Winter effects starts at", &W::m_winterEffectsStartsAt);
    builder.Add("DebugWinter", &W::m_debugWinter);
    builder.Add("Remove items matching tag after winter", &W::m_removeItemsMatchingTagAfterWinter);
    builder.AddGroup("Vanishing Fuel", 0);
    builder.Add("VanishChoppingMin", &W::m_vanishChoppingMin);
    builder.Add("VanishChoppingMax", &W::m_vanishChoppingMax);
    builder.AddGroup("Steam", 0);
    builder.Add("Steam frequency (s)", &W::m_steamFrequency);
    builder.Add("Steam rand (s)", &W::m_steamRand);
    builder.Add("Steam frequency locomotion mult", &W::m_steamFrequencyLocomotionMult);
    builder.Add("Steam template", &W::m_steamTemplate);
    builder.Add("Steam template locomotion", &W::m_steamTemplateLocomotion);
}

void DravonWinterConfig::Reset()
{
    m_entries.Free();
    m_removeItemsMatchingTagAfterWinter.Clear();
    m_steamTemplate.Clear();
    m_steamTemplateLocomotion.Clear();
    m_vanishChoppingMin = 0;
    m_vanishChoppingMax = 0;
}

void DravonWinterConfig::ReleaseResources(const char* packageName, DistributionFileList* resources)
{
    (void)packageName;
    (void)resources;
    RequestSteamTemplate(m_steamTemplate);
    RequestSteamTemplate(m_steamTemplateLocomotion);
}

const DravonWinterConfigEntry* DravonWinterConfig::FindEntry(const NameString& name) const
{
    for (const DravonWinterConfigEntry& entry : m_entries)
    {
        if (entry.m_name == name)
            return &entry;
    }
    return nullptr;
}

bool DravonWinterConfig::IsWinter(i32 temperature) const
{
    return m_debugWinter || temperature <= m_winterStartsAt;
}
