#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

struct BoundingBox4;
class EntityRenderingContext;
class MeshTemplateRenderingData;

// The renderer's queue of debug drawing, as entity code reaches it. The
// engine installs RendererDebugDrawQueue, which posts each call to the render
// thread as the renderer's debug-drawing task; tests install recording ones.
// Entity code finds it through GetDebugDrawQueue. Main thread only.
class DebugDrawQueue
{
public:
    virtual ~DebugDrawQueue() = default;

    // A box between the corners `minCorner` and `maxCorner` (local space),
    // placed by `world`, in `colour` (linear r, g, b, a). The option bytes are
    // the renderer's own.
    virtual void DrawDebugBoxEx(const Vector& minCorner, const Vector& maxCorner, const Matrix& world,
                                const Vector& colour, u8 option0, u8 option1) = 0;
    // The unit sphere placed (and scaled) by `world`, in `colour`. A queue
    // that draws no spheres ignores it.
    virtual void DrawDebugSphere(const Matrix& world, const Vector& colour)
    {
        (void)world;
        (void)colour;
    }
    // The editor's flag marker placed (and scaled) by `world`, in `colour`;
    // `highlighted` is the renderer's own switch. A queue that draws no
    // markers ignores it.
    virtual void DrawDebugFlag(const Matrix& world, const Vector& colour, bool highlighted)
    {
        (void)world;
        (void)colour;
        (void)highlighted;
    }
    // A mesh drawn with one of its shader presets (and a skinning preset,
    // -1 for none) at `world`; `second` travels with the task unused;
    // `bounds` is the template's static box. A queue that draws no meshes
    // ignores it.
    virtual void DrawDebugMeshTemplate(const MeshTemplateRenderingData* mesh, const Matrix& world,
                                       const Matrix& second, const BoundingBox4& bounds, const Vector& colour,
                                       u8 flag, i32 shaderPreset, i32 skinningPreset)
    {
        (void)mesh;
        (void)world;
        (void)second;
        (void)bounds;
        (void)colour;
        (void)flag;
        (void)shaderPreset;
        (void)skinningPreset;
    }
    // A template view's rendering context drawn once at `world` in
    // `colour`; `value` is the renderer's own drawing selector. A queue that
    // draws no views ignores it.
    virtual void DrawDebugObject(EntityRenderingContext* context, const Matrix& world, const Vector& colour,
                                 u32 value)
    {
        (void)context;
        (void)world;
        (void)colour;
        (void)value;
    }
    // A mesh's edges at `world` in `colour`.
    virtual void DrawDebugMeshWireframe(const MeshTemplateRenderingData* mesh, const Matrix& world,
                                        const Vector& colour)
    {
        (void)mesh;
        (void)world;
        (void)colour;
    }
    // Light gizmos at `world` in `colour`: the inner and outer reach, the
    // spot's cone half-angle in degrees, the tube's half length. A queue that
    // draws no lights ignores them.
    virtual void DrawDebugPointLight(const Matrix& world, const Vector& colour, float inner, float outer)
    {
        (void)world;
        (void)colour;
        (void)inner;
        (void)outer;
    }
    virtual void DrawDebugSpotLight(const Matrix& world, const Vector& colour, float inner, float outer,
                                    float widthDegrees)
    {
        (void)world;
        (void)colour;
        (void)inner;
        (void)outer;
        (void)widthDegrees;
    }
    virtual void DrawDebugTubeLight(const Matrix& world, const Vector& colour, float inner, float outer,
                                    float halfLength)
    {
        (void)world;
        (void)colour;
        (void)inner;
        (void)outer;
        (void)halfLength;
    }
    virtual void DrawDebugAmbientLight(const Matrix& world, const Vector& colour)
    {
        (void)world;
        (void)colour;
    }
};

// The queue debug drawing goes to; null (nothing is drawn) until the engine
// sets it at start-up, and again after its close.
DebugDrawQueue* GetDebugDrawQueue();
void SetDebugDrawQueue(DebugDrawQueue* queue);

// The project's "Editor helper scale": the size of editor marker boxes. 1
// until the project configuration sets it.
float GetEditorHelperScale();
void SetEditorHelperScale(float scale);
