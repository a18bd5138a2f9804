#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A shelter set-up and a dweller set paired for a complication tier. The
// editor lists it as "<ShelterSetupName> :: <DwellerSetName>".
class DravonInitialSetupIdPair : public RTTIReflected<DravonInitialSetupIdPair, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonInitialSetupIdPair";
    static void RegisterRTTI(RTTIClassBuilder<DravonInitialSetupIdPair>& builder);

    // The editor's label of the pair, cut to fit `size` (null-terminated).
    static void PrintLabel(const DravonInitialSetupIdPair& pair, char* buffer, u32 size);

    u32 m_complicationTier = 0;
    NameString m_shelterSetupName;
    NameString m_dwellerSetName;
};
