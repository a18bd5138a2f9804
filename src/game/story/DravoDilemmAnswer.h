#pragma once
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// One answer of a dilemma: its text key, the story event the diary records
// when the player takes it, and the two pictures the panel shows for it.
// A plain record held by value in its dilemma.
class DravoDilemmAnswer : public RTTIReflected<DravoDilemmAnswer, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravoDilemmAnswer";
    static void RegisterRTTI(RTTIClassBuilder<DravoDilemmAnswer>& builder);

    NameString m_eventName;
    NameString m_eventGroupName;
    NameString m_text;
    NameString m_colorTextureName;
    NameString m_blackWhiteTextureName;
    // Tile rectangles: x tile, y tile, tiles across, tiles down.
    Vector m_colorTextureTileData{0.0f, 0.0f, 3.0f, 3.0f};
    Vector m_blackWhiteTextureTileData{0.0f, 0.0f, 3.0f, 3.0f};
};
