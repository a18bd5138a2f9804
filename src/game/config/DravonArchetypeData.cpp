#include "game/config/DravonArchetypeData.h"

static const RTTIRegistration<DravonArchetypeData> s_archetypeDataRegistration;

void DravonArchetypeData::RegisterRTTI(RTTIClassBuilder<DravonArchetypeData>& builder)
{
    using A = DravonArchetypeData;
    builder.Add("Archetype Name", &A::m_archetypeName);
    builder.Add("Child Of", &A::m_childOf);
    // Created by class name, so also carried by the XML form (one "Entry"
    // per configuration, its class in "Class").
    builder.AddPolyPointerArrayInXML("Components", &A::m_components, nullptr,
                                     DravonComponentConfig::kRTTIClassName);
    builder.Add("AdditionalTags", &A::m_additionalTags);
    builder.Add("AdditionalBehaviourTreeNames", &A::m_additionalBehaviourTreeNames);
}

i32 DravonArchetypeData::DropAbsentComponents()
{
    return m_components.RemoveAll(nullptr);
}
