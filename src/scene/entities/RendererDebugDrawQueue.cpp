/*
 * Forwards each debug-draw request straight to the renderer, adapting arguments where the two
 * interfaces differ: corners become a box, bools and flag bytes are converted, and the last two
 * parameters of the mesh calls get null and 0. The methods keep nothing between calls, so their
 * order matters only to the renderer.
 */
#include "scene/entities/RendererDebugDrawQueue.h"

#include "core/math/BoundingBox4.h"
#include "renderer/VornexRenderer.h"
#include "scene/rendering/EntityRenderingContext.h"

void RendererDebugDrawQueue::DrawDebugBoxEx(const Vector& minCorner, const Vector& maxCorner,
                                            const Matrix& world, const Vector& colour, u8 option0, u8 option1)
{
    // The corners are copied whole, w included; EntitySetList::DrawSetMarkers puts its helper
    // scale there.
    BoundingBox4 box;
    box.min = minCorner;
    box.max = maxCorner;
    // Both bytes must be 0 for the plain wire box. DrawSetMarkers passes 0 and 1, so its markers
    // take the other branch.
    if (option0 == 0 && option1 == 0)
        GetVornexRenderer().DrawDebugBox(box, world, colour);
    else
        GetVornexRenderer().DrawDebugBoxEx(box, world, colour, option0, option1);
}

void RendererDebugDrawQueue::DrawDebugSphere(const Matrix& world, const Vector& colour)
{
    // No radius is passed, so size and position have to come from `world`.
    GetVornexRenderer().DrawDebugShape(world, colour);
}

void RendererDebugDrawQueue::DrawDebugFlag(const Matrix& world, const Vector& colour, bool highlighted)
{
    GetVornexRenderer().DrawDebugFlag(world, colour, highlighted ? 1 : 0);
}

void RendererDebugDrawQueue::DrawDebugMeshTemplate(const MeshTemplateRenderingData* mesh, const Matrix& world,
                                                   const Matrix& second, const BoundingBox4& bounds,
                                                   const Vector& colour, u8 flag, i32 shaderPreset,
                                                   i32 skinningPreset)
{
    // Any non-zero `flag` counts as true. The presets wrap in the cast to unsigned, so -1 arrives
    // as 0xFFFFFFFF.
    GetVornexRenderer().DrawDebugMesh(mesh, world, second, bounds, colour, flag != 0,
                                      static_cast<u32>(shaderPreset), static_cast<u32>(skinningPreset),
                                      nullptr, 0);
}

void RendererDebugDrawQueue::DrawDebugObject(EntityRenderingContext* context, const Matrix& world,
                                             const Vector& colour, u32 value)
{
    // The context draws itself at its own placement and colour.
    (void)world;
    (void)colour;
    // A null context is dropped here, before the renderer is asked for.
    if (context != nullptr)
        GetVornexRenderer().GatherRenderingContext(context, value);
}

void RendererDebugDrawQueue::DrawDebugMeshWireframe(const MeshTemplateRenderingData* mesh,
                                                    const Matrix& world, const Vector& colour)
{
    GetVornexRenderer().DrawDebugMeshWireframe(mesh, world, colour, nullptr, 0);
}

void RendererDebugDrawQueue::DrawDebugPointLight(const Matrix& world, const Vector& colour, float inner,
                                                 float outer)
{
    GetVornexRenderer().DrawDebugSpheres(world, colour, inner, outer);
}

void RendererDebugDrawQueue::DrawDebugSpotLight(const Matrix& world, const Vector& colour, float inner,
                                                float outer, float widthDegrees)
{
    // The width is passed on in degrees, without conversion.
    GetVornexRenderer().DrawDebugCone(world, colour, inner, outer, widthDegrees);
}

void RendererDebugDrawQueue::DrawDebugTubeLight(const Matrix& world, const Vector& colour, float inner,
                                                float outer, float halfLength)
{
    GetVornexRenderer().DrawDebugCylinder(world, colour, inner, outer, halfLength);
}

void RendererDebugDrawQueue::DrawDebugAmbientLight(const Matrix& world, const Vector& colour)
{
    GetVornexRenderer().DrawDebugDirection(world, colour);
}

RendererDebugDrawQueue& GetRendererDebugDrawQueue()
{
    // Built on the first call and shared by every later one; the reference stays valid until
    // static objects are destroyed at exit.
    static RendererDebugDrawQueue queue;
    return queue;
}
