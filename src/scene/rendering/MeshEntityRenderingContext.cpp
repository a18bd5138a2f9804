#include "scene/rendering/MeshEntityRenderingContext.h"

#include "core/log/GameConsole.h"

// Each Post* writes exactly the bytes its sub-command's branch of
// ApplyCommand reads: the record is the only link between the two threads.

namespace
{
constexpr u32 kPaletteMatrixBytes = sizeof(BonePaletteMatrix);
// A category the render passes sort mesh contexts by.
constexpr u32 kMeshContextCategory = 1;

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
} // namespace

MeshEntityRenderingContext::MeshEntityRenderingContext(u32 entityId, Entity* entity, u32 creationFlags,
                                                       const MeshTemplateRenderingData* meshData,
                                                       u8 shaderPreset, i32 skinningPreset,
                                                       const Vector& linearColor)
    : EntityRenderingContext(entityId, entity, creationFlags), m_meshData(meshData),
      m_shaderPreset(shaderPreset), m_skinningPreset(skinningPreset), m_linearLocalColor(linearColor)
{
    SetCategory(kMeshContextCategory);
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

void MeshEntityRenderingContext::PostShaderPreset(u8 index)
{
    BeginMeshCommand(kMeshContextCommandSetShaderPreset, 1).Write(index);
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

void MeshEntityRenderingContext::PostOutlineState(i32 state)
{
    BeginMeshCommand(kMeshContextCommandSetOutlineState, 4).Write(state);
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
        m_meshData = reader.ReadPointer<const MeshTemplateRenderingData>();
        break;
    case kMeshContextCommandSetShaderPreset:
        m_shaderPreset = reader.Read<u8>();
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
        m_outlineState = reader.Read<i32>();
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
