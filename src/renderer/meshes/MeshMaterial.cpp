/*
 * Copies a mesh material and manages the resource references it holds. Both ways of copying go
 * through the assignment operator, which shares raw pointers without taking references. Dropping
 * references is therefore an explicit step for the owner: ReleaseResources calls ReleaseShaders,
 * then walks the textures. Released pointers are nulled, so a repeated call finds nothing to
 * release.
 */
#include "renderer/meshes/MeshMaterial.h"

#include "renderer/shaders/ResourceShader.h"
#include "resources/Resource.h"
#include "resources/ResourceManager.h"
#include "resources/texture/ResourceTexture.h"

#include <algorithm>
#include <iterator>

// The terms LoadBinary would compute for an exponent of 64: 64 * 1.4426950 + 1.1180886 =
// 93.450569. Records older than version 45 carry no exponent and keep these.
MeshMaterial::MeshMaterial() : m_exponentTerms{93.450569f, -93.450569f, 64.0f, 0.0f} {}

// Releases nothing, as the resource and state pointers are raw: the owner has to release them
// first.
MeshMaterial::~MeshMaterial() = default;

MeshMaterial::MeshMaterial(const MeshMaterial& other)
{
    *this = other;
}

// The list is kept by hand: a field added to the class but not here would keep its default in a
// copy-constructed material and its old value in an assigned one.
MeshMaterial& MeshMaterial::operator=(const MeshMaterial& other)
{
    // std::copy must not be given a destination that starts inside its source range, as
    // self-assignment would do.
    if (this == &other)
        return *this;
    m_textures.Assign(other.m_textures);
    std::copy(std::begin(other.m_pixelConstants), std::end(other.m_pixelConstants), m_pixelConstants);
    std::copy(std::begin(other.m_vertexConstants), std::end(other.m_vertexConstants), m_vertexConstants);
    m_mappingScale = other.m_mappingScale;
    m_mappingOffset = other.m_mappingOffset;
    m_mappingDrift = other.m_mappingDrift;
    m_framesAcross = other.m_framesAcross;
    m_framesDown = other.m_framesDown;
    m_frameWidth = other.m_frameWidth;
    m_frameHeight = other.m_frameHeight;
    std::copy(std::begin(other.m_randomFrame), std::end(other.m_randomFrame), m_randomFrame);
    std::copy(std::begin(other.m_previousRandomFrame), std::end(other.m_previousRandomFrame),
              m_previousRandomFrame);
    m_frameTime = other.m_frameTime;
    m_frameRate = other.m_frameRate;
    m_animationMode = other.m_animationMode;
    m_lastFrameChangeTime = other.m_lastFrameChangeTime;
    m_currentRandomFrame = other.m_currentRandomFrame;
    m_randomState = other.m_randomState;
    m_randomStateSecond = other.m_randomStateSecond;
    m_randomColor = other.m_randomColor;
    m_shaderName = other.m_shaderName;
    m_shaderOptions = other.m_shaderOptions;
    std::copy(std::begin(other.m_states), std::end(other.m_states), m_states);
    m_depthBias = other.m_depthBias;
    m_depthWriteMode = other.m_depthWriteMode;
    m_depthRead = other.m_depthRead;
    m_flags = other.m_flags;
    m_refractionThreshold = other.m_refractionThreshold;
    m_firstIndex = other.m_firstIndex;
    m_triangleCount = other.m_triangleCount;
    std::copy(std::begin(other.m_reserved), std::end(other.m_reserved), m_reserved);
    m_outlineIndex = other.m_outlineIndex;
    m_boneIndex = other.m_boneIndex;
    m_blendMode = other.m_blendMode;
    m_cullMode = other.m_cullMode;
    m_materialValue = other.m_materialValue;
    m_firstScalar = other.m_firstScalar;
    m_secondScalar = other.m_secondScalar;
    std::copy(std::begin(other.m_exponentTerms), std::end(other.m_exponentTerms), m_exponentTerms);
    // Both materials now name the same shaders under one set of references, so calling
    // ReleaseShaders on each would release them twice.
    m_vertexShader = other.m_vertexShader;
    m_pixelShader = other.m_pixelShader;
    m_refractionPixelShader = other.m_refractionPixelShader;
    m_instancingVertexShader = other.m_instancingVertexShader;
    m_skinningVertexShader = other.m_skinningVertexShader;
    return *this;
}

void MeshMaterial::ReleaseShaders()
{
    // Addresses of the members, so that the loop can null the members themselves and not copies of
    // them.
    ResourceShader** shaders[] = {&m_vertexShader, &m_pixelShader, &m_refractionPixelShader,
                                  &m_instancingVertexShader, &m_skinningVertexShader};
    for (ResourceShader** shader : shaders)
    {
        if (*shader != nullptr)
            (*shader)->Release();
        *shader = nullptr;
    }
}

void MeshMaterial::ReleaseResources()
{
    ReleaseShaders();
    for (MeshMaterialTexture& texture : m_textures)
    {
        if (texture.texture != nullptr)
            texture.texture->Release();
        // The entry stays in the array with its stage and sampler mode; renderTexture is left for
        // ReleasePipelineStates on the render thread.
        texture.texture = nullptr;
    }
}

// Reaches just the resources held at the time of the call; shaders selected afterwards do not get
// the flags from it.
void MeshMaterial::AddResourceFlags(u32 flags)
{
    ResourceManager& manager = ResourceManager::Get();
    Resource* shaders[] = {m_vertexShader, m_pixelShader, m_refractionPixelShader, m_instancingVertexShader,
                           m_skinningVertexShader};
    for (Resource* shader : shaders)
    {
        if (shader != nullptr)
            manager.AddResourceFlags(shader, flags);
    }
    for (const MeshMaterialTexture& texture : m_textures)
    {
        if (texture.texture != nullptr)
            manager.AddResourceFlags(texture.texture, flags);
    }
}
