#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One inventory class of the item configuration ("Classes"): its name and
// whether an item of the class may be used more than once on the same day.
// Kept with the data; a plain record held by value.
class DravonInventoryClassConfig : public RTTIReflected<DravonInventoryClassConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonInventoryClassConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonInventoryClassConfig>& builder);

    NameString m_name;
    bool m_multipleUseSameDay = false;
};
