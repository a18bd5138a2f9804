/*
 * Registers a picture's texture name and tile so that other records can store it as a nested
 * value.
 */
#include "game/config/DravonTextureData.h"

static const RTTIRegistration<DravonTextureData> s_textureDataRegistration;

void DravonTextureData::RegisterRTTI(RTTIClassBuilder<DravonTextureData>& builder)
{
    builder.Add("TextureName", &DravonTextureData::m_textureName);
    builder.Add("TextureTileData", &DravonTextureData::m_textureTileData);
}
