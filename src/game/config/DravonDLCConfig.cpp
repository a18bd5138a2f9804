/*
 * Holds the single add-on configuration object, registers its one list with the reflection system
 * and answers lookups and texture collection by walking that list in order.
 */
#include "game/config/DravonDLCConfig.h"

static const RTTIRegistration<DravonDLCConfig> s_dlcConfigRegistration;

namespace
{
DravonDLCConfig g_dlcConfig;

// Find gives a negative index for an absent name. With `names` holding A, the pictures (A, B) and
// (C, B) leave A, B, C.
void AddTextureOnce(const NameString& texture, DynarraySafe<NameString>& names)
{
    if (names.Find(texture) < 0)
    {
        names.Add(texture);
    }
}
} // namespace

void DravonDLCConfig::RegisterRTTI(RTTIClassBuilder<DravonDLCConfig>& builder)
{
    builder.Add("ArdenhallGraffitiData", &DravonDLCConfig::m_ardenhallGraffitiData, kGraffitiDataFlags);
}

void DravonDLCConfig::Reset()
{
    m_ardenhallGraffitiData.Free();
}

void DravonDLCConfig::CollectResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    (void)kind;
    for (const DravonArdenhallGraffitiDef& graffiti : m_ardenhallGraffitiData)
    {
        AddTextureOnce(graffiti.m_bigTextureName, names);
        AddTextureOnce(graffiti.m_smallTextureName, names);
    }
}

// The result points into m_ardenhallGraffitiData, so it must not be kept across a Reset or a
// change of the list.
const DravonArdenhallGraffitiDef* DravonDLCConfig::FindGraffiti(const NameString& name) const
{
    for (const DravonArdenhallGraffitiDef& graffiti : m_ardenhallGraffitiData)
    {
        if (graffiti.m_name == name)
        {
            return &graffiti;
        }
    }
    return nullptr;
}

DravonDLCConfig& GetDravonDLCConfig()
{
    return g_dlcConfig;
}
