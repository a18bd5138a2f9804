#pragma once

// Brings effect contexts into the running renderer: every unpaused
// frame-timing task advances the registered contexts (SFXContext::UpdateAll).
// Main thread, while the renderer is not running (start-up and close).
void InstallEffectRendering();
void RemoveEffectRendering();
