// The debug shapes' render tasks (47 to 57): their producers on the main
// thread, the handlers that read their payloads on the render thread, and
// the registration of every debug-drawing task (47 to 62).
#include "core/math/BoundingBox4.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "renderer/VornexRenderer.h"

namespace
{
// Payload sizes of the value types. The handlers read the same fields back as whole Matrix, Vector
// and BoundingBox4 values, so these figures have to match those types' sizes.
constexpr u32 kDebugMatrixBytes = 64;
constexpr u32 kDebugVectorBytes = 16;
constexpr u32 kDebugBoxBytes = 32;

// The cast is valid because RegisterDebugDrawTasks, a member of VornexRenderer, registers its own
// `this` as the owner. Owner and handler are set and cleared together, so these handlers are not
// registered with a null owner.
VornexRenderer& DebugTaskOwner(void* owner)
{
    return *static_cast<VornexRenderer*>(owner);
}

// Writes one task's fields back to back.
class DebugTaskWriter
{
public:
    // Opens the task with its full payload size up front. The fields put afterwards have to add up
    // to `bytes` and follow the order in which the task's handler reads them, since the payload
    // carries no field tags.
    DebugTaskWriter(u32 id, u32 bytes) : m_writer(RenderTaskStream::BeginTask(id, bytes)) {}
    DebugTaskWriter& Put(const Matrix& m)
    {
        m_writer.Write(&m, kDebugMatrixBytes);
        return *this;
    }
    DebugTaskWriter& Put(const Vector& v)
    {
        m_writer.Write(&v, kDebugVectorBytes);
        return *this;
    }
    // Min then max, 32 bytes that the handlers read as one BoundingBox4; the struct must therefore
    // keep max directly behind min.
    DebugTaskWriter& Put(const BoundingBox4& box) { return Put(box.min).Put(box.max); }
    // A u8 passed to Put would convert to float and take four bytes instead of one, so flags must
    // go through PutFlag.
    DebugTaskWriter& Put(float value)
    {
        m_writer.Write(value);
        return *this;
    }
    // Flag bytes travel as 0 or 1.
    DebugTaskWriter& PutFlag(u8 value)
    {
        // A selector of 4 arrives as 1. The draw methods only test these bytes against zero, so
        // the meaning survives.
        m_writer.Write(static_cast<u8>(value != 0 ? 1 : 0));
        return *this;
    }

private:
    // Holds the write position across a chain. Put returns the same object, so a chain on a
    // temporary has written all its fields by the end of the statement.
    RenderTaskWriter m_writer;
};

// As in the handlers below, the fields are read into locals first: C++ leaves the evaluation order
// of function arguments open, so reads placed inside the call could swap fields.
void DebugBoxTask(void* owner, RenderTaskReader& payload)
{
    const BoundingBox4 box = payload.Read<BoundingBox4>();
    const Matrix world = payload.Read<Matrix>();
    const Vector colour = payload.Read<Vector>();
    DebugTaskOwner(owner)._DrawDebugBox(box, world, colour);
}

// The two flags sit at offsets 112 and 113, selector first. Both are u8, so the compiler would not
// notice a swap.
void DebugBoxExTask(void* owner, RenderTaskReader& payload)
{
    const BoundingBox4 box = payload.Read<BoundingBox4>();
    const Matrix world = payload.Read<Matrix>();
    const Vector colour = payload.Read<Vector>();
    const u8 cullSelector = payload.Read<u8>();
    const u8 depthTest = payload.Read<u8>();
    DebugTaskOwner(owner)._DrawDebugBoxEx(box, world, colour, cullSelector, depthTest);
}

// No radius travels: the sphere mesh is drawn with the world matrix as it is, so any scaling has
// to be in that matrix.
void DebugShapeTask(void* owner, RenderTaskReader& payload)
{
    const Matrix world = payload.Read<Matrix>();
    const Vector colour = payload.Read<Vector>();
    DebugTaskOwner(owner)._DrawDebugShape(world, colour);
}

void DebugSpheresTask(void* owner, RenderTaskReader& payload)
{
    const Matrix world = payload.Read<Matrix>();
    const Vector colour = payload.Read<Vector>();
    const float innerRadius = payload.Read<float>();
    const float radius = payload.Read<float>();
    DebugTaskOwner(owner)._DrawDebugSpheres(world, colour, innerRadius, radius);
}

// The angle stays in degrees until _DrawDebugCone converts it. It is measured from the axis to the
// rim: 45 degrees at range 10 gives a rim radius of 10.
void DebugConeTask(void* owner, RenderTaskReader& payload)
{
    const Matrix world = payload.Read<Matrix>();
    const Vector colour = payload.Read<Vector>();
    const float innerRange = payload.Read<float>();
    const float range = payload.Read<float>();
    const float angle = payload.Read<float>();
    DebugTaskOwner(owner)._DrawDebugCone(world, colour, innerRange, range, angle);
}

// The inner tube is shortened as well as narrowed: radius 4, inner radius 2 and half length 10
// give an inner half length of 10 - (4 - 2) * 0.5 = 9.
void DebugCylinderTask(void* owner, RenderTaskReader& payload)
{
    const Matrix world = payload.Read<Matrix>();
    const Vector colour = payload.Read<Vector>();
    const float innerRadius = payload.Read<float>();
    const float radius = payload.Read<float>();
    const float halfLength = payload.Read<float>();
    DebugTaskOwner(owner)._DrawDebugCylinder(world, colour, innerRadius, radius, halfLength);
}

// The marker's proportions are constants of the draw method, so only the world matrix can resize
// it.
void DebugDirectionTask(void* owner, RenderTaskReader& payload)
{
    const Matrix world = payload.Read<Matrix>();
    const Vector colour = payload.Read<Vector>();
    DebugTaskOwner(owner)._DrawDebugDirection(world, colour);
}

// No colour is read, because the axes are drawn in white to let the mesh's vertex colours through.
void DebugAxesTask(void* owner, RenderTaskReader& payload)
{
    const Matrix world = payload.Read<Matrix>();
    const u8 depthTest = payload.Read<u8>();
    DebugTaskOwner(owner)._DrawDebugAxes(world, depthTest);
}

// The selector is compared with the render camera's mirrored flag when the task runs, so the
// culled side depends on the camera installed by then.
void DebugFlagTask(void* owner, RenderTaskReader& payload)
{
    const Matrix world = payload.Read<Matrix>();
    const Vector colour = payload.Read<Vector>();
    const u8 cullSelector = payload.Read<u8>();
    DebugTaskOwner(owner)._DrawDebugFlag(world, colour, cullSelector);
}

struct DebugTaskEntry
{
    u32 id;
    RenderTaskHandler handler;
};

// A new shape task needs a row here as well as a producer; the loop in RegisterDebugDrawTasks sets
// and clears the handlers from this table.
constexpr DebugTaskEntry kDebugShapeTasks[] = {
    {kRenderTaskDebugBox, &DebugBoxTask},
    {kRenderTaskDebugBoxEx, &DebugBoxExTask},
    {kRenderTaskDebugShape, &DebugShapeTask},
    {kRenderTaskDebugSpheres, &DebugSpheresTask},
    {kRenderTaskDebugCone, &DebugConeTask},
    {kRenderTaskDebugCylinder, &DebugCylinderTask},
    {kRenderTaskDebugDirection, &DebugDirectionTask},
    {kRenderTaskDebugAxes, &DebugAxesTask},
    {kRenderTaskDebugFlag, &DebugFlagTask},
};
} // namespace

// Passing false replaces the handlers and the owner with null. The owner is a raw `this`, so the
// tasks have to be unregistered before the renderer is destroyed.
void VornexRenderer::RegisterDebugDrawTasks(bool on)
{
    void* owner = on ? this : nullptr;
    for (const DebugTaskEntry& entry : kDebugShapeTasks)
        RenderTaskTable::Register(entry.id, on ? entry.handler : nullptr, owner);
    RenderTaskTable::Register(kRenderTaskDebugMesh, on ? &VornexRenderer::DebugMeshTask : nullptr, owner);
    // The length of a bone task depends on the count inside its payload, so its handler must
    // consume exactly what was reserved: with two 48-byte bones, 193 + 4 + 16 + 96 = 309 bytes.
    RenderTaskTable::RegisterSelfFramed(kRenderTaskDebugMeshBones,
                                        on ? &VornexRenderer::DebugMeshBonesTask : nullptr, owner);
    RenderTaskTable::Register(kRenderTaskDebugMeshWireframe,
                              on ? &VornexRenderer::DebugMeshWireframeTask : nullptr, owner);
    RenderTaskTable::RegisterSelfFramed(kRenderTaskDebugMeshWireframeBones,
                                        on ? &VornexRenderer::DebugMeshWireframeBonesTask : nullptr, owner);
    RenderTaskTable::Register(kRenderTaskDebugParticles, on ? &VornexRenderer::DebugParticlesTask : nullptr,
                              owner);
}

// Like the other producers here, it queues nothing unless the renderer is running. The arguments
// are copied into the payload, so they need not outlive the call.
void VornexRenderer::DrawDebugBox(const BoundingBox4& box, const Matrix& world, const Vector& colour)
{
    if (m_running)
        DebugTaskWriter(kRenderTaskDebugBox, kDebugBoxBytes + kDebugMatrixBytes + kDebugVectorBytes)
            .Put(box)
            .Put(world)
            .Put(colour);
}

// 114 bytes: the 112 of the plain box and two flag bytes.
void VornexRenderer::DrawDebugBoxEx(const BoundingBox4& box, const Matrix& world, const Vector& colour,
                                    u8 cullSelector, u8 depthTest)
{
    if (m_running)
        DebugTaskWriter(kRenderTaskDebugBoxEx, kDebugBoxBytes + kDebugMatrixBytes + kDebugVectorBytes + 2)
            .Put(box)
            .Put(world)
            .Put(colour)
            .PutFlag(cullSelector)
            .PutFlag(depthTest);
}

void VornexRenderer::DrawDebugShape(const Matrix& world, const Vector& colour)
{
    if (m_running)
        DebugTaskWriter(kRenderTaskDebugShape, kDebugMatrixBytes + kDebugVectorBytes).Put(world).Put(colour);
}

void VornexRenderer::DrawDebugSpheres(const Matrix& world, const Vector& colour, float innerRadius,
                                      float radius)
{
    if (m_running)
        DebugTaskWriter(kRenderTaskDebugSpheres, kDebugMatrixBytes + kDebugVectorBytes + 8)
            .Put(world)
            .Put(colour)
            .Put(innerRadius)
            .Put(radius);
}

// The last 12 bytes are three floats, which must stay in the order inner range, range, angle.
void VornexRenderer::DrawDebugCone(const Matrix& world, const Vector& colour, float innerRange, float range,
                                   float angleDegrees)
{
    if (m_running)
        DebugTaskWriter(kRenderTaskDebugCone, kDebugMatrixBytes + kDebugVectorBytes + 12)
            .Put(world)
            .Put(colour)
            .Put(innerRange)
            .Put(range)
            .Put(angleDegrees);
}

void VornexRenderer::DrawDebugCylinder(const Matrix& world, const Vector& colour, float innerRadius,
                                       float radius, float halfLength)
{
    if (m_running)
        DebugTaskWriter(kRenderTaskDebugCylinder, kDebugMatrixBytes + kDebugVectorBytes + 12)
            .Put(world)
            .Put(colour)
            .Put(innerRadius)
            .Put(radius)
            .Put(halfLength);
}

void VornexRenderer::DrawDebugDirection(const Matrix& world, const Vector& colour)
{
    if (m_running)
        DebugTaskWriter(kRenderTaskDebugDirection, kDebugMatrixBytes + kDebugVectorBytes)
            .Put(world)
            .Put(colour);
}

// 65 bytes, a matrix and one flag; adding a colour would mean changing the size, the chain and
// DebugAxesTask together.
void VornexRenderer::DrawDebugAxes(const Matrix& world, u8 depthTest)
{
    if (m_running)
        DebugTaskWriter(kRenderTaskDebugAxes, kDebugMatrixBytes + 1).Put(world).PutFlag(depthTest);
}

void VornexRenderer::DrawDebugFlag(const Matrix& world, const Vector& colour, u8 cullSelector)
{
    if (m_running)
        DebugTaskWriter(kRenderTaskDebugFlag, kDebugMatrixBytes + kDebugVectorBytes + 1)
            .Put(world)
            .Put(colour)
            .PutFlag(cullSelector);
}
