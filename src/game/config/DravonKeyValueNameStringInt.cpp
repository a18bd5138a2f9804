/*
 * Ties the stored keys "Key" and "Value" to the record's two members, so that reflection can reach
 * them by name.
 */
#include "game/config/DravonKeyValueNameStringInt.h"

static const RTTIRegistration<DravonKeyValueNameStringInt> s_keyValueNameStringIntRegistration;

void DravonKeyValueNameStringInt::RegisterRTTI(RTTIClassBuilder<DravonKeyValueNameStringInt>& builder)
{
    builder.Add("Key", &DravonKeyValueNameStringInt::m_key);
    builder.Add("Value", &DravonKeyValueNameStringInt::m_value);
}
