#pragma once

// Brings graph entities' shared geometry into the renderer: the vertex
// buffers of GetGraphDeviceGeometry() follow the device through the
// renderer's graph-entity device-lifetime hook. Main thread. Installed
// before the renderer starts, the objects come with the renderer's first
// build of its sets; installed while it runs, they are made at once on the
// render thread when the device is open. Removing releases them (on the
// render thread while the renderer runs, waiting for it) and leaves the slot
// empty; both are harmless twice.
void InstallGraphRendering();
void RemoveGraphRendering();
