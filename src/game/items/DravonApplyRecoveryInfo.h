#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// DRAVON_EVENT_APPLYRECOVERY (256), raised on a character who stops working
// a recovering device: the parameter the recovery concerns and how much the
// time spent recovering is worth (whole or partial intervals times the
// modifier's value). The dweller controller keeps it until the next day
// begin, and saved games keep the controller's pending ones, so the record
// is reflected.
class DravonApplyRecoveryInfo : public RTTIReflected<DravonApplyRecoveryInfo, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonApplyRecoveryInfo";
    static void RegisterRTTI(RTTIClassBuilder<DravonApplyRecoveryInfo>& builder);

    NameString ParameterName;
    float Modifier = 0.0f;
};
