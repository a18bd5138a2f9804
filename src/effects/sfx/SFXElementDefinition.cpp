#include "effects/sfx/SFXElementDefinition.h"

static const RTTIRegistration<SFXElementDefinition> s_elementDefinitionRegistration;

void SFXElementDefinition::RegisterRTTI(RTTIClassBuilder<SFXElementDefinition>& builder)
{
    builder.Add("Description", &SFXElementDefinition::m_description);
    builder.Add("Enabled", &SFXElementDefinition::m_enabled);
}

SFXElementDefinition::~SFXElementDefinition()
{
    RTTIValueTraits<RTTIText>::Release(m_description);
}
