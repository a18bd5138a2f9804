#include "effects/particles/ParticleRendering.h"

void InstallParticleRendering() {}
void RemoveParticleRendering() {}
