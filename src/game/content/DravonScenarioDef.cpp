/*
 * Describes a scenario record to the reflection system. RegisterRTTI sets the current class
 * version and passes the same number to RegisterKeys, which takes it as a parameter so that one
 * list can describe files of other versions too.
 */
#include "game/content/DravonScenarioDef.h"

#include "game/config/VersionedKeyList.h"

static const RTTIRegistration<DravonScenarioDef> s_scenarioDefRegistration;

void DravonScenarioDef::RegisterRTTI(RTTIClassBuilder<DravonScenarioDef>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonScenarioDef::RegisterKeys(RTTIClassBuilder<DravonScenarioDef>& builder, u32 classVersion)
{
    using S = DravonScenarioDef;
    VersionedKeyList<S> keys(builder, classVersion);
    keys.Key("Name", &S::m_name);
    keys.Key("ComplicationTier", &S::m_complicationTier);
    keys.Key("DwellerSetName", &S::m_dwellerSetName);
    keys.Key("HomeSceneName", &S::m_homeSceneName, 2);
    keys.Key("LocationPackName", &S::m_locationPackName, 2);
    keys.Key("ShelterSetupName", &S::m_shelterSetupName);
    keys.Key("TimelineNames", &S::m_timelineNames);
    // The 3 matches the number of keys that follow in the group: TitleText, TextureName and
    // TextureTileData.
    keys.Group("Visuals", 3);
    keys.Key("TitleText", &S::m_titleText, 3);
    keys.Key("TextureName", &S::m_textureName);
    keys.Key("TextureTileData", &S::m_textureTileData);
}
