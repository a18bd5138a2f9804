#pragma once
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// How the in-game header shows one major event of the war: its title,
// description and the tile of a picture.
class DravonMajorEventDefinition : public RTTIReflected<DravonMajorEventDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonMajorEventDefinition";
    static void RegisterRTTI(RTTIClassBuilder<DravonMajorEventDefinition>& builder);

    // The major events, by the values the data stores.
    enum MajorEventId : u32
    {
        kWinterStart = 0,
        kWinterEnd = 1,
        kBanditsAttackStart = 2,
        kBanditsAttackEnd = 3,
        kSummer = 4,
        kWinterOfTheCentury = 5,
    };

    // Every definition read from data carries its own id; one made in code
    // starts as the start of winter.
    u32 m_majorEventId = kWinterStart;
    NameString m_title;
    NameString m_description;
    NameString m_picture;
    // x = tile x, y = tile y, z = tiles across, w = tiles down.
    Vector m_tileData{0.0f, 0.0f, 1.0f, 1.0f};
};
