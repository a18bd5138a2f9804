#pragma once
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// One picture of the charity add-on's gallery: its textures, the tile of
// each it shows, and its texts. A plain record held by value.
//
// A tile (x column c, y row r, z columns n, w rows m; each truncated to a
// whole number when used) shows the part of the texture from (c / n, r / m)
// of size (1 / n, 1 / m).
class DravonArdenhallGraffitiDef : public RTTIReflected<DravonArdenhallGraffitiDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonArdenhallGraffitiDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonArdenhallGraffitiDef>& builder);

    // Found pictures are recorded by it.
    NameString m_name;
    NameString m_smallTextureName;
    Vector m_smallTextureTileData{0.0f, 0.0f, 1.0f, 1.0f};
    NameString m_bigTextureName;
    Vector m_bigTextureTileData{0.0f, 0.0f, 1.0f, 1.0f};
    NameString m_localizedTitle;
    NameString m_localizedDescription;
    NameString m_localizedLocationName;
    // Plain text, not a text key.
    NameString m_author;
};
