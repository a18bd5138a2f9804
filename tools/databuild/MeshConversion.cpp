/*
 * Turns a mesh source lying beside a template source into the mesh data block that the template
 * carries. AttachMesh finds and reads the source, then WriteMeshSourceBlock has
 * BuildMeshSourceBuffers lay out the vertex bytes and FillMeshData fill the rendering data, and
 * passes both to the block writer. The writer asks for shader and texture names through an object
 * keyed by material address, so the rendering data must be complete before its materials are
 * registered and must not change until the block is written.
 */
#include "MeshConversion.h"

#include "rendercore/device/D3DNumbers.h"
#include "renderer/meshes/MeshDataBlockWriter.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/templates/MeshTemplate.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace databuild
{
namespace
{
constexpr const char* kTemplateExtension = ".template";

// The buffer descriptions a device reports for managed, write-only buffers.
constexpr u32 kFormatVertexData = 100;
constexpr u32 kResourceTypeVertexBuffer = 6;
constexpr u32 kResourceTypeIndexBuffer = 7;
constexpr u32 kUsageWriteOnly = 0x8;
constexpr u32 kPoolManaged = 1;
constexpr u32 kInstanceMatrixBytes = 64;
// The instance rows take texture coordinate sets 5, 6 and 7, so a vertex layout must stay below
// set 5.
constexpr u8 kFirstInstanceTexCoord = 5;
constexpr u8 kInstanceRows = 3;

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void AppendBytes(std::vector<u8>& out, const void* bytes, size_t size)
{
    const u8* first = static_cast<const u8*>(bytes);
    out.insert(out.end(), first, first + size);
}

// The texts the writer asks for, from the source materials the rendering
// data's materials were copied from.
class SourceMaterialTexts final : public MeshMaterialTexts
{
public:
    // Keeps both addresses and copies nothing: the material and its source must outlive this
    // object and stay where they are.
    void Add(const MeshMaterial& material, const MeshSourceMaterial& source)
    {
        m_sources[&material] = &source;
    }

    void GetShaderTexts(const MeshMaterial& material, std::string& name, std::string& options) const override
    {
        const MeshSourceMaterial* source = Find(material);
        name = source != nullptr ? source->shaderName : std::string();
        options = source != nullptr ? source->options : std::string();
    }
    std::string GetTextureName(const MeshMaterial& material, u32 textureIndex) const override
    {
        // A material that was never added, or an index past the source's texture list, gives an
        // empty name.
        const MeshSourceMaterial* source = Find(material);
        return source != nullptr && textureIndex < source->textureNames.size()
                   ? source->textureNames[textureIndex]
                   : std::string();
    }

private:
    const MeshSourceMaterial* Find(const MeshMaterial& material) const
    {
        auto found = m_sources.find(&material);
        return found != m_sources.end() ? found->second : nullptr;
    }
    std::map<const MeshMaterial*, const MeshSourceMaterial*> m_sources;
};

// The record points into `indices`, which must live unchanged until the block is written. Three
// indices give a size of 6 bytes; an empty list gives a null pointer and size 0.
MeshBufferRecord IndexRecord(const std::vector<u16>& indices)
{
    MeshBufferRecord record;
    record.format = d3d::kFormatIndex16;
    record.type = kResourceTypeIndexBuffer;
    record.usage = kUsageWriteOnly;
    record.pool = kPoolManaged;
    record.data = indices.empty() ? nullptr : reinterpret_cast<const u8*>(indices.data());
    record.size = static_cast<u32>(indices.size() * sizeof(u16));
    return record;
}
} // namespace

// Makes one interleaved vertex stream in the order of source.layout. Position, Normal, TexCoord
// gives offsets 0, 12 and 24 and a stride of 32; adding Skin puts the indices at 32 and the
// weights at 36, for a stride of 40.
void BuildMeshSourceBuffers(const MeshSource& source, MeshSourceBuffers& buffers)
{
    buffers.declaration.Init();
    u32 element = 0;
    u16 offset = 0;
    // Each call places its element at the running offset and then moves the offset on, so the
    // order of the calls is the byte order within a vertex.
    auto add = [&](u8 type, u8 usage, u16 size)
    {
        buffers.declaration.elements[element++] = VertexElement::Make(0, offset, type, usage);
        offset = static_cast<u16>(offset + size);
    };
    for (MeshSourceElement kind : source.layout)
    {
        switch (kind)
        {
        case MeshSourceElement::Position:
            add(d3d::kDeclFloat3, d3d::kUsagePosition, 12);
            break;
        case MeshSourceElement::Normal:
            add(d3d::kDeclFloat3, d3d::kUsageNormal, 12);
            break;
        case MeshSourceElement::TexCoord:
            add(d3d::kDeclFloat2, d3d::kUsageTexCoord, 8);
            break;
        case MeshSourceElement::Skin:
            // The weights directly after the indices: the layout the
            // collision copy keeps with the positions.
            add(d3d::kDeclUByte4, d3d::kUsageBlendIndices, 4);
            // The normalised type hands a weight byte of 255 to the shader as 1.0, while the bone
            // indices above keep their whole values.
            add(d3d::kDeclUByte4N, d3d::kUsageBlendWeight, 4);
            break;
        }
    }
    buffers.declaration.stride0 = offset;

    // Copied only once stream 0 and its stride are complete. `element` still counts on from there,
    // so the instance rows follow the vertex elements instead of replacing them.
    buffers.instancingDeclaration = buffers.declaration;
    for (u8 row = 0; row < kInstanceRows; ++row)
    {
        buffers.instancingDeclaration.elements[element++] =
            VertexElement::Make(1, static_cast<u16>(row * 16), d3d::kDeclFloat4, d3d::kUsageTexCoord,
                                static_cast<u8>(kFirstInstanceTexCoord + row));
    }
    // The three rows cover bytes 0 to 47 of an instance; the stride of 64 steps over the remaining
    // 16 to the next matrix.
    buffers.instancingDeclaration.stride1 = kInstanceMatrixBytes;

    buffers.vertices.clear();
    buffers.vertices.reserve(source.vertices.size() * offset);
    for (const MeshSourceVertex& vertex : source.vertices)
    {
        // Must write the same kinds in the same order and sizes as the declaration above. A kind
        // added to one switch alone would shift every later field of the vertex.
        for (MeshSourceElement kind : source.layout)
        {
            switch (kind)
            {
            case MeshSourceElement::Position:
                AppendBytes(buffers.vertices, vertex.position, sizeof(vertex.position));
                break;
            case MeshSourceElement::Normal:
                AppendBytes(buffers.vertices, vertex.normal, sizeof(vertex.normal));
                break;
            case MeshSourceElement::TexCoord:
                AppendBytes(buffers.vertices, vertex.uv, sizeof(vertex.uv));
                break;
            case MeshSourceElement::Skin:
                AppendBytes(buffers.vertices, vertex.bones, sizeof(vertex.bones));
                AppendBytes(buffers.vertices, vertex.weights, sizeof(vertex.weights));
                break;
            }
        }
    }
    // Indices are taken over unchanged, which holds because the vertices were written in source
    // order.
    buffers.triangles = source.triangles;
    buffers.lines = source.edges;
}

// Returns false when an array cannot grow, leaving `data` partly filled, so the caller must drop
// it. Presets and materials are added in source order, one for one, which WriteMeshSourceBlock
// relies on to pair them by index.
bool FillMeshData(const MeshSource& source, const MeshSourceBuffers& buffers, MeshTemplateRenderingData& data)
{
    data.m_vertexDeclarationDesc = buffers.declaration;
    data.m_instancingDeclarationDesc = buffers.instancingDeclaration;
    data.m_vertexCount = static_cast<u32>(source.vertices.size());
    data.m_triangleIndexCount = static_cast<u32>(buffers.triangles.size());
    // Two indices make one line, so 24 edge indices count as 12 lines; the triangle count above is
    // of indices, not triangles.
    data.m_lineCount = static_cast<u32>(buffers.lines.size() / 2);
    data.m_boneCount = source.boneCount;
    bool categories[3] = {};
    for (const MeshSourcePreset& sourcePreset : source.presets)
    {
        MeshShaderPreset preset;
        preset.m_name.Set(sourcePreset.name.c_str());
        for (const MeshSourceMaterial& sourceMaterial : sourcePreset.materials)
        {
            // `part` must already be a valid index into source.parts. Materials naming the same
            // part share its index range.
            const MeshSourcePart& part = source.parts[static_cast<size_t>(sourceMaterial.part)];
            MeshMaterial material = sourceMaterial.material;
            material.m_firstIndex = part.firstIndex;
            material.m_triangleCount = part.triangleCount;
            material.m_shaderName.Set(sourceMaterial.shaderName.c_str());
            material.m_shaderOptions.Set(sourceMaterial.options.c_str());
            // The bit number is the outline index itself: index 2 sets the value 4, and bit 0
            // stays clear because index 0 is skipped.
            if (material.m_outlineIndex >= 1 &&
                material.m_outlineIndex <= MeshTemplateRenderingData::kOutlineChannels)
                preset.m_outlineMask |= 1u << material.m_outlineIndex;
            const u32 category = material.GetCategory();
            if (category < 3)
                categories[category] = true;
            if (preset.m_materials.Add(material) < 0)
                return false;
        }
        if (data.m_shaderPresets.Add(preset) < 0)
            return false;
    }
    for (const MeshSourceSkinning& sourceSkinning : source.skinningPresets)
    {
        MeshSkinningPreset skinning;
        skinning.m_name.Set(sourceSkinning.name.c_str());
        if (!skinning.m_switches.Append(sourceSkinning.switches.data(),
                                        static_cast<i32>(sourceSkinning.switches.size())) ||
            data.m_skinningPresets.Add(skinning) < 0)
            return false;
    }
    // The flags gather over the materials of all presets, so one forward material in any preset
    // marks the whole mesh for that pass.
    data.m_drawnInForwardPass = categories[kMeshMaterialCategoryForward] ? 1 : 0;
    data.m_drawnInGBufferPass = categories[kMeshMaterialCategoryGBuffer] ? 1 : 0;
    data.m_drawnInSolidNonDeferredPass = categories[kMeshMaterialCategorySolid] ? 1 : 0;
    data.m_hasOutlines = source.hasOutlines;
    data.m_castsShadows = source.castsShadows;
    data.m_litByLightProbes = source.litByLightProbes;
    data.m_contextFlag40 = source.contextFlag40;
    return true;
}

bool WriteMeshSourceBlock(const MeshSource& source, const std::string& sourceName, Dynarray<u8>& block,
                          std::string& error)
{
    MeshSourceBuffers buffers;
    BuildMeshSourceBuffers(source, buffers);
    auto data = std::make_unique<MeshTemplateRenderingData>();
    if (!FillMeshData(source, buffers, *data))
    {
        error = sourceName + ": out of memory";
        return false;
    }
    // Registered only now, since adding further presets or materials could move the ones whose
    // addresses serve as keys.
    SourceMaterialTexts texts;
    for (size_t p = 0; p < source.presets.size(); ++p)
    {
        for (size_t m = 0; m < source.presets[p].materials.size(); ++m)
            texts.Add(data->m_shaderPresets[static_cast<i32>(p)].m_materials[static_cast<i32>(m)],
                      source.presets[p].materials[m]);
    }
    MeshBufferRecord vertices;
    vertices.format = kFormatVertexData;
    vertices.type = kResourceTypeVertexBuffer;
    vertices.usage = kUsageWriteOnly;
    vertices.pool = kPoolManaged;
    vertices.data = buffers.vertices.data();
    vertices.size = static_cast<u32>(buffers.vertices.size());
    block.Clear();
    if (!WriteMeshDataBlock(block, *data, vertices, IndexRecord(buffers.triangles),
                            IndexRecord(buffers.lines), texts, 0))
    {
        error = sourceName + ": the mesh data block cannot be written (the log says why)";
        return false;
    }
    return true;
}

// Having no mesh source is no error: a path without the template extension, or one with no such
// file beside it, returns true and leaves the template alone.
bool AttachMesh(EntityTemplate& entityTemplate, const std::string& templateSourcePath, std::string& error)
{
    if (!EndsWith(templateSourcePath, kTemplateExtension))
        return true;
    // Swaps the extension: "Crate.template" loses its 9 last characters and "Crate" gets the mesh
    // source extension.
    const std::string meshPath =
        templateSourcePath.substr(0, templateSourcePath.size() - std::string(kTemplateExtension).size()) +
        kMeshSourceExtension;
    // With an error code the check does not throw; a path that cannot be examined counts as having
    // no mesh source.
    std::error_code code;
    if (!std::filesystem::is_regular_file(meshPath, code))
        return true;
    // Looked up before the file is read because the reader needs the template's hierarchy.
    MeshTemplate* mesh = MeshTemplate::Of(&entityTemplate);
    if (mesh == nullptr)
    {
        error = meshPath + ": " + templateSourcePath + " is no mesh template";
        return false;
    }
    std::ifstream file(meshPath, std::ios::binary);
    if (!file.is_open())
    {
        error = "cannot read " + meshPath;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    MeshSource source;
    Dynarray<u8> block;
    // The block is written only after the source was read in full; either step ends the call with
    // its failure.
    if (!ReadMeshSource(text.str(), meshPath, mesh->GetHierarchy(0), source, error) ||
        !WriteMeshSourceBlock(source, meshPath, block, error))
        return false;
    if (!mesh->SetWrittenMeshData(0, block.Data, static_cast<u32>(block.Size())))
    {
        error = meshPath + ": out of memory";
        return false;
    }
    return true;
}
} // namespace databuild
