#include "core/log/GameConsole.h"
#include "rendercore/device/BufferSerializationJobs.h"
#include "rendercore/device/D3DNumbers.h"
#include "renderer/VornexRenderer.h"
#include "renderer/meshes/MeshBlockFields.h"
#include "renderer/meshes/MeshDataBlockWriter.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "resources/Resource.h"

#include <string>

// The mesh data block writer: always the current version. In byte-swapped
// mode the numbers are written big-endian, while the constant blocks, the
// declaration elements, texts and single bytes keep their bytes and the
// vertex data is left out; the other two modes change the index records
// only.

namespace
{
// Index formats in the numbering of the readers that ask for translation.
u32 TranslateIndexFormat(u32 format)
{
    switch (format)
    {
    case 0:
        return 0xFFFFFFFFu;
    case 100:
        return 8;
    case 101:
        return 1;
    case 102:
        return 6;
    default:
        return 0;
    }
}

// The elements up to the first unused one, as they lie in memory: false
// for a declaration that holds more than the reader takes.
bool WriteDeclaration(MeshBlockSink& sink, const VertexDeclarationDesc& declaration)
{
    u32 count = 0;
    while (count < VertexDeclarationDesc::kMaxElements &&
           declaration.elements[count].type != d3d::kDeclUnused)
        ++count;
    if (count > kMeshMaxDeclarationElements)
        return false;
    sink.U32(count);
    for (u32 i = 0; i < count; ++i)
    {
        const VertexElement& element = declaration.elements[i];
        const u8 bytes[8] = {static_cast<u8>(element.stream),
                             static_cast<u8>(element.stream >> 8),
                             static_cast<u8>(element.offset),
                             static_cast<u8>(element.offset >> 8),
                             element.type,
                             element.method,
                             element.usage,
                             element.usageIndex};
        sink.Bytes(bytes, sizeof(bytes));
    }
    return true;
}

void WriteIndexRecord(MeshBlockSink& sink, const MeshBufferRecord& record, u32 modeFlags)
{
    sink.U32((modeFlags & kMeshWriteTranslateIndexFormat) != 0 ? TranslateIndexFormat(record.format)
                                                               : record.format);
    sink.U32(record.type);
    sink.U32(record.usage);
    sink.U32(record.pool);
    sink.U32(record.size);
    if ((modeFlags & kMeshWriteNoIndexData) != 0 || record.size == 0)
        return;
    if (!sink.IsSwapped())
    {
        sink.Bytes(record.data, record.size);
        return;
    }
    for (u32 i = 0; i + 1 < record.size; i += 2)
        sink.U16(static_cast<u16>(record.data[i] | (record.data[i + 1] << 8)));
    if ((record.size & 1) != 0)
        sink.Byte(record.data[record.size - 1]);
}

std::string NameText(const NameString& name)
{
    return std::string(name.c_str());
}

// What a live material's record holds: the shader texts rebuilt from its
// loaded shaders, the texture names from its texture resources.
class LiveMaterialTexts final : public MeshMaterialTexts
{
public:
    void GetShaderTexts(const MeshMaterial& material, std::string& name, std::string& options) const override
    {
        material.RebuildShaderNameAndOptions(name, options);
    }
    std::string GetTextureName(const MeshMaterial& material, u32 textureIndex) const override
    {
        const Resource* texture = material.m_textures[static_cast<i32>(textureIndex)].texture;
        return texture != nullptr && texture->GetName() != nullptr ? texture->GetName() : "";
    }
};

// A buffer's contents read back from the device, and the record to write.
class BufferReadBack
{
public:
    BufferReadBack(VornexRendererBufferSerializationJob& job, bool hasBuffer,
                   const MeshBufferDescription& description)
        : m_job(job), m_hasBuffer(hasBuffer)
    {
        m_record.format = description.format;
        m_record.type = description.type;
        m_record.usage = description.usage;
        m_record.pool = description.pool;
        m_record.vertexFormat = description.vertexFormat;
        // Without the renderer there is no device to read from.
        if (m_hasBuffer && GetVornexRenderer().IsRunning())
            m_job.Post(false);
    }

    const MeshBufferRecord& Receive()
    {
        m_job.Wait();
        m_record.data = m_job.GetCopy();
        m_record.size = m_job.GetCopyLength();
        return m_record;
    }
    bool HasBuffer() const { return m_hasBuffer; }

private:
    VornexRendererBufferSerializationJob& m_job;
    bool m_hasBuffer;
    MeshBufferRecord m_record;
};
} // namespace

bool MeshTemplateRenderingData::SaveBinary(Dynarray<u8>& out, u32 modeFlags)
{
    VornexRendererVertexBufferSerializationJob vertexJob(true, m_vertexBuffer);
    VornexRendererIndexBufferSerializationJob triangleJob(true, m_triangleIndexBuffer);
    VornexRendererIndexBufferSerializationJob lineJob(true, m_lineIndexBuffer);
    BufferReadBack vertices(vertexJob, m_vertexBuffer != nullptr, m_vertexBufferDescription);
    BufferReadBack triangles(triangleJob, m_triangleIndexBuffer != nullptr, m_triangleIndexDescription);
    BufferReadBack lines(lineJob, m_lineIndexBuffer != nullptr, m_lineIndexDescription);
    const MeshBufferRecord& vertexRecord = vertices.Receive();
    const MeshBufferRecord& triangleRecord = triangles.Receive();
    const MeshBufferRecord& lineRecord = lines.Receive();

    const u64 vertexBytes = u64(m_vertexCount) * m_vertexDeclarationDesc.stride0;
    const bool triangleMissing = triangles.HasBuffer() && triangleRecord.data == nullptr;
    const bool lineMissing = lines.HasBuffer() && lineRecord.data == nullptr;
    if (vertexRecord.size != vertexBytes || triangleMissing || lineMissing)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Mesh data cannot be written: its buffers could not be read back "
                                       "(%u of %llu vertex bytes)",
                                       vertexRecord.size, static_cast<unsigned long long>(vertexBytes));
        return false;
    }
    const LiveMaterialTexts texts;
    return WriteMeshDataBlock(out, *this, vertexRecord, triangleRecord, lineRecord, texts, modeFlags);
}

bool WriteMeshDataBlock(Dynarray<u8>& out, const MeshTemplateRenderingData& data,
                        const MeshBufferRecord& vertices, const MeshBufferRecord& triangleIndices,
                        const MeshBufferRecord& lineIndices, const MeshMaterialTexts& texts, u32 modeFlags)
{
    for (const MeshBufferRecord* record : {&vertices, &triangleIndices, &lineIndices})
    {
        if (record->size != 0 && record->data == nullptr)
            return false;
    }
    // The reader refuses edges beyond the line index data (two 16-bit
    // indices a line): a mesh whose line buffer could not be read back would
    // otherwise be written under its line count with no line data.
    if (u64(data.m_lineCount) * 2 * sizeof(u16) > lineIndices.size)
        return false;
    MeshBlockSink sink((modeFlags & kMeshWriteByteSwapped) != 0);
    sink.U32(0);
    sink.Vec(data.m_positionOffset);
    sink.Vec(data.m_positionScale);
    sink.Vec(data.m_secondOffset);
    sink.Vec(data.m_secondScale);
    if (!WriteDeclaration(sink, data.m_vertexDeclarationDesc) ||
        !WriteDeclaration(sink, data.m_instancingDeclarationDesc))
        return false;
    sink.U32(data.m_vertexCount);
    sink.U32(data.m_vertexDeclarationDesc.stride0);

    sink.U32(vertices.format);
    sink.U32(vertices.type);
    sink.U32(vertices.usage);
    sink.U32(vertices.pool);
    sink.U32(vertices.size);
    sink.U32(vertices.vertexFormat);
    if (!sink.IsSwapped())
        sink.Bytes(vertices.data, vertices.size);
    sink.U32(data.m_triangleIndexCount);
    WriteIndexRecord(sink, triangleIndices, modeFlags);
    sink.U32(data.m_lineCount);
    WriteIndexRecord(sink, lineIndices, modeFlags);
    sink.U32(data.m_boneCount);

    sink.U32(static_cast<u32>(data.m_shaderPresets.Size()));
    for (const MeshShaderPreset& preset : data.m_shaderPresets)
    {
        sink.Text(NameText(preset.m_name));
        sink.U32(static_cast<u32>(preset.m_materials.Size()));
        for (const MeshMaterial& material : preset.m_materials)
        {
            if (!WriteMeshMaterialRecord(sink, material, texts))
                return false;
        }
        sink.U32(preset.m_outlineMask);
    }
    for (u8 value : {data.m_drawnInGBufferPass, data.m_drawnInForwardPass, data.m_drawnInSolidNonDeferredPass,
                     data.m_contextFlag40, data.m_reservedSwitch, data.m_hasOutlines, data.m_castsShadows,
                     data.m_litByLightProbes})
        sink.Byte(value);
    sink.U32(static_cast<u32>(data.m_skinningPresets.Size()));
    for (const MeshSkinningPreset& preset : data.m_skinningPresets)
    {
        sink.Text(NameText(preset.m_name));
        sink.U32(static_cast<u32>(preset.m_switches.Size()));
        sink.Bytes(preset.m_switches.Data, static_cast<size_t>(preset.m_switches.Size()));
    }
    const std::vector<u8>& bytes = sink.GetBytes();
    return out.Append(bytes.data(), static_cast<i32>(bytes.size()));
}
