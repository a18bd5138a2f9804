#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The dwellers a game starts with, by template, and the text that introduces
// them. Held by the scenarios configuration ("DwellerSets") and by a game
// set-up ("InitialDwellerSet").
class DravonInitialDwellerSet : public RTTIReflected<DravonInitialDwellerSet, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonInitialDwellerSet";
    static void RegisterRTTI(RTTIClassBuilder<DravonInitialDwellerSet>& builder);

    NameString m_name;
    NameString m_introLocalizedText;
    DynarraySafe<NameString> m_dwellerTemplates;
};
