#pragma once
#include "core/sync/CriticalSection.h"
#include "platform/Types.h"

#include <string>
#include <vector>

class Resource;
class ResourceShader;
class ResourceTexture;
class ShaderFamily;
class VertexShaderObject;
class PixelShaderObject;
struct RenderingTexture;

// A vertex and a pixel shader resource with their render-side objects. The
// pair holds one reference on each resource; the objects belong to the
// resources and are picked up again by RefreshObjects after loading.
struct ShaderPair
{
    ResourceShader* vertex = nullptr;
    ResourceShader* pixel = nullptr;
    VertexShaderObject* vertexObject = nullptr;
    PixelShaderObject* pixelObject = nullptr;

    // All four pointers null; releases nothing.
    void Clear();
    // Releases each resource present and clears it with its object.
    void Release();
    // The objects of the current resources (null where a resource is missing).
    void RefreshObjects();
    // Asks the manager for the variant, queued on the resource worker.
    bool Load(const char* family, const char* options, i32 resourceFlags);
    // Both objects present.
    bool IsReady() const { return vertexObject != nullptr && pixelObject != nullptr; }
};

// Indices of the built-in shader table that the renderer's own drawing code
// reads (see ShaderManager::GetBuiltInShader).
enum BuiltInShader : u32
{
    kShaderSimple = 0,
    kShaderSimpleTexture = 1,
    kShaderSimpleTextureClampOutput = 2,
    kShaderMeshWireframe = 3,
    kShaderMeshWireframeSkinning = 4,
    kShaderSimpleVertexColor = 5,
    kShaderMeshOutlines = 6,
    kShaderMeshOutlinesSkinning = 7,
    kShaderMobileFakeShadow = 8,
    kShaderMobileLightmapComposition = 9,
    kShaderFont = 10,
    kShaderFontOutlines = 11,
    kShaderUI = 12,
    kShaderUINoTexture = 13,
    kShaderUIBlurAsColor = 14,
    kShaderBlurComposition = 15,
    kShaderBlurCompositionSaturation = 16,
    kShaderVideo = 17,
    kShaderCollisionVis = 18,
    kShaderLightmapView = 19,
    kShaderLightmapViewSkinning = 20,
    kShaderLightmapViewTerrain = 21,
    kShaderLightmapViewTerrainSkinning = 22,
    kShaderDeferredComposition = 23,
    // 24 + 16 x kind + variant bits (kinds below, bits kLightVariant*).
    kShaderLightFirst = 24,
    // 104 + the kShadowMap* bits.
    kShaderMeshShadowMapFirst = 104,
    kBuiltInShaderCount = 120,
};

enum LightShaderKind : u32
{
    kLightShaderPoint = 0,
    kLightShaderSpot = 1,
    kLightShaderTube = 2,
    kLightShaderCubeGeneration = 3,
    kLightShaderFinalComponents = 4,
};

enum LightShaderVariant : u32
{
    kLightVariantMask = 1,
    kLightVariantShadowMap = 2,
    kLightVariantShadowMapFiltering = 4,
    kLightVariantLowSpec = 8,
};

enum ShadowMapShaderVariant : u32
{
    kShadowMapSkinning = 1,
    kShadowMapAlphaTest = 2,
    kShadowMapInstancing = 4,
    kShadowMapDistortion = 8,
};

enum BuiltInTexture : u32
{
    kTextureRefractionNoise = 0,
    kTextureFakeShadow = 1,
    kTextureWhite = 2,
    kTextureGray = 3,
    kTextureAvatar0 = 4,
    kTextureAvatar1 = 5,
    kBuiltInTextureCount = 6,
};

// Bits of the hardware-depth options: the words every shader request gets
// appended once the device can read depth as a texture.
enum HardwareDepthOption : u32
{
    kHardwareDepthOption = 1,     // "HARDWARE_DEPTH"
    kHardwareDepthOptionRawZ = 2, // "HARDWARE_DEPTH_RAWZ"
};

// The one object through which the program asks for shaders: it owns the
// shader definitions, turns a family and an option text into the vertex and
// pixel variant resources of the shader pool, and keeps the renderer's
// built-in shader pairs and textures.
//
// Threading: GetShader and GetVariantOptionNames may run on any thread (the
// resource worker loads materials and shaders); Init, Close and
// ReloadShaders run on the main thread. The families, their variant lists and
// the stamp change only under the manager's lock, which is never held while a
// resource loads.
class ShaderManager
{
public:
    ShaderManager();
    ~ShaderManager();
    ShaderManager(const ShaderManager&) = delete;
    ShaderManager& operator=(const ShaderManager&) = delete;

    // `standalone`: the shipped build, which reads the definitions file.
    // False when the definitions cannot be loaded ("Unable to load shader
    // definition file") and when already running (which closes it first).
    bool Init(bool standalone);
    // Why the last Init could not load the definitions, naming the file in
    // its mount ("Shaders/Shaders.DefBin is corrupt: ..."); empty after an
    // Init that loaded them.
    const std::string& GetDefinitionsFailure() const { return m_definitionsFailure; }
    bool IsInitialised() const { return m_initialised; }
    bool IsStandalone() const { return m_standalone; }
    // Frees the definitions, the built-in shaders and textures and forgets
    // the build mode. Logs "ShaderManager closing..." and "ShaderManager
    // closed".
    void Close();
    // Recompiles changed shaders; nothing in a standalone build.
    void ReloadShaders();

    // The vertex and pixel shader resources of `family`'s variant for the
    // option words in `options` (null: none), each with one reference for
    // the caller. `load` and `loadMode` choose how they load: both set, on
    // the resource worker while the caller waits; `loadMode` alone or
    // neither, at once on the calling thread; `load` alone, queued on the
    // worker. An unknown family is logged on the resources channel
    // ("Cannot load shader %s with options %s"), leaves the slots as they
    // are and answers false.
    bool GetShader(const char* family, const char* options, Resource*& vertex, Resource*& pixel, bool load,
                   bool loadMode, i32 resourceFlags);

    // Decodes a variant file name ("<family>/<32 digits>.<profile>") into its
    // option words, in option order. False without a "/", for an unknown
    // family or bad digits.
    bool GetVariantOptionNames(const char* variantFileName, std::vector<std::string>& words,
                               bool skipHardwareDepth);

    // The folder of the shader sources.
    static const char* GetShaderSourceFolder();
    // Identifies the loaded definitions (0 while none are); compiled shader
    // files record it. Read under the lock.
    u64 GetDefinitionsStamp();

    // Adapts a variant file name ("<family>/<32 digits>.<profile>", rewritten
    // in place) to the device: sets or clears the bits of the family's
    // "HARDWARE_DEPTH" and "HARDWARE_DEPTH_RAWZ" options that affect the
    // name's stage by the current hardware-depth bits. A name without "/" or
    // ".", of an unknown family or with bad digits stays as it is. The
    // resource preload lists pass every shader name through it.
    void ApplyHardwareDepthOptions(char* variantFileName, u32 size);
    // Set by the renderer once the device exists, from its depth-read mode
    // (kHardwareDepthOption* bits). Shaders asked for earlier keep their
    // options.
    static void SetHardwareDepthOptionBits(u32 bits);
    static u32 GetHardwareDepthOptionBits();

    // The index of the family of that name (without regard to case), or -1.
    i32 FindFamily(const char* name);
    // The family at an index of FindFamily, or null. Valid until the
    // definitions are freed (Close, ReloadShaders).
    ShaderFamily* GetFamily(i32 index);
    u32 GetFamilyCount();

    const ShaderPair& GetBuiltInShader(u32 index) const { return m_builtInShaders[index]; }
    // The render-side texture of a built-in texture, or null.
    RenderingTexture* GetBuiltInTexture(u32 index) const { return m_builtInTextures[index].renderTexture; }

    // Reads "Common/Shaders/Shaders.DefBin" into the family table and stamp;
    // false when the file is missing or does not keep the file's rules
    // (ShaderDefinitionsFile.h). Frees the definitions first.
    bool _LoadDefinitions();
    void _FreeDefinitions();

private:
    struct BuiltInTextureRecord
    {
        ResourceTexture* texture = nullptr;
        RenderingTexture* renderTexture = nullptr;
    };

    bool LoadSourceDefinitions();
    void LoadBuiltIns();
    void ReleaseBuiltIns();
    i32 FindFamilyLocked(const char* name) const;
    // The request's option text with the hardware-depth words appended.
    static std::string WithHardwareDepthWords(const char* options);

    CriticalSection m_lock;
    std::vector<ShaderFamily*> m_families;
    u64 m_definitionsStamp = 0;
    std::string m_definitionsFailure;
    ShaderPair m_builtInShaders[kBuiltInShaderCount];
    BuiltInTextureRecord m_builtInTextures[kBuiltInTextureCount];
    bool m_initialised = false;
    bool m_standalone = false;
};

// The program's shader manager.
ShaderManager& GetShaderManager();
