/*
 * Registers the pattern class with its name and its component list, whose elements may be of
 * different subclasses and are held by pointer.
 */
#include "game/content/DravonCustomDwellerPattern.h"

static const RTTIRegistration<DravonCustomDwellerPattern> s_customDwellerPatternRegistration;

void DravonCustomDwellerPattern::RegisterRTTI(RTTIClassBuilder<DravonCustomDwellerPattern>& builder)
{
    builder.Add("Name", &DravonCustomDwellerPattern::m_name);
    builder.AddPolyPointerArrayInXML("Components", &DravonCustomDwellerPattern::m_components, nullptr,
                                     DravonComponentConfig::kRTTIClassName);
}
