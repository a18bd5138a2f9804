// Particle drawing: the device objects, filling a system's vertices and its
// draw. (Being built.)

#include "effects/particles/ParticleSystemContext.h"
#include "effects/particles/ParticleVertex.h"

ParticleDrawingObjects& GetParticleDrawingObjects()
{
    static ParticleDrawingObjects s_objects;
    return s_objects;
}

VertexDeclarationDesc ParticleVertexDeclaration()
{
    VertexDeclarationDesc description;
    description.Init();
    return description;
}

void ParticleSystemContext::CreateDeviceObjects(RenderingDeviceBase& device)
{
    (void)device;
}
void ParticleSystemContext::ReleaseDeviceObjects() {}
void ParticleSystemContext::_Render(const Matrix& ownerMatrix, const Vector& colour)
{
    (void)ownerMatrix;
    (void)colour;
}
i32 ParticleSystemContext::_FillVertices(const Matrix& ownerMatrix)
{
    (void)ownerMatrix;
    return -1;
}
