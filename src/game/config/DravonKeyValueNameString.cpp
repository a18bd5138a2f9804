/*
 * Binds the two names of a lookup pair to the file keys "Key" and "Value".
 */
#include "game/config/DravonKeyValueNameString.h"

static const RTTIRegistration<DravonKeyValueNameString> s_keyValueNameStringRegistration;

void DravonKeyValueNameString::RegisterRTTI(RTTIClassBuilder<DravonKeyValueNameString>& builder)
{
    builder.Add("Key", &DravonKeyValueNameString::m_key);
    builder.Add("Value", &DravonKeyValueNameString::m_value);
}
