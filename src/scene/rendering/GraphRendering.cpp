#include "scene/rendering/GraphRendering.h"

#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"
#include "scene/rendering/GraphDeviceGeometry.h"

namespace
{
enum GraphRenderingCommand : u32
{
    kGraphRenderingCreate = 0,
    kGraphRenderingRemove = 1,
};

void OnGraphRenderingCommand(u32 subCommand, RenderTaskReader& reader)
{
    (void)reader;
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    if (subCommand == kGraphRenderingRemove)
    {
        GetGraphDeviceGeometry().ReleaseDeviceObjects(device);
        renderer.SetDeviceLifetimeHook(kDeviceHookGraphEntityStates, nullptr);
        return;
    }
    if (device.HasDevice())
        GetGraphDeviceGeometry().CreateDeviceObjects(device);
}
} // namespace

void InstallGraphRendering()
{
    VornexRenderer& renderer = GetVornexRenderer();
    renderer.SetDeviceLifetimeHook(kDeviceHookGraphEntityStates, &GetGraphDeviceGeometry());
    if (renderer.IsRunning())
        RenderTaskStream::BeginDeferredCall(&OnGraphRenderingCommand, kGraphRenderingCreate, 0);
}

void RemoveGraphRendering()
{
    VornexRenderer& renderer = GetVornexRenderer();
    if (!renderer.IsRunning())
    {
        // A stopped renderer released its sets, these objects with them.
        renderer.SetDeviceLifetimeHook(kDeviceHookGraphEntityStates, nullptr);
        return;
    }
    RenderTaskStream::BeginDeferredCall(&OnGraphRenderingCommand, kGraphRenderingRemove, 0);
    renderer.FlushTasks(true);
}
