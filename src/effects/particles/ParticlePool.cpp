// The shared particle pool and the per-frame update pass. (Being built.)

#include "effects/particles/ParticlePool.h"

#include "effects/particles/ParticleSystemContext.h"
#include "rendercore/thread/RenderFrameTiming.h"

ParticlePool& GetParticlePool()
{
    static ParticlePool s_pool;
    return s_pool;
}

void ParticleSystemContext::InitParticlePool() {}
void ParticleSystemContext::ShutdownParticlePool() {}
void ParticleSystemContext::UpdateAll(float engineStep, float gameStep, float gameplayStep)
{
    (void)engineStep;
    (void)gameStep;
    (void)gameplayStep;
}
void ParticleSystemContext::OnFrameTiming(void* owner, const RenderFrameTiming& timing)
{
    (void)owner;
    (void)timing;
}
u32 ParticleSystemContext::_Update(u32 destination, u32 freeCount, float engineStep, float gameStep,
                                   float gameplayStep)
{
    (void)destination;
    (void)freeCount;
    (void)engineStep;
    (void)gameStep;
    (void)gameplayStep;
    return 0;
}
void ParticleSystemContext::_Emit(Time simulatedTime, u32 freeCount)
{
    (void)simulatedTime;
    (void)freeCount;
}
void ParticleSystemContext::_RebaseTime(Time simulatedTime)
{
    (void)simulatedTime;
}
void ParticleSystemContext::_Pause() {}
void ParticleSystemContext::_RemoveFromPausedPool() {}
