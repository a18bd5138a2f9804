#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The limits of what a dweller carries off in a robbery: at most MaxLoad
// items worth at most MaxValue together, none of ExcludedItems. -1 means no
// limit. A plain record embedded in the emotional influence configuration.
class DravonRobberyData : public RTTIReflected<DravonRobberyData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRobberyData";
    static void RegisterRTTI(RTTIClassBuilder<DravonRobberyData>& builder);

    // Back to no limits and no exclusions.
    void RestoreDefaults();

    i32 m_maxLoad = -1;
    float m_maxValue = -1.0f;
    // Item names.
    DynarraySafe<NameString> m_excludedItems;
};
