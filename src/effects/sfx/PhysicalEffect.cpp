#include "effects/sfx/PhysicalEffect.h"

static const RTTIRegistration<PhysicalEffect> s_physicalEffectRegistration;

void PhysicalEffect::RegisterRTTI(RTTIClassBuilder<PhysicalEffect>& builder)
{
    builder.Add("Mesh template path", &PhysicalEffect::m_meshTemplatePath);
    builder.Add("Particle template path", &PhysicalEffect::m_particleTemplatePath);
}
