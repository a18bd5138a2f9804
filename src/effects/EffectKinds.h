#pragma once

// Brings the effect template kinds (particle, special effect, beam and
// physical effect), their entities and their embedded records into a
// program: the library sits above the scene, so nothing below can name
// them, and templates and scenes read them by class name. Programs that read
// templates (the engine, the data build) call it once before loading.
void LinkEffectKinds();
