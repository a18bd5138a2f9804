#pragma once
#include "scene/entities/DebugDrawQueue.h"

// The debug-draw queue the engine installs: every call becomes the
// renderer's debug-drawing task, drawn at once wherever the render thread
// stands when it reaches it. Main thread only; nothing is posted while the
// renderer does not run.
//
//   box        option bytes (0, 0): the wire box (task 47); any other: the
//              solid box (48) with option 0 as its cull selector and option
//              1 as its depth test
//   sphere     the sphere wireframe (49)
//   flag       the flag marker (57), highlighted as its cull selector
//   mesh       the mesh's debug view (58) and its edges (60)
//   lights     point (51), spot (52), tube (53), ambient as a direction (54)
//   object     the context drawn at once (63, outside a gathering window),
//              with `value` as its render flags
class RendererDebugDrawQueue final : public DebugDrawQueue
{
public:
    void DrawDebugBoxEx(const Vector& minCorner, const Vector& maxCorner, const Matrix& world,
                        const Vector& colour, u8 option0, u8 option1) override;
    void DrawDebugSphere(const Matrix& world, const Vector& colour) override;
    void DrawDebugFlag(const Matrix& world, const Vector& colour, bool highlighted) override;
    void DrawDebugMeshTemplate(const MeshTemplateRenderingData* mesh, const Matrix& world,
                               const Matrix& second, const BoundingBox4& bounds, const Vector& colour,
                               u8 flag, i32 shaderPreset, i32 skinningPreset) override;
    void DrawDebugObject(EntityRenderingContext* context, const Matrix& world, const Vector& colour,
                         u32 value) override;
    void DrawDebugMeshWireframe(const MeshTemplateRenderingData* mesh, const Matrix& world,
                                const Vector& colour) override;
    void DrawDebugPointLight(const Matrix& world, const Vector& colour, float inner, float outer) override;
    void DrawDebugSpotLight(const Matrix& world, const Vector& colour, float inner, float outer,
                            float widthDegrees) override;
    void DrawDebugTubeLight(const Matrix& world, const Vector& colour, float inner, float outer,
                            float halfLength) override;
    void DrawDebugAmbientLight(const Matrix& world, const Vector& colour) override;
};

// The engine's queue.
RendererDebugDrawQueue& GetRendererDebugDrawQueue();
