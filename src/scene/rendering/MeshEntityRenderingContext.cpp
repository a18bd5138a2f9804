#include "scene/rendering/MeshEntityRenderingContext.h"

#include "core/log/GameConsole.h"
#include "core/random/RandomLCG.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/passes/FakeShadowBatch.h"
#include "scene/animation/MeshFakeShadowDefinition.h"

#include <cstring>

// Each Post* writes exactly the bytes its sub-command's branch of
// ApplyCommand reads: the record is the only link between the two threads.

namespace
{
constexpr u32 kPaletteMatrixBytes = sizeof(BonePaletteMatrix);
// A category the render passes sort mesh contexts by.
constexpr u32 kMeshContextCategory = 1;
// The context and the count ahead of a bone command's matrices.
constexpr u32 kBoneCommandHeadBytes = kDeferredCallHeaderBytes + RenderTaskWriter::kPointerBytes + 4;
constexpr u32 kMeshSwitchFlags =
    kRenderFlagCastsShadows | kRenderFlagProbeLighting | kMeshContextFlagMeshSwitch;

// Reads a u32 count and then `count` records of `recordBytes` into `out`.
// A count the record cannot hold empties `out` and consumes what is left,
// so the stream stays framed.
template <typename T> void ReadCountedArray(RenderTaskReader& reader, Dynarray<T>& out)
{
    const u32 count = reader.Read<u32>();
    if (count > reader.GetRemaining() / sizeof(T))
    {
        GameConsole::PrintMessage(kLogError, kChannelEngine,
                                  "Mesh context command holds %u records in %u bytes", count,
                                  reader.GetRemaining());
        out.SetSize(0);
        u8 skip = 0;
        while (reader.GetRemaining() > 0)
            reader.Read(&skip, 1);
        return;
    }
    // The render thread's array follows the count: reallocated only when it
    // changes.
    if (static_cast<u32>(out.Size()) != count)
        out.SetSize(static_cast<i32>(count));
    if (count > 0)
        reader.Read(out.begin(), count * static_cast<u32>(sizeof(T)));
}

// The batch's description of a template's fake shadow: the body under the
// entity's origin at the pivot height, the heads where their bones carry
// them. The definition names no batch: every quad goes to the first.
FakeShadowShape ShapeOf(const MeshFakeShadowDefinition& definition)
{
    FakeShadowShape shape;
    shape.body.rectangle = definition.m_bodyMapping;
    shape.body.sizeOffset = definition.m_bodyScaleOffset;
    shape.body.height = definition.m_bodyPivotY;
    shape.body.maxShift = definition.m_bodyMaxShadowOffset;
    const Vector* mappings[2] = {&definition.m_headAMapping, &definition.m_headBMapping};
    const Vector* scaleOffsets[2] = {&definition.m_headAScaleOffset, &definition.m_headBScaleOffset};
    const Vector* positions[2] = {&definition.m_headAPosition, &definition.m_headBPosition};
    const float maxShifts[2] = {definition.m_headAMaxShadowOffset, definition.m_headBMaxShadowOffset};
    const i32 bones[2] = {definition.m_headAPaletteIndex, definition.m_headBPaletteIndex};
    for (int head = 0; head < 2; ++head)
    {
        FakeShadowAttachedQuad& attached = shape.attached[head];
        attached.quad.rectangle = *mappings[head];
        attached.quad.sizeOffset = *scaleOffsets[head];
        attached.quad.maxShift = maxShifts[head];
        attached.bone = bones[head];
        attached.bindPosition = Vector(positions[head]->x, positions[head]->y, positions[head]->z, 1.0f);
    }
    return shape;
}
} // namespace

const u32 MeshEntityRenderingContext::kMaxBoneMatricesPerCommand =
    (RenderThread::kMaxTaskPayloadBytes - kBoneCommandHeadBytes) / kPaletteMatrixBytes;

MeshEntityRenderingContext::MeshEntityRenderingContext(u32 entityId, Entity* entity, u32 creationFlags,
                                                       const MeshTemplateRenderingData* meshData,
                                                       i32 shaderPreset, i32 skinningPreset,
                                                       const Vector& linearColor)
    : EntityRenderingContext(entityId, entity, creationFlags),
      m_randomValue(static_cast<float>(RandomLCG()) / 65536.0f), m_shaderPreset(shaderPreset),
      m_skinningPreset(skinningPreset), m_linearLocalColor(linearColor)
{
    SetCategory(kMeshContextCategory);
    m_colorMultiplier = linearColor;
    if (meshData != nullptr)
        PostMeshData(meshData);
}

RenderTaskWriter MeshEntityRenderingContext::BeginMeshCommand(u32 subCommand, u32 dataBytes)
{
    RenderTaskWriter writer =
        RenderTaskStream::BeginDeferredCall(&MeshEntityRenderingContext::DispatchCommand, subCommand,
                                            RenderTaskWriter::kPointerBytes + dataBytes);
    writer.WritePointer(this);
    return writer;
}

void MeshEntityRenderingContext::PostMeshData(const MeshTemplateRenderingData* meshData)
{
    BeginMeshCommand(kMeshContextCommandSetMeshData, RenderTaskWriter::kPointerBytes).WritePointer(meshData);
}

void MeshEntityRenderingContext::PostShaderPreset(i32 index)
{
    BeginMeshCommand(kMeshContextCommandSetShaderPreset, 4).Write(index);
}

void MeshEntityRenderingContext::PostSkinningPreset(i32 index)
{
    BeginMeshCommand(kMeshContextCommandSetSkinningPreset, 4).Write(index);
}

void MeshEntityRenderingContext::PostOutlineIndex(i32 index)
{
    BeginMeshCommand(kMeshContextCommandSetOutlineIndex, 4).Write(index);
}

void MeshEntityRenderingContext::PostBoneMatrices(const BonePaletteMatrix* matrices, u32 count)
{
    PostBoneMatrixRows(reinterpret_cast<const float*>(matrices), count);
}

void MeshEntityRenderingContext::PostBoneMatrixRows(const float* rows, u32 count)
{
    if (rows == nullptr)
        count = 0;
    if (count > kMaxBoneMatricesPerCommand)
    {
        GameConsole::PrintMessage(
            kLogError, kChannelEngine,
            "Mesh context: a palette of %u bones does not fit a render command (at most "
            "%u); the bones are not sent",
            count, kMaxBoneMatricesPerCommand);
        return;
    }
    RenderTaskWriter writer =
        BeginMeshCommand(kMeshContextCommandSetBoneMatrices, 4 + count * kPaletteMatrixBytes);
    writer.Write(count);
    if (count > 0)
        writer.Write(rows, count * kPaletteMatrixBytes);
}

void MeshEntityRenderingContext::PostLightmapMapping(const Vector& uvMulAdd, u32 lightmapId)
{
    RenderTaskWriter writer =
        BeginMeshCommand(kMeshContextCommandSetLightmapMapping, RenderTaskWriter::kVectorBytes + 4);
    writer.Write(&uvMulAdd, RenderTaskWriter::kVectorBytes);
    writer.Write(lightmapId);
}

void MeshEntityRenderingContext::PostOutlineState(u8 state)
{
    BeginMeshCommand(kMeshContextCommandSetOutlineState, 1).Write(state);
}

void MeshEntityRenderingContext::PostFakeShadow(const MeshFakeShadowDefinition* definition)
{
    BeginMeshCommand(kMeshContextCommandSetFakeShadow, RenderTaskWriter::kPointerBytes)
        .WritePointer(definition);
}

void MeshEntityRenderingContext::PostFakeShadowStrength(float strength)
{
    BeginMeshCommand(kMeshContextCommandSetFakeShadowStrength, 4).Write(strength);
}

void MeshEntityRenderingContext::PostMaterialColors(const Vector* colors, u32 count)
{
    if (colors == nullptr)
        count = 0;
    RenderTaskWriter writer =
        BeginMeshCommand(kMeshContextCommandSetMaterialColors, 4 + count * RenderTaskWriter::kVectorBytes);
    writer.Write(count);
    if (count > 0)
        writer.Write(colors, count * RenderTaskWriter::kVectorBytes);
}

void MeshEntityRenderingContext::DispatchCommand(u32 subCommand, RenderTaskReader& reader)
{
    MeshEntityRenderingContext* context = reader.ReadPointer<MeshEntityRenderingContext>();
    if (context == nullptr)
    {
        GameConsole::PrintMessage(kLogError, kChannelEngine, "Mesh context command %u without a context",
                                  subCommand);
        return;
    }
    context->ApplyCommand(subCommand, reader);
}

void MeshEntityRenderingContext::ApplyCommand(u32 subCommand, RenderTaskReader& reader)
{
    switch (subCommand)
    {
    case kMeshContextCommandSetMeshData:
        // The render thread owns the drawing state of the data (its
        // materials' animation), so the context draws through a mutable
        // pointer.
        SetRenderingData(
            const_cast<MeshTemplateRenderingData*>(reader.ReadPointer<const MeshTemplateRenderingData>()));
        break;
    case kMeshContextCommandSetShaderPreset:
        m_shaderPreset = reader.Read<i32>();
        break;
    case kMeshContextCommandSetSkinningPreset:
        m_skinningPreset = reader.Read<i32>();
        break;
    case kMeshContextCommandSetOutlineIndex:
        m_outlineIndex = reader.Read<i32>();
        break;
    case kMeshContextCommandSetBoneMatrices:
        ReadCountedArray(reader, m_boneMatrices);
        break;
    case kMeshContextCommandSetLightmapMapping:
        reader.Read(&m_lightmapUVMulAdd, RenderTaskWriter::kVectorBytes);
        m_lightmapId = reader.Read<u32>();
        break;
    case kMeshContextCommandSetOutlineState:
        m_outlineState = reader.Read<u8>();
        break;
    case kMeshContextCommandSetFakeShadow:
        m_fakeShadow = reader.ReadPointer<const MeshFakeShadowDefinition>();
        break;
    case kMeshContextCommandSetFakeShadowStrength:
        m_fakeShadowStrength = reader.Read<float>();
        break;
    case kMeshContextCommandSetMaterialColors:
        ReadCountedArray(reader, m_materialColors);
        break;
    default:
        GameConsole::PrintMessage(kLogError, kChannelEngine, "Unknown mesh context command %u", subCommand);
        break;
    }
}

// ---- Drawing (render thread) ------------------------------------------------

void MeshEntityRenderingContext::SetRenderingData(MeshTemplateRenderingData* data)
{
    m_meshData = data;
    m_creationFlags &= ~kMeshSwitchFlags;
    if (data == nullptr)
        return;
    if (data->m_castsShadows != 0)
        m_creationFlags |= kRenderFlagCastsShadows;
    if (data->m_litByLightProbes != 0)
        m_creationFlags |= kRenderFlagProbeLighting;
    if (data->m_contextFlag40 != 0)
        m_creationFlags |= kMeshContextFlagMeshSwitch;
}

void MeshEntityRenderingContext::DrawWithMirror(bool mirrored, u32 flags, const Matrix& inverseLightView)
{
    (void)flags;
    (void)inverseLightView;
    if (MeshTemplateRenderingData* data = m_meshData.Get())
        data->DrawShadow(m_world, IsMirrored() != mirrored, m_shaderPreset, m_skinningPreset, Bones(),
                         BoneCount());
}

u32 MeshEntityRenderingContext::GetDrawMask() const
{
    const MeshTemplateRenderingData* data = m_meshData.Get();
    if (data == nullptr)
        return 0;
    u32 mask = data->GetOutlineMask(m_shaderPreset);
    if (m_outlineIndex >= 0 && m_outlineIndex < 32)
        mask |= 1u << m_outlineIndex;
    return mask;
}

void MeshEntityRenderingContext::Draw(const Matrix& world, void* out, u32 flags, u32 value)
{
    MeshTemplateRenderingData* data = m_meshData.Get();
    if (data == nullptr)
        return;
    Vector colour(1.0f, 1.0f, 1.0f, 1.0f);
    if (out != nullptr)
        std::memcpy(&colour, out, sizeof(colour));
    // The context's visibility value (the clock of texture animation) is
    // always the system clock's: entities have no other.
    constexpr float kTimeIndex = 0.0f;
    data->DrawPreset(world, Vector::Mul4(m_colorMultiplier, colour), IsMirrored(), m_outlineState,
                     m_outlineIndex, m_shaderPreset, m_skinningPreset, Bones(), BoneCount(), value, flags,
                     kTimeIndex, m_randomValue, &m_materialColors, &m_localBounds);
}

bool MeshEntityRenderingContext::DrawInCurrentPass(u32 flags)
{
    (void)flags;
    MeshTemplateRenderingData* data = m_meshData.Get();
    return data != nullptr &&
           data->DrawOutlines(m_world, m_shaderPreset, m_skinningPreset, Bones(), BoneCount());
}

void MeshEntityRenderingContext::DrawFakeShadow(const Matrix& world, u32 argument)
{
    (void)argument;
    if (m_fakeShadow == nullptr)
        return;
    GetFakeShadowBatch().AddQuad(world, m_inverseWorld, Bones(), BoneCount(), ShapeOf(*m_fakeShadow),
                                 m_fakeShadowStrength);
}
