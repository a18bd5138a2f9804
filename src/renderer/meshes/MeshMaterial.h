#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

#include <string>

class Resource;
class ResourceShader;
class ResourceTexture;
class RenderingDeviceBase;
class RenderingPipelineStateBase;
class ShaderManager;
class SolidReader;
struct RenderingTexture;
struct VertexDeclarationDesc;

// Material flag bits (the mesh data's material flags).
inline constexpr u32 kMeshMaterialCategoryMask = 0x3; // 0 forward, 1 G-buffer, 2 solid non-deferred
inline constexpr u32 kMeshMaterialCategoryForward = 0;
inline constexpr u32 kMeshMaterialCategoryGBuffer = 1;
inline constexpr u32 kMeshMaterialCategorySolid = 2;
inline constexpr u32 kMeshMaterialDrift = 0x10;
inline constexpr u32 kMeshMaterialRefraction = 0x20;
inline constexpr u32 kMeshMaterialNoShadow = 0x40;
inline constexpr u32 kMeshMaterialNotInScenePasses = 0x100;
inline constexpr u32 kMeshMaterialNoShadowToo = 0x4000;
inline constexpr u32 kMeshMaterialShadowPairSecond = 0x10000; // + 8 to the shadow pair
inline constexpr u32 kMeshMaterialFrameAnimation = 0x20000;   // set by SetupFrameAnimation
inline constexpr u32 kMeshMaterialShadowPairFirst = 0x40000;  // + 2 to the shadow pair
inline constexpr u32 kMeshMaterialSkinned = 0x80000;
// The entity's colour variation tints this material.
inline constexpr u32 kMeshMaterialColorVariation = 0x100000;
// Walk-map and collision-disable queries skip this material's triangles.
inline constexpr u32 kMeshMaterialNoWalkMapCollision = 0x80000000u;

inline constexpr u8 kMeshMaterialNoBone = 255;

// The indices of a material's pipeline states.
enum MeshMaterialState : u32
{
    kMeshStatePlain = 0,
    kMeshStateSkinned = 1,
    kMeshStateRefraction = 2,
    kMeshStateRefractionSkinned = 3,
    kMeshStateShadow = 4,
    kMeshStateShadowSkinned = 5,
    kMeshStateCount = 6,
};

// One texture binding of a material. The material holds one reference on the
// resource; the render-side texture object is kept alive by an add-reference
// job posted when it was taken.
struct MeshMaterialTexture
{
    RenderingTexture* renderTexture = nullptr;
    Resource* texture = nullptr; // a texture resource
    u32 samplerMode = 0;
    u16 stage = 0;
    u8 linearColor = 0;
};

// How one range of a mesh's triangles is drawn: shader family and option
// words, the chosen shader variants, constant blocks, textures, render state,
// outline channel, bone attachment and texture-coordinate animation, and the
// pipeline states built from them.
//
// Threads: loading, shader selection and resource release on the main
// thread; pipeline states and drawing on the render thread.
class MeshMaterial
{
public:
    static constexpr u32 kPixelBlockBytes = 176;
    static constexpr u32 kVertexBlockVectors = 3;
    static constexpr u32 kMaxNameBytes = 259;

    MeshMaterial();
    ~MeshMaterial();
    MeshMaterial(const MeshMaterial& other);
    // Copies every field, the arrays element by element. Resource and state
    // pointers are copied as they are (no references taken): copies are
    // made of materials that hold none yet, or by owners that know.
    MeshMaterial& operator=(const MeshMaterial& other);

    // ---- Main thread ----

    // Reads one material record of data `version` (the mesh data file's
    // material table). Textures are looked up and shaders selected
    // (non-blocking). False, logged with `templateName`, when the record
    // breaks the block's bounds; nothing is read past the reader's end.
    bool LoadBinary(SolidReader& reader, u32 version, const char* templateName);
    // Releases the five shader resources and clears them.
    void ReleaseShaders();
    // ReleaseShaders, then every texture resource.
    void ReleaseResources();
    void AddResourceFlags(u32 flags);
    // Releases the shaders held so far and loads the variants of the
    // shader name and options (quality-stripped), blocking when `loadNow`.
    void SelectShaders(bool loadNow);
    void ReselectShaders() { SelectShaders(true); }
    void SetupFrameAnimation();
    // The shader name and option text the writer stores, rebuilt from the
    // loaded vertex and pixel shader resources; logs the mismatch error.
    void RebuildShaderNameAndOptions(std::string& name, std::string& options) const;

    // ---- Render thread ----

    // Makes the six states (those of a missing shader stay null) on the
    // renderer's device for the mesh's vertex layout, dropping any made
    // before.
    void CreatePipelineStates(const VertexDeclarationDesc& declaration, bool meshHasBones);
    // The same on `device`, with the shadow pairs of `shaders`.
    void _CreatePipelineStates(RenderingDeviceBase& device, const ShaderManager& shaders,
                               const VertexDeclarationDesc& declaration, bool meshHasBones);
    // Drops the six states and each texture's render-side object.
    void ReleasePipelineStates();
    // The texture-coordinate transform at global time `time` for a context
    // of random value `randomValue` (0..1): (scale x, scale y, offset x,
    // offset y) in `transform`. The frame-animation modes that blend (1 and
    // 3) give the previous frame's transform in `previous` and the weight of
    // the current frame in `blend`; every other case gives the same scale
    // with a zero offset and weight 1. Random modes advance the material's
    // generator and random frames.
    void ComputeUVTransform(Vector& transform, Vector& previous, float& blend, float time, float randomValue);

    // ---- Fields, in the data's order ----

    DynarraySafe<MeshMaterialTexture> m_textures;
    u8 m_pixelConstants[kPixelBlockBytes] = {};
    // Vector 1 receives the texture-coordinate transform and vector 2 the
    // material colour at draw time; vector 2 as loaded is the material's
    // own colour.
    Vector m_vertexConstants[kVertexBlockVectors];
    Vector m_mappingScale{1.0f, 1.0f, 1.0f, 1.0f};
    Vector m_mappingOffset{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_mappingDrift{0.0f, 0.0f, 0.0f, 0.0f};
    u8 m_framesAcross = 1;
    u8 m_framesDown = 1;
    float m_frameWidth = 1.0f;
    float m_frameHeight = 1.0f;
    u8 m_randomFrame[2] = {};         // column, row of the current random frame
    u8 m_previousRandomFrame[2] = {}; // and of the previous one
    float m_frameTime = 1.0f;
    float m_frameRate = 1.0f;
    u32 m_animationMode = 0;
    float m_lastFrameChangeTime = 0.0f;
    u32 m_currentRandomFrame = 0;
    // The random frames' multiply-with-carry generator: two 32-bit states
    // (16-bit value, 16-bit carry), stepped with 36969 and 18000. Never
    // both 0; a copy continues the same sequence.
    u32 m_randomState = 362436069u;
    u32 m_randomStateSecond = 521288629u;
    // Target colour of the per-entity colour variation.
    Vector m_randomColor{0.0f, 0.0f, 0.0f, 0.0f};
    NameString m_shaderName;
    NameString m_shaderOptions;
    RenderingPipelineStateBase* m_states[kMeshStateCount] = {};
    float m_depthBias = 0.0f;
    u32 m_depthWriteMode = 0; // 0 automatic (on for blend mode 0), 1 off, 2 on
    u32 m_depthRead = 1;
    u32 m_flags = 0;
    u32 m_refractionThreshold = 2;
    u32 m_firstIndex = 0;
    u32 m_triangleCount = 0;
    u16 m_reserved[2] = {};
    u8 m_outlineIndex = 0;
    u8 m_boneIndex = kMeshMaterialNoBone;
    u8 m_blendMode = 0;
    u8 m_cullMode = 0;
    u32 m_materialValue = 0;
    float m_firstScalar = 2.0f;
    float m_secondScalar = 1.0f;
    // e x log2(e) + 1.1180886, its negation, e, 0.
    float m_exponentTerms[4];
    ResourceShader* m_vertexShader = nullptr;
    ResourceShader* m_pixelShader = nullptr;
    ResourceShader* m_refractionPixelShader = nullptr;
    ResourceShader* m_instancingVertexShader = nullptr;
    ResourceShader* m_skinningVertexShader = nullptr;

    // The material's own colour (vector 2 of the vertex block as loaded).
    const Vector& GetDiffuseColor() const { return m_vertexConstants[2]; }
    u32 GetCategory() const { return m_flags & kMeshMaterialCategoryMask; }
};

// The option words blanked at each shader quality level: rows 0 to 4 for the
// desktop platform, 5 to 9 for platform modes 1 and 2; up to three words a
// row, null after the last.
const char* const* GetMeshShaderStripRow(u32 row);
// Blanks, in `options`, the words of rows q + m .. m + 4 (m = 5 for platform
// modes 1 and 2, else 0): only the first whole-word match of each word, with
// spaces of the same length.
void StripMeshShaderOptions(std::string& options, u32 qualityLevel, u32 platformMode);
