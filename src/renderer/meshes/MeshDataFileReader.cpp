#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "rendercore/device/BufferCreationJobs.h"
#include "renderer/VornexRenderer.h"
#include "renderer/meshes/MeshBlockFields.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"

#include <cstring>
#include <memory>
#include <new>

// The mesh data block reader. The block has no header or length of its own:
// every field is read under the version gate of the data version that wrote
// it, and every count and length is held to the bytes the reader has left,
// so a damaged block fails the load instead of reading past it.

namespace
{
// Bytes of one instance matrix in the instancing declaration's stream 1.
constexpr u32 kInstanceStride = 64;

// One buffer record: its description and its data (MemAlloc'd), until the
// data is handed to its creation job.
struct BufferRecord
{
    BufferRecord() = default;
    BufferRecord(const BufferRecord&) = delete;
    BufferRecord& operator=(const BufferRecord&) = delete;
    ~BufferRecord() { MemFree(data); }

    u8* Release()
    {
        u8* taken = data;
        data = nullptr;
        return taken;
    }

    MeshBufferDescription description;
    u8* data = nullptr;
};

bool ReadDeclaration(MeshBlockSource& source, VertexDeclarationDesc& declaration)
{
    u32 count = 0;
    if (!source.U32(count))
        return false;
    if (count > kMeshMaxDeclarationElements)
        return source.Refuse("a declaration of %u elements (at most %u)", count, kMeshMaxDeclarationElements);
    for (u32 i = 0; i < count; ++i)
    {
        VertexElement& element = declaration.elements[i];
        if (!source.U16(element.stream) || !source.U16(element.offset) || !source.Byte(element.type) ||
            !source.Byte(element.method) || !source.Byte(element.usage) || !source.Byte(element.usageIndex))
            return false;
    }
    return true;
}

bool ReadBufferRecord(MeshBlockSource& source, bool vertexBuffer, BufferRecord& record)
{
    MeshBufferDescription& description = record.description;
    if (!source.U32(description.format) || !source.U32(description.type) || !source.U32(description.usage) ||
        !source.U32(description.pool) || !source.U32(description.size))
        return false;
    if (vertexBuffer && !source.U32(description.vertexFormat))
        return false;
    if (description.size > source.GetReader().GetRemaining())
        return source.Refuse("%u bytes of buffer data beyond the %u bytes left", description.size,
                             source.GetReader().GetRemaining());
    if (description.size == 0)
        return true;
    record.data = static_cast<u8*>(MemAlloc(description.size));
    if (record.data == nullptr)
        return source.Refuse("no memory for %u bytes of buffer data", description.size);
    return source.Bytes(record.data, description.size);
}

// Buffers of versions 39 to 53 that nothing reads any more.
bool SkipObsoleteBuffers(MeshBlockSource& source, u32 version)
{
    u32 size = 0;
    if (version >= 39 && version <= 49)
        return source.Skip(4 + 16) && source.U32(size) && source.Skip(4) && source.Skip(u64(size) * 2);
    if (version >= 50 && version <= 53)
    {
        return source.Skip(4 + 4 + 16) && source.U32(size) && source.Skip(4) && source.Skip(size) &&
               source.Skip(16) && source.U32(size) && source.Skip(size);
    }
    return true;
}

// Collision data of versions 3 to 32, which the vertex data now gives.
bool SkipObsoleteCollision(MeshBlockSource& source, u32 version)
{
    if (version < 3)
        return true;
    u32 count = 0;
    if (version <= 9)
    {
        if (!source.U32(count) || !source.Skip(u64(count) * 12))
            return false;
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Collision info for %s outdated. Please use mesh editor to refresh it",
                                       source.GetTemplateName());
    }
    else if (version <= 32)
    {
        u32 size = 0;
        if (!source.U32(count) || !source.Skip(4) || !source.U32(size) || !source.Skip(u64(count) * size))
            return false;
    }
    if (version <= 31)
    {
        if (!source.U32(count) || !source.Skip(u64(count) * 6))
            return false;
    }
    return true;
}

// The creation jobs of one block's device objects, posted in the block's
// order when the renderer runs (without its device nothing could make them:
// a bare render thread would retry the vertex buffer in vain).
// Each buffer job owns its data from construction on, so the reader takes
// the index copy and the collision copy from the jobs afterwards.
class DeviceObjectJobs
{
public:
    DeviceObjectJobs(const VertexDeclarationDesc& vertexDeclaration,
                     const VertexDeclarationDesc& instancingDeclaration, BufferRecord& vertices,
                     BufferRecord& triangles, BufferRecord& lines)
        : m_post(GetVornexRenderer().IsRunning())
    {
        m_vertexDeclaration.reset(new (std::nothrow)
                                      VornexRendererNewVertexDeclarationCreationJob(true, vertexDeclaration));
        m_instancingDeclaration.reset(
            new (std::nothrow) VornexRendererNewVertexDeclarationCreationJob(true, instancingDeclaration));
        const MeshBufferDescription& vertex = vertices.description;
        m_vertexBuffer.reset(new (std::nothrow) VornexRendererVertexBufferCreationJob(
            true, vertex.size, vertex.usage, vertex.vertexFormat, vertex.pool, vertices.data, vertex.size,
            true, nullptr, false));
        if (m_vertexBuffer)
            vertices.Release();
        m_triangleIndices.reset(MakeIndexJob(triangles));
        m_lineIndices.reset(MakeIndexJob(lines));
    }

    bool AllMade() const
    {
        return m_vertexDeclaration && m_instancingDeclaration && m_vertexBuffer && m_triangleIndices &&
               m_lineIndices;
    }

    // Hands the jobs to the render thread (only once all were made).
    void Post()
    {
        if (!m_post)
            return;
        for (VornexRendererResourceAccessJob* job :
             {static_cast<VornexRendererResourceAccessJob*>(m_vertexDeclaration.get()),
              static_cast<VornexRendererResourceAccessJob*>(m_instancingDeclaration.get())})
        {
            if (job != nullptr)
                job->Post(false);
        }
        for (VornexRendererResourceCreationJob* job :
             {static_cast<VornexRendererResourceCreationJob*>(m_vertexBuffer.get()),
              static_cast<VornexRendererResourceCreationJob*>(m_triangleIndices.get()),
              static_cast<VornexRendererResourceCreationJob*>(m_lineIndices.get())})
        {
            // A buffer without data has nothing to create.
            if (job != nullptr && job->GetDataLength() != 0)
                job->Post(false);
        }
    }

    // Waits for each job in the posting order and stores its device object.
    void Receive(MeshTemplateRenderingData& data)
    {
        if (!m_post)
            return;
        if (m_vertexDeclaration)
        {
            m_vertexDeclaration->Wait();
            data.m_vertexDeclaration = m_vertexDeclaration->GetDeclaration();
        }
        if (m_instancingDeclaration)
        {
            m_instancingDeclaration->Wait();
            data.m_instancingDeclaration = m_instancingDeclaration->GetDeclaration();
        }
        if (m_vertexBuffer)
        {
            m_vertexBuffer->Wait();
            data.m_vertexBuffer = m_vertexBuffer->GetBuffer();
        }
        if (m_triangleIndices)
        {
            m_triangleIndices->Wait();
            data.m_triangleIndexBuffer = m_triangleIndices->GetBuffer();
        }
        if (m_lineIndices)
        {
            m_lineIndices->Wait();
            data.m_lineIndexBuffer = m_lineIndices->GetBuffer();
        }
    }

    const VornexRendererResourceCreationJob* GetVertexJob() const { return m_vertexBuffer.get(); }
    const VornexRendererResourceCreationJob* GetTriangleJob() const { return m_triangleIndices.get(); }

private:
    static VornexRendererIndexBufferCreationJob* MakeIndexJob(BufferRecord& record)
    {
        const MeshBufferDescription& index = record.description;
        auto* job = new (std::nothrow) VornexRendererIndexBufferCreationJob(
            true, index.size, index.usage, index.format, index.pool, record.data, index.size, true);
        if (job != nullptr)
            record.Release();
        return job;
    }

    bool m_post;
    std::unique_ptr<VornexRendererNewVertexDeclarationCreationJob> m_vertexDeclaration;
    std::unique_ptr<VornexRendererNewVertexDeclarationCreationJob> m_instancingDeclaration;
    std::unique_ptr<VornexRendererVertexBufferCreationJob> m_vertexBuffer;
    std::unique_ptr<VornexRendererIndexBufferCreationJob> m_triangleIndices;
    std::unique_ptr<VornexRendererIndexBufferCreationJob> m_lineIndices;
};

// Appends a default element (Add doubles the capacity); null when memory
// runs out.
template <typename T> T* AppendSlot(DynarraySafe<T>& array)
{
    const i32 index = array.Add(T());
    return index >= 0 ? &array[index] : nullptr;
}
} // namespace

bool MeshTemplateRenderingData::LoadBinary(SolidReader& reader, u32 version, const char* templateName)
{
    MeshBlockSource source(reader, templateName);
    // Rows 1 to 6: the decode pairs.
    if (version >= 36 && !source.Skip(4))
        return false;
    if (version >= 25 && (!source.Vec(m_positionOffset) || !source.Vec(m_positionScale)))
        return false;
    if (version >= 26 && version <= 42 && !source.Skip(64))
        return false;
    if (version >= 44 && (!source.Vec(m_secondOffset) || !source.Vec(m_secondScale)))
        return false;

    // Rows 7 to 15: declarations and buffers.
    u32 stride = 0;
    if (!ReadDeclaration(source, m_vertexDeclarationDesc) ||
        (version >= 23 && !ReadDeclaration(source, m_instancingDeclarationDesc)) ||
        !source.U32(m_vertexCount) || !source.U32(stride))
        return false;
    m_vertexDeclarationDesc.stride0 = stride;
    m_instancingDeclarationDesc.stride0 = stride;
    m_instancingDeclarationDesc.stride1 = kInstanceStride;
    BufferRecord vertices;
    BufferRecord triangles;
    BufferRecord lines;
    if (!ReadBufferRecord(source, true, vertices))
        return false;
    if (vertices.description.size != u64(m_vertexCount) * stride)
        return source.Refuse("%u bytes of vertex data for %u vertices of %u bytes", vertices.description.size,
                             m_vertexCount, stride);
    if (!source.U32(m_triangleIndexCount) || !ReadBufferRecord(source, false, triangles) ||
        !source.U32(m_lineCount) || !ReadBufferRecord(source, false, lines))
        return false;
    // The edges draw two 16-bit indices a line from the line index data.
    if (u64(m_lineCount) * 2 * sizeof(u16) > lines.description.size)
        return source.Refuse("%u lines beyond the %u bytes of line indices", m_lineCount,
                             lines.description.size);
    m_vertexBufferDescription = vertices.description;
    m_triangleIndexDescription = triangles.description;
    m_lineIndexDescription = lines.description;

    DeviceObjectJobs jobs(m_vertexDeclarationDesc, m_instancingDeclarationDesc, vertices, triangles, lines);
    if (!jobs.AllMade())
        return source.Refuse("no memory for the creation of its device objects");
    jobs.Post();

    // Rows 16 to 19, read while the render thread creates the objects.
    const bool bonesRead = SkipObsoleteBuffers(source, version) && (version != 6 || source.Skip(4)) &&
                           (version < 6 || source.U32(m_boneCount));
    // Once posted, the jobs' objects belong to this object, also when the
    // rest of the block fails (the caller then retires it with them).
    jobs.Receive(*this);
    if (!bonesRead)
        return false;
    if (m_boneCount > kMaxSkinningBones)
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine,
            "Mesh data of %s has %u bones, more than the %u the shaders skin: it draws unskinned",
            source.GetTemplateName(), m_boneCount, kMaxSkinningBones);
        m_boneCount = 0;
    }

    // The system copy of the triangle indices, for ray tests.
    if (const VornexRendererResourceCreationJob* job = jobs.GetTriangleJob(); job->GetDataLength() >= 2)
    {
        const u32 count = job->GetDataLength() / 2;
        m_collisionIndices = new (std::nothrow) u16[count];
        if (m_collisionIndices == nullptr)
            return source.Refuse("no memory for %u triangle indices", count);
        std::memcpy(m_collisionIndices, job->GetData(), size_t(count) * 2);
        m_collisionIndexCount = count;
    }

    // Rows 20 and 21: what older versions stored and nothing reads now.
    if (version <= 10)
    {
        u32 count = 0;
        if (!source.Count(count, 8, "obsolete materials"))
            return false;
        for (u32 i = 0; i < count; ++i)
        {
            // Records of these versions hold no textures: only the shaders
            // chosen for it go back.
            MeshMaterial material;
            const bool read = material.LoadBinary(reader, version, source.GetTemplateName());
            material.ReleaseResources();
            if (!read)
                return false;
        }
    }
    if (!SkipObsoleteCollision(source, version))
        return false;
    if (version >= 10 && jobs.GetVertexJob()->GetData() != nullptr)
        _BuildCollisionVertices(m_vertexDeclarationDesc, jobs.GetVertexJob()->GetData(), m_vertexCount);

    // Row 22: the shader presets.
    if (version >= 11)
    {
        u32 presetCount = 0;
        if (!source.Count(presetCount, 4, "shader presets"))
            return false;
        for (u32 p = 0; p < presetCount; ++p)
        {
            MeshShaderPreset* preset = AppendSlot(m_shaderPresets);
            if (preset == nullptr)
                return source.Refuse("no memory for shader preset %u", p);
            u32 materialCount = 0;
            if ((version >= 12 && !source.Name(preset->m_name)) ||
                !source.Count(materialCount, 8, "materials"))
                return false;
            for (u32 m = 0; m < materialCount; ++m)
            {
                MeshMaterial* material = AppendSlot(preset->m_materials);
                if (material == nullptr)
                    return source.Refuse("no memory for material %u of shader preset %u", m, p);
                if (!material->LoadBinary(reader, version, source.GetTemplateName()))
                    return false;
                const u64 end = u64(material->m_firstIndex) + u64(material->m_triangleCount) * 3;
                if (end > m_collisionIndexCount)
                    return source.Refuse("material %u of shader preset %u draws indices %u to %llu of %u", m,
                                         p, material->m_firstIndex, static_cast<unsigned long long>(end),
                                         m_collisionIndexCount);
                if (version < 34 && material->m_outlineIndex >= 1 && material->m_outlineIndex <= 4)
                    preset->m_outlineMask |= 1u << material->m_outlineIndex;
            }
            if (version >= 34 && !source.U32(preset->m_outlineMask))
                return false;
        }
    }

    // Rows 23 to 31: the switches, with the defaults of the versions that
    // did not store them.
    m_drawnInGBufferPass = 1;
    m_castsShadows = 1;
    const struct
    {
        u32 firstVersion;
        u8* value;
    } switches[] = {
        {20, &m_drawnInGBufferPass}, {20, &m_drawnInForwardPass}, {27, &m_drawnInSolidNonDeferredPass},
        {49, &m_contextFlag40},      {31, &m_reservedSwitch},     {22, &m_hasOutlines},
        {24, &m_castsShadows},       {48, &m_litByLightProbes}};
    for (const auto& entry : switches)
    {
        if (version >= entry.firstVersion && !source.Byte(*entry.value))
            return false;
    }
    if (version >= 28 && version <= 34 && !source.Skip(1))
        return false;

    // Row 32: the skinning presets.
    if (version >= 61)
    {
        u32 presetCount = 0;
        if (!source.Count(presetCount, 8, "skinning presets"))
            return false;
        for (u32 p = 0; p < presetCount; ++p)
        {
            MeshSkinningPreset* preset = AppendSlot(m_skinningPresets);
            if (preset == nullptr)
                return source.Refuse("no memory for skinning preset %u", p);
            u32 count = 0;
            if (!source.Name(preset->m_name) || !source.Count(count, 1, "skinning switches"))
                return false;
            if (!preset->m_switches.SetSize(static_cast<i32>(count)))
                return source.Refuse("no memory for %u skinning switches", count);
            if (!source.Bytes(preset->m_switches.Data, count))
                return false;
        }
    }
    OnDataLoaded();
    return true;
}
