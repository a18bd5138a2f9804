/*
 * Binds the record's single key, "DisablePoint", to the vector that holds the point.
 */
#include "game/config/DravonRoomDisablePoint.h"

static const RTTIRegistration<DravonRoomDisablePoint> s_roomDisablePointRegistration;

void DravonRoomDisablePoint::RegisterRTTI(RTTIClassBuilder<DravonRoomDisablePoint>& builder)
{
    builder.Add("DisablePoint", &DravonRoomDisablePoint::m_disablePoint);
}
