#pragma once

// Brings particle systems into the running renderer: the pool and the
// drawing objects follow the device through the renderer's particle
// device-lifetime hook, the update pass runs on every unpaused frame-timing
// task, and the editor's debug particle task draws through the context.
// Main thread, while the renderer is not running (start-up and close).
void InstallParticleRendering();
void RemoveParticleRendering();
