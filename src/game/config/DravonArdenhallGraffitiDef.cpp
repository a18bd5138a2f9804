/*
 * Registers the properties of a gallery picture under the names used for them in the data.
 */
#include "game/config/DravonArdenhallGraffitiDef.h"

static const RTTIRegistration<DravonArdenhallGraffitiDef> s_ardenhallGraffitiDefRegistration;

void DravonArdenhallGraffitiDef::RegisterRTTI(RTTIClassBuilder<DravonArdenhallGraffitiDef>& builder)
{
    using G = DravonArdenhallGraffitiDef;
    builder.Add("Name", &G::m_name);
    builder.Add("SmallTextureName", &G::m_smallTextureName);
    // The four values are column, row, columns and rows: (1, 0, 4, 2) shows the part from (0.25,
    // 0) of size (0.25, 0.5).
    builder.Add("SmallTextureTileData", &G::m_smallTextureTileData);
    builder.Add("BigTextureName", &G::m_bigTextureName);
    builder.Add("BigTextureTileData", &G::m_bigTextureTileData);
    builder.Add("LocalizedTitle", &G::m_localizedTitle);
    builder.Add("LocalizedDescription", &G::m_localizedDescription);
    builder.Add("LocalizedLocationName", &G::m_localizedLocationName);
    builder.Add("Author", &G::m_author);
}
