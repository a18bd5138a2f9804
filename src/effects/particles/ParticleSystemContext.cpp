#include "effects/particles/ParticleSystemContext.h"

#include "effects/particles/ParticleSystem.h"

ParticleSystemContext::ParticleSystemContext(const ParticleSystem& definition, const Matrix& world,
                                             u32 modeFlags)
    : m_definition(definition), m_resourceBuild(definition.GetResourceBuildCount()), m_world(world),
      m_modeFlags(modeFlags), m_emitsMesh(definition.NamesMeshTemplate())
{
}
