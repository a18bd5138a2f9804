#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A character parameter and the level it starts at, in an initial shelter
// set-up's "InitialParameters".
class DravonInitialCharacterParameterEntry
    : public RTTIReflected<DravonInitialCharacterParameterEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonInitialCharacterParameterEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonInitialCharacterParameterEntry>& builder);

    NameString m_parameterName;
    i32 m_parameterLevel = 0;
};
