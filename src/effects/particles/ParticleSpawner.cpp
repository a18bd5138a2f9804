// The four built-in spawners. (Being built.)

#include "effects/particles/ParticleSpawner.h"

float ParticleSpawner::Spawn(const ParticleSystemContext& context, u32 count, ParticleRecord* destination,
                             Emission& emission)
{
    (void)context;
    (void)count;
    (void)destination;
    return emission.StartTime;
}
float LocalSpaceParticleSpawner::Spawn(const ParticleSystemContext& context, u32 count,
                                       ParticleRecord* destination, Emission& emission)
{
    return ParticleSpawner::Spawn(context, count, destination, emission);
}
float CircleVelParticleSpawner::Spawn(const ParticleSystemContext& context, u32 count,
                                      ParticleRecord* destination, Emission& emission)
{
    return ParticleSpawner::Spawn(context, count, destination, emission);
}
float CircleVelLocalSpaceParticleSpawner::Spawn(const ParticleSystemContext& context, u32 count,
                                                ParticleRecord* destination, Emission& emission)
{
    return ParticleSpawner::Spawn(context, count, destination, emission);
}
