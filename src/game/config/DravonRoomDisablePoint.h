#pragma once
#include "core/math/Vector.h"
#include "reflection/RTTIRegistration.h"

// A point of a room template, in the template's box coordinates, whose
// walking node the shelter's walking graph disables.
class DravonRoomDisablePoint : public RTTIReflected<DravonRoomDisablePoint, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRoomDisablePoint";
    static void RegisterRTTI(RTTIClassBuilder<DravonRoomDisablePoint>& builder);

    Vector m_disablePoint;
};
