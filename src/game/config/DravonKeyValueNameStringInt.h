#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A name paired with a whole number; a plain record held by value in the
// lists that map names to numbers.
class DravonKeyValueNameStringInt : public RTTIReflected<DravonKeyValueNameStringInt, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonKeyValueNameStringInt";
    static void RegisterRTTI(RTTIClassBuilder<DravonKeyValueNameStringInt>& builder);

    NameString m_key;
    i32 m_value = 0;
};
