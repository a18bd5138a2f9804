// Meshes and particle systems drawn for debug and editor views (render tasks
// 58 to 62): the producers on the main thread and the handlers on the render
// thread, which draw through the mesh data's own draw operations.
//
// Tasks 59 and 61 carry a bone array behind their fixed fields: the bone
// count (u32), then 16 bytes of which the first ones pad the array to a
// 16-byte address, the array (48 bytes per bone) and what is left of the
// 16 bytes. The handler reads the count and skips exactly what it gives, so
// the block stays framed whatever the count; the producer always sends the
// mesh's own bone count of matrices, padding a shorter array with identity
// matrices and cutting a longer one.
#include "core/log/GameConsole.h"
#include "core/math/BoundingBox4.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/VornexRenderer.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr u32 kMeshTaskMatrixBytes = 64;
constexpr u32 kMeshTaskVectorBytes = 16;
constexpr u32 kMeshTaskBoxBytes = 32;
constexpr u32 kMeshTaskPointerBytes = RenderTaskWriter::kPointerBytes;
// Task 58: mesh, world, second matrix, box, colour, preset, skinning preset,
// mirrored byte.
constexpr u32 kDebugMeshBytes =
    kMeshTaskPointerBytes + 2 * kMeshTaskMatrixBytes + kMeshTaskBoxBytes + kMeshTaskVectorBytes + 4 + 4 + 1;
static_assert(kDebugMeshBytes == 193);
// Task 60: mesh, world, colour.
constexpr u32 kDebugWireframeBytes = kMeshTaskPointerBytes + kMeshTaskMatrixBytes + kMeshTaskVectorBytes;
static_assert(kDebugWireframeBytes == 88);
constexpr u32 kDebugParticlesBytes =
    kMeshTaskPointerBytes + kMeshTaskMatrixBytes + kMeshTaskBoxBytes + kMeshTaskVectorBytes;
static_assert(kDebugParticlesBytes == 120);
// Behind the fixed fields of 59 and 61.
constexpr u32 kBoneCountBytes = 4;
constexpr u32 kBoneAlignment = 16;
constexpr u32 kBoneBytes = sizeof(BonePaletteMatrix);

// The draw every debug mesh view makes: outline state on with no override,
// every material, no pass flags, time index and random value 0.
constexpr u8 kDebugMeshOutlineState = 1;
constexpr i32 kDebugMeshOutlineOverride = -1;
constexpr u32 kDebugMeshPassFlags = 0;
constexpr float kDebugMeshTimeIndex = 0.0f;
constexpr float kDebugMeshRandomValue = 0.0f;

u32 PaddingTo16(const u8* address)
{
    return static_cast<u32>((kBoneAlignment - (reinterpret_cast<uintptr_t>(address) & (kBoneAlignment - 1))) &
                            (kBoneAlignment - 1));
}

u64 BoneTaskBytes(u32 fixedBytes, u32 boneCount)
{
    return static_cast<u64>(fixedBytes) + kBoneCountBytes + kBoneAlignment +
           static_cast<u64>(boneCount) * kBoneBytes;
}

// Writes the bone block at `cursor`: the count, the padding to a 16-byte
// address, `meshBones` matrices from `bones` (identity past `boneCount`),
// and the rest of the 16 reserved bytes.
void WriteBoneBlock(u8* cursor, const BonePaletteMatrix* bones, u32 boneCount, u32 meshBones)
{
    std::memcpy(cursor, &meshBones, kBoneCountBytes);
    cursor += kBoneCountBytes;
    const u32 padding = PaddingTo16(cursor);
    std::memset(cursor, 0, padding);
    cursor += padding;
    const u32 copied = std::min(boneCount, meshBones);
    std::memcpy(cursor, bones, static_cast<size_t>(copied) * kBoneBytes);
    BonePaletteMatrix identity;
    identity.rows[0] = Vector(1.0f, 0.0f, 0.0f, 0.0f);
    identity.rows[1] = Vector(0.0f, 1.0f, 0.0f, 0.0f);
    identity.rows[2] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
    for (u32 i = copied; i < meshBones; ++i)
        std::memcpy(cursor + static_cast<size_t>(i) * kBoneBytes, &identity, kBoneBytes);
    cursor += static_cast<size_t>(meshBones) * kBoneBytes;
    std::memset(cursor, 0, kBoneAlignment - padding);
}

// Reads the bone block behind the fixed fields: the array is read in place
// (16-byte aligned inside the block). A count the block cannot hold gives
// no bones, and the reader is left overrun.
const BonePaletteMatrix* ReadBoneBlock(RenderTaskReader& payload, u32& boneCount)
{
    boneCount = payload.Read<u32>();
    const u32 padding = PaddingTo16(payload.GetCursor());
    payload.Skip(padding);
    const auto* bones = reinterpret_cast<const BonePaletteMatrix*>(payload.GetCursor());
    const u64 arrayBytes = static_cast<u64>(boneCount) * kBoneBytes;
    if (arrayBytes > payload.GetRemaining() || !payload.Skip(static_cast<u32>(arrayBytes)) ||
        !payload.Skip(kBoneAlignment - padding))
    {
        payload.Skip(payload.GetRemaining() + 1);
        boneCount = 0;
        return nullptr;
    }
    return boneCount != 0 ? bones : nullptr;
}

// The fixed fields of task 58 (and the head of 59).
struct DebugMeshFields
{
    MeshTemplateRenderingData* mesh = nullptr;
    Matrix world;
    Vector colour;
    u32 presetIndex = 0;
    u32 skinningPresetIndex = 0;
    bool mirrored = false;
};

DebugMeshFields ReadDebugMeshFields(RenderTaskReader& payload)
{
    DebugMeshFields fields;
    fields.mesh = payload.ReadPointer<MeshTemplateRenderingData>();
    fields.world = payload.Read<Matrix>();
    payload.Read<Matrix>(); // the second matrix travels unused
    payload.Skip(kMeshTaskBoxBytes);
    fields.colour = payload.Read<Vector>();
    fields.presetIndex = payload.Read<u32>();
    fields.skinningPresetIndex = payload.Read<u32>();
    fields.mirrored = payload.Read<u8>() != 0;
    return fields;
}

void DrawDebugMeshView(VornexRenderer& renderer, const DebugMeshFields& fields,
                       const BonePaletteMatrix* bones, u32 boneCount)
{
    renderer.EnableFog(false);
    if (fields.mesh == nullptr)
        return;
    fields.mesh->DrawPreset(fields.world, fields.colour, fields.mirrored, kDebugMeshOutlineState,
                            kDebugMeshOutlineOverride, static_cast<i32>(fields.presetIndex),
                            static_cast<i32>(fields.skinningPresetIndex), bones, boneCount, kMeshDrawAll,
                            kDebugMeshPassFlags, kDebugMeshTimeIndex, kDebugMeshRandomValue, nullptr);
}

struct DebugWireframeFields
{
    MeshTemplateRenderingData* mesh = nullptr;
    Matrix world;
    Vector colour;
};

DebugWireframeFields ReadDebugWireframeFields(RenderTaskReader& payload)
{
    DebugWireframeFields fields;
    fields.mesh = payload.ReadPointer<MeshTemplateRenderingData>();
    fields.world = payload.Read<Matrix>();
    fields.colour = payload.Read<Vector>();
    return fields;
}

void DrawDebugWireframeView(const DebugWireframeFields& fields, const BonePaletteMatrix* bones, u32 boneCount)
{
    if (fields.mesh != nullptr)
        fields.mesh->DrawEdges(fields.world, fields.colour, bones, boneCount);
}

// The task a mesh view goes out as: the plain one without bones (or for a
// mesh without any), the one with the bone block otherwise. Null when the
// task with bones cannot fit a fresh block (logged).
u8* BeginMeshTask(u32 plainId, u32 bonesId, u32 fixedBytes, const MeshTemplateRenderingData& mesh,
                  const BonePaletteMatrix* bones, bool& withBones)
{
    withBones = bones != nullptr && mesh.m_boneCount != 0;
    if (!withBones)
        return RenderTaskStream::BeginTask(plainId, fixedBytes);
    const u64 bytes = BoneTaskBytes(fixedBytes, mesh.m_boneCount);
    if (bytes > RenderThread::kMaxTaskPayloadBytes)
    {
        GameConsole::PrintErrorMessage(kChannelRenderer,
                                       "Render task %u with %u bones of %llu bytes does not fit a %u-byte "
                                       "block: not drawn",
                                       bonesId, mesh.m_boneCount, static_cast<unsigned long long>(bytes),
                                       RenderThread::kBlockBytes);
        return nullptr;
    }
    return RenderTaskStream::BeginTask(bonesId, static_cast<u32>(bytes));
}
} // namespace

bool VornexRenderer::DrawDebugMesh(const MeshTemplateRenderingData* mesh, const Matrix& world,
                                   const Matrix& second, const BoundingBox4& box, const Vector& colour,
                                   bool mirrored, u32 presetIndex, u32 skinningPresetIndex,
                                   const BonePaletteMatrix* bones, u32 boneCount)
{
    if (!m_running || mesh == nullptr)
        return false;
    bool withBones = false;
    u8* cursor = BeginMeshTask(kRenderTaskDebugMesh, kRenderTaskDebugMeshBones, kDebugMeshBytes, *mesh, bones,
                               withBones);
    if (cursor == nullptr)
        return false;
    RenderTaskWriter writer(cursor);
    writer.WritePointer(mesh);
    writer.Write(&world, kMeshTaskMatrixBytes);
    writer.Write(&second, kMeshTaskMatrixBytes);
    writer.Write(&box.min, kMeshTaskVectorBytes);
    writer.Write(&box.max, kMeshTaskVectorBytes);
    writer.Write(&colour, kMeshTaskVectorBytes);
    writer.Write(presetIndex);
    writer.Write(skinningPresetIndex);
    writer.Write(static_cast<u8>(mirrored ? 1 : 0));
    if (withBones)
        WriteBoneBlock(cursor + kDebugMeshBytes, bones, boneCount, mesh->m_boneCount);
    return true;
}

bool VornexRenderer::DrawDebugMeshWireframe(const MeshTemplateRenderingData* mesh, const Matrix& world,
                                            const Vector& colour, const BonePaletteMatrix* bones,
                                            u32 boneCount)
{
    if (!m_running || mesh == nullptr)
        return false;
    bool withBones = false;
    u8* cursor = BeginMeshTask(kRenderTaskDebugMeshWireframe, kRenderTaskDebugMeshWireframeBones,
                               kDebugWireframeBytes, *mesh, bones, withBones);
    if (cursor == nullptr)
        return false;
    RenderTaskWriter writer(cursor);
    writer.WritePointer(mesh);
    writer.Write(&world, kMeshTaskMatrixBytes);
    writer.Write(&colour, kMeshTaskVectorBytes);
    if (withBones)
        WriteBoneBlock(cursor + kDebugWireframeBytes, bones, boneCount, mesh->m_boneCount);
    return true;
}

void VornexRenderer::DrawDebugParticles(void* particleContext, const Matrix& world, const BoundingBox4& box,
                                        const Vector& colour)
{
    if (!m_running)
        return;
    RenderTaskWriter writer(RenderTaskStream::BeginTask(kRenderTaskDebugParticles, kDebugParticlesBytes));
    writer.WritePointer(particleContext);
    writer.Write(&world, kMeshTaskMatrixBytes);
    writer.Write(&box.min, kMeshTaskVectorBytes);
    writer.Write(&box.max, kMeshTaskVectorBytes);
    writer.Write(&colour, kMeshTaskVectorBytes);
}

void VornexRenderer::DebugMeshTask(void* owner, RenderTaskReader& payload)
{
    DrawDebugMeshView(*static_cast<VornexRenderer*>(owner), ReadDebugMeshFields(payload), nullptr, 0);
}

void VornexRenderer::DebugMeshBonesTask(void* owner, RenderTaskReader& payload)
{
    const DebugMeshFields fields = ReadDebugMeshFields(payload);
    u32 boneCount = 0;
    const BonePaletteMatrix* bones = ReadBoneBlock(payload, boneCount);
    if (!payload.IsOverrun())
        DrawDebugMeshView(*static_cast<VornexRenderer*>(owner), fields, bones, boneCount);
}

void VornexRenderer::DebugMeshWireframeTask(void* owner, RenderTaskReader& payload)
{
    (void)owner;
    DrawDebugWireframeView(ReadDebugWireframeFields(payload), nullptr, 0);
}

void VornexRenderer::DebugMeshWireframeBonesTask(void* owner, RenderTaskReader& payload)
{
    (void)owner;
    const DebugWireframeFields fields = ReadDebugWireframeFields(payload);
    u32 boneCount = 0;
    const BonePaletteMatrix* bones = ReadBoneBlock(payload, boneCount);
    if (!payload.IsOverrun())
        DrawDebugWireframeView(fields, bones, boneCount);
}

void VornexRenderer::DebugParticlesTask(void* owner, RenderTaskReader& payload)
{
    auto* self = static_cast<VornexRenderer*>(owner);
    void* context = payload.ReadPointer<void>();
    const Matrix world = payload.Read<Matrix>();
    payload.Skip(kMeshTaskBoxBytes + kMeshTaskVectorBytes); // box and colour travel unused
    self->EnableFog(false);
    if (self->m_debugParticlesHook != nullptr && context != nullptr)
        self->m_debugParticlesHook(context, world);
}
