#pragma once
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// A picture: a texture and the tile of it that is shown. A plain record held
// by value; story-event pictures, diary pictures and custom dwellers use it.
//
// The tile is x tile, y tile, tiles across, tiles down; the default (0, 0, 1,
// 1) shows the whole texture.
class DravonTextureData : public RTTIReflected<DravonTextureData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTextureData";
    static void RegisterRTTI(RTTIClassBuilder<DravonTextureData>& builder);

    NameString m_textureName;
    Vector m_textureTileData{0.0f, 0.0f, 1.0f, 1.0f};
};
