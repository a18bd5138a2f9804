/*
 * Registers the float range with the reflection system, together with the text that summarises it.
 */
#include "game/config/DravonFloatRangeDef.h"

#include <cstdio>

static const RTTIRegistration<DravonFloatRangeDef> s_floatRangeDefRegistration;

namespace
{
// %f prints six decimals, so the range -5 to 10 reads "[-5.000000 : 10.000000]"; longer text is
// cut to `size`, terminator included.
void PrintRange(const DravonFloatRangeDef& range, char* buffer, u32 size)
{
    if (buffer != nullptr && size > 0)
    {
        std::snprintf(buffer, size, "[%f : %f]", static_cast<double>(range.m_min),
                      static_cast<double>(range.m_max));
    }
}
} // namespace

void DravonFloatRangeDef::RegisterRTTI(RTTIClassBuilder<DravonFloatRangeDef>& builder)
{
    builder.SetDisplayText<&PrintRange>();
    builder.Add("Min", &DravonFloatRangeDef::m_min);
    builder.Add("Max", &DravonFloatRangeDef::m_max);
}
