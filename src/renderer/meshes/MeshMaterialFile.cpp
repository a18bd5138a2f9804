#include "renderer/meshes/MeshBlockFields.h"
#include "renderer/meshes/MeshDataBlockWriter.h"
#include "renderer/meshes/MeshMaterial.h"

#include "rendercore/device/RenderJobs.h"
#include "resources/ResourceManager.h"
#include "resources/texture/ResourceTexture.h"

#include <cstring>
#include <string>

// The material record of the mesh data block. Field gates are data versions:
// a field is read only by the versions that stored it; the writer writes the
// current version's fields.

namespace
{
// Texture resources are asked for with the pool's colour-space flags unless
// the record says the texture holds linear values.
constexpr u32 kColorTextureResourceFlags = 20;

// The frame-animation flag is derived from the frame fields on every read
// (SetupFrameAnimation): the writer leaves it out, so that a record reads and
// writes back to the same bytes.
constexpr u32 kDerivedMaterialFlags = kMeshMaterialFrameAnimation;

// A constant block of `slotBytes`: a u32 length and that many bytes, of
// which the first ones fill the slot; the rest is skipped.
bool ReadConstantBlock(MeshBlockSource& source, void* slot, u32 slotBytes)
{
    u32 length = 0;
    if (!source.Count(length, 1, "constant bytes"))
        return false;
    const u32 kept = length < slotBytes ? length : slotBytes;
    return source.Bytes(slot, kept) && source.Skip(length - kept);
}

bool ReadTexture(MeshBlockSource& source, u32 version, MeshMaterialTexture& texture)
{
    std::string name;
    if (!source.Name(name, "a texture name"))
        return false;
    if (version >= 55)
    {
        if (!source.U16(texture.stage) || !source.Byte(texture.linearColor))
            return false;
    }
    else
    {
        u32 stage = 0;
        if (!source.U32(stage))
            return false;
        texture.stage = static_cast<u16>(stage);
    }
    if (!source.U32(texture.samplerMode))
        return false;
    if (name.empty())
        return true;
    const u32 flags = texture.linearColor == 0 ? kColorTextureResourceFlags : 0;
    texture.texture = ResourceManager::Get().GetResource(kResourceTexture, name.c_str(), 0, true, flags);
    if (texture.texture == nullptr)
        return true;
    texture.texture->Load(false);
    // The render-side texture lives on with a reference of the material's,
    // which the render thread adds (and drops when the material's states go).
    texture.renderTexture = static_cast<ResourceTexture*>(texture.texture)->GetRenderTexture();
    RenderJobs::PostTextureAddRef(texture.renderTexture, true);
    return true;
}
} // namespace

bool MeshMaterial::LoadBinary(SolidReader& reader, u32 version, const char* templateName)
{
    MeshBlockSource source(reader, templateName);
    // M1 to M5: constants, textures and what older versions stored around them.
    if (version >= 57)
    {
        if (!ReadConstantBlock(source, m_pixelConstants, kPixelBlockBytes) ||
            !ReadConstantBlock(source, m_vertexConstants, sizeof(m_vertexConstants)))
            return false;
    }
    else if (version >= 14)
    {
        u32 count = 0;
        if (!source.Count(count, 8, "obsolete pixel constants") || !source.Skip(u64(count) * 8) ||
            !source.Count(count, 16, "obsolete vertex constants") || !source.Skip(u64(count) * 16))
            return false;
    }
    if (version >= 14)
    {
        u32 count = 0;
        if (!source.Count(count, version >= 55 ? 11 : 12, "textures"))
            return false;
        if (m_textures.Grow(static_cast<i32>(count), true) < 0)
            return source.Refuse("no memory for %u textures", count);
        for (MeshMaterialTexture& texture : m_textures)
        {
            if (!ReadTexture(source, version, texture))
                return false;
        }
    }
    u32 skipped = 0;
    if ((version >= 16 && version <= 56) || version <= 13)
    {
        if (!source.U32(skipped))
            return false;
    }
    std::string text;
    if (version <= 14 && !source.Name(text, "an obsolete texture name"))
        return false;
    // M6, M7: the shader.
    if (version >= 5)
    {
        if (!source.Name(text, "a shader name"))
            return false;
        m_shaderName.Set(text.c_str());
        if (!source.Name(text, "shader options"))
            return false;
        m_shaderOptions.Set(text.c_str());
    }
    else
    {
        m_shaderName.Set("MeshSolid");
        m_shaderOptions.Clear();
    }
    // M8 to M14: render state.
    if (version >= 18 && version <= 57 && !source.Skip(8))
        return false;
    if (version >= 56)
    {
        if (!source.Byte(m_blendMode) || !source.Byte(m_cullMode))
            return false;
    }
    else if (version >= 18)
    {
        u32 blendMode = 0;
        if (!source.U32(blendMode))
            return false;
        m_blendMode = static_cast<u8>(blendMode);
    }
    if (version >= 19 && !source.F32(m_depthBias))
        return false;
    if (version >= 37 && !source.U32(m_depthWriteMode))
        return false;
    if (version >= 38 && !source.U32(m_depthRead))
        return false;
    if (version >= 17 && !source.U32(m_flags))
        return false;
    // M15, M16: the index range; older data counted the first index in
    // triangles. The caller checks the range against the index data.
    if (!source.U32(m_firstIndex) || !source.U32(m_triangleCount))
        return false;
    if (version <= 58)
    {
        if (m_firstIndex > 0xFFFFFFFFu / 3)
            return source.Refuse("a material's first triangle %u beyond any index data", m_firstIndex);
        m_firstIndex *= 3;
    }
    // M17 to M24.
    if (version >= 37 && (!source.U16(m_reserved[0]) || !source.U16(m_reserved[1])))
        return false;
    if (version >= 39 && version <= 49 && !source.Skip(version >= 40 ? 4 : 2))
        return false;
    if (version >= 50 && version <= 53 && !source.Skip(4))
        return false;
    if (version >= 41 && (!source.F32(m_firstScalar) || !source.F32(m_secondScalar)))
        return false;
    if (version >= 45)
    {
        float exponent = 0.0f;
        if (!source.F32(exponent))
            return false;
        m_exponentTerms[0] = exponent * 1.4426950f + 1.1180886f;
        m_exponentTerms[1] = -m_exponentTerms[0];
        m_exponentTerms[2] = exponent;
        m_exponentTerms[3] = 0.0f;
    }
    if (version >= 13 && version <= 14 && !source.Skip(16))
        return false;
    // M25 to M32: outline, bone, texture-coordinate animation, colour.
    if (version >= 22 && !source.Byte(m_outlineIndex))
        return false;
    if (version >= 30 && !source.Byte(m_boneIndex))
        return false;
    if (version >= 29 && !source.U32(m_materialValue))
        return false;
    if (version >= 29 && version <= 45 && !source.U32(skipped))
        return false;
    if (version >= 21 &&
        (!source.Vec(m_mappingScale) || !source.Vec(m_mappingOffset) || !source.Vec(m_mappingDrift)))
        return false;
    if (version >= 53)
    {
        if (!source.Byte(m_framesAcross) || !source.Byte(m_framesDown) || !source.F32(m_frameTime))
            return false;
        SetupFrameAnimation();
    }
    if (version >= 60 && !source.Vec(m_randomColor))
        return false;
    SelectShaders(false);
    return true;
}

bool WriteMeshMaterialRecord(MeshBlockSink& sink, const MeshMaterial& material,
                             const MeshMaterialTexts& texts)
{
    // The constant blocks keep their bytes in every mode.
    sink.U32(MeshMaterial::kPixelBlockBytes);
    sink.Bytes(material.m_pixelConstants, MeshMaterial::kPixelBlockBytes);
    sink.U32(sizeof(material.m_vertexConstants));
    sink.Bytes(material.m_vertexConstants, sizeof(material.m_vertexConstants));

    sink.U32(static_cast<u32>(material.m_textures.Size()));
    for (i32 i = 0; i < material.m_textures.Size(); ++i)
    {
        const MeshMaterialTexture& texture = material.m_textures[i];
        const std::string name = texts.GetTextureName(material, static_cast<u32>(i));
        if (name.size() > kMeshMaxNameBytes)
            return false;
        sink.Text(name);
        sink.U16(texture.stage);
        sink.Byte(texture.linearColor);
        sink.U32(texture.samplerMode);
    }
    std::string name;
    std::string options;
    texts.GetShaderTexts(material, name, options);
    if (name.size() > kMeshMaxNameBytes || options.size() > kMeshMaxNameBytes)
        return false;
    sink.Text(name);
    sink.Text(options);

    sink.Byte(material.m_blendMode);
    sink.Byte(material.m_cullMode);
    sink.F32(material.m_depthBias);
    sink.U32(material.m_depthWriteMode);
    sink.U32(material.m_depthRead);
    sink.U32(material.m_flags & ~kDerivedMaterialFlags);
    sink.U32(material.m_firstIndex);
    sink.U32(material.m_triangleCount);
    sink.U16(material.m_reserved[0]);
    sink.U16(material.m_reserved[1]);
    sink.F32(material.m_firstScalar);
    sink.F32(material.m_secondScalar);
    sink.F32(material.m_exponentTerms[2]);
    sink.Byte(material.m_outlineIndex);
    sink.Byte(material.m_boneIndex);
    sink.U32(material.m_materialValue);
    sink.Vec(material.m_mappingScale);
    sink.Vec(material.m_mappingOffset);
    sink.Vec(material.m_mappingDrift);
    sink.Byte(material.m_framesAcross);
    sink.Byte(material.m_framesDown);
    // The frame time and the colour keep their bytes in every mode.
    sink.RawF32(material.m_frameTime);
    sink.RawVec(material.m_randomColor);
    return true;
}
