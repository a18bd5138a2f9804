#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponentConfig.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// What a custom character is made of besides its template: the component
// configurations every character of the pattern takes on, in order, found by
// the pattern's name. Owned by the custom content configuration
// ("CustomDwellerPatterns"); owns its component configurations.
class DravonCustomDwellerPattern : public RTTIReflected<DravonCustomDwellerPattern, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomDwellerPattern";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomDwellerPattern>& builder);

    NameString m_name;
    // Of any subclass, created by class name; deleted with the pattern.
    DynarrayOfPointers<DravonComponentConfig> m_components;
};
