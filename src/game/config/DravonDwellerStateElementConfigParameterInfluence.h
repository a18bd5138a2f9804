#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One influence of a night job on a dweller state parameter: the parameter's
// name, the amount applied and how a change of the parameter's level is
// rounded. A plain record held by value in the night jobs' influence lists.
class DravonDwellerStateElementConfigParameterInfluence
    : public RTTIReflected<DravonDwellerStateElementConfigParameterInfluence, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDwellerStateElementConfigParameterInfluence";
    static void RegisterRTTI(RTTIClassBuilder<DravonDwellerStateElementConfigParameterInfluence>& builder);

    // Values of m_levelChangeBehaviour, stored in files by these names.
    static constexpr u32 kLevelChangeNone = 0;
    static constexpr u32 kLevelChangeFloor = 1;
    static constexpr u32 kLevelChangeCeil = 2;

    NameString m_name;
    float m_value = 0.0f;
    u32 m_levelChangeBehaviour = kLevelChangeNone;
};
