#include "effects/particles/ParticleRendering.h"

#include "effects/particles/ParticleSystemContext.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "renderer/VornexRenderer.h"
#include "renderer/passes/DeviceLifetimeHook.h"

namespace
{
// The particle pool lives as long as the device; the drawing objects from
// one reset to the next.
class ParticleDeviceHook final : public DeviceLifetimeHook
{
public:
    void CreateDeviceObjects(RenderingDeviceBase& device) override
    {
        ParticleSystemContext::CreateDeviceObjects(device);
    }
    void ReleaseDeviceObjects(RenderingDeviceBase& device) override
    {
        (void)device;
        ParticleSystemContext::ReleaseDeviceObjects();
    }
    void OnDeviceInitialised() override { ParticleSystemContext::InitParticlePool(); }
    void OnDeviceReleased() override { ParticleSystemContext::ShutdownParticlePool(); }
};

ParticleDeviceHook& GetParticleDeviceHook()
{
    static ParticleDeviceHook s_hook;
    return s_hook;
}

// Editor views draw a system where the render thread stands, unfogged.
void DrawDebugParticles(void* particleContext, const Matrix& world)
{
    GetVornexRenderer().EnableFog(false);
    static_cast<ParticleSystemContext*>(particleContext)->_Render(world);
}
} // namespace

void InstallParticleRendering()
{
    VornexRenderer& renderer = GetVornexRenderer();
    renderer.SetDeviceLifetimeHook(kDeviceHookParticleDrawing, &GetParticleDeviceHook());
    renderer.SetDebugParticlesHook(&DrawDebugParticles);
    // Paused updates leave particles where they are.
    RenderTaskTable::AddTimingListener(&ParticleSystemContext::OnFrameTiming, nullptr, false);
}

void RemoveParticleRendering()
{
    VornexRenderer& renderer = GetVornexRenderer();
    RenderTaskTable::RemoveTimingListener(&ParticleSystemContext::OnFrameTiming, nullptr);
    renderer.SetDebugParticlesHook(nullptr);
    renderer.SetDeviceLifetimeHook(kDeviceHookParticleDrawing, nullptr);
}
