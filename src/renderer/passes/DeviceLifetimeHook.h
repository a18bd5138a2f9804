#pragma once
#include "platform/Types.h"

class RenderingDeviceBase;

// A render-side owner of device objects that live as long as the renderer's
// built-in pipeline-state sets: the particle drawing objects, the
// graph-entity states and the fake-shadow batch. Their subsystems sit above
// the renderer, so they implement this and register it with the renderer
// (VornexRenderer::SetDeviceLifetimeHook); the renderer calls it on the
// render thread, in a fixed order among its own objects (see
// DeviceLifetimeHookSlot), after the device is created and after every
// reset (Create), and before every reset and at close (Release).
//
// Release may come without a Create before it (a hook registered while the
// objects were up, or a release of nothing) and twice in a row: it must
// release only what exists. Create always follows a Release of the same
// hook when the objects were up.
class DeviceLifetimeHook
{
public:
    virtual ~DeviceLifetimeHook() = default;
    virtual void CreateDeviceObjects(RenderingDeviceBase& device) = 0;
    virtual void ReleaseDeviceObjects(RenderingDeviceBase& device) = 0;
    // Once the device is initialised (after its first targets and sets are
    // built) and once when the device objects are released for good (before
    // the sets go): for what lives as long as the device itself rather than
    // from reset to reset. Nothing by default.
    virtual void OnDeviceInitialised() {}
    virtual void OnDeviceReleased() {}
};

// Where each hook runs among the built-in objects. Creation: the meshes,
// then the particle drawing objects, the graph-entity states, the mesh
// stencil-marking table, the fake-shadow batch and last the "Simple" states.
// Release: the meshes and "Simple" states, then the particle drawing
// objects, the graph-entity states, the stencil-marking table and the
// fake-shadow batch.
enum DeviceLifetimeHookSlot : u32
{
    kDeviceHookParticleDrawing = 0,
    kDeviceHookGraphEntityStates = 1,
    kDeviceHookFakeShadowBatch = 2,
    kDeviceHookSlotCount = 3,
};
