/*
 * Turns a family name and an option text into a vertex and a pixel shader resource, and keeps the
 * shaders and textures that are loaded at start. A standalone Init fills the family table from the
 * definitions file before it loads the built-ins, because these go through GetShader and need the
 * table. GetShader takes two file names from the family and gets both resources from the
 * ResourceManager. m_lock guards the family table and its stamp, while the hardware depth bits are
 * a separate atomic that changes both requested options and preloaded names. Close frees the table
 * and the built-ins, after which Init can run again.
 */
#include "renderer/ShaderManager.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "filesystem/stream/FileStreams.h"
#include "reflection/config/ProjectConfig.h"
#include "renderer/VornexRenderer.h"
#include "renderer/shaders/ResourceShader.h"
#include "renderer/shaders/ShaderDefinitionsFile.h"
#include "renderer/shaders/ShaderFamily.h"
#include "renderer/shaders/ShaderNames.h"
#include "resources/ResourceManager.h"
#include "resources/pools/ResourceTypedPools.h"
#include "resources/preload/ResourcePreload.h"
#include "resources/texture/ResourceTexture.h"

#include <atomic>
#include <cstring>
#include <memory>

namespace
{
// Bit n switches on kHardwareDepthOptionWords[n]. Being atomic and outside the manager, the value
// is read without m_lock.
std::atomic<u32> g_hardwareDepthOptionBits{0};

// Indexed by bit number, so the order has to follow the option bits: a value of 2 selects only the
// second word.
const char* const kHardwareDepthOptionWords[2] = {"HARDWARE_DEPTH", "HARDWARE_DEPTH_RAWZ"};

// A definitions file larger than this is not one.
constexpr u32 kMaxDefinitionsFileBytes = 64u << 20;
// The definitions file in the "common" mount, as start failures name it.
constexpr const char* kDefinitionsPathInMount = "Shaders/Shaders.DefBin";

// A built-in texture; its position in the table is also its slot in m_builtInTextures.
struct BuiltInTextureEntry
{
    const char* file;
    u32 resourceFlags;
    // When true, the slot stays null in a project without fake shadows.
    bool needsFakeShadows;
};

const BuiltInTextureEntry kBuiltInTextureEntries[kBuiltInTextureCount] = {
    {"System/RefractionNoise.dds", 84, false}, {"iPhone/System/Shadow_Dynamic_$lxy.dds", 20, true},
    {"System/White_4x4$cxy.dds", 0, false},    {"System/Gray_4x4$cxy.dds", 0, false},
    {"System/SteamAvatar0.dds", 0, false},     {"System/SteamAvatar1.dds", 0, false},
};

// One entry of the built-in table: family and option text (null: none).
struct BuiltInShaderEntry
{
    const char* family = nullptr;
    std::string options;
    // Lets LoadBuiltIns pass null rather than an empty text for an entry without options.
    bool hasOptions = false;
};

// Puts a blank only between words: "" plus "MASK" gives "MASK", and adding "LOWSPEC" gives "MASK
// LOWSPEC".
void AppendShaderWord(std::string& text, const char* word)
{
    if (!text.empty())
        text += ' ';
    text += word;
}

// The 120 entries by index; entries that no condition loads stay empty.
const std::vector<BuiltInShaderEntry>& BuiltInShaderEntries()
{
    // The table is built on the first call and kept, so references to its entries and their texts
    // stay valid for later callers.
    static const std::vector<BuiltInShaderEntry> s_entries = []
    {
        std::vector<BuiltInShaderEntry> entries(kBuiltInShaderCount);
        // Null and empty option texts both count as no options. The null case needs its own branch
        // because a std::string must not be assigned a null pointer.
        const auto set = [&](u32 index, const char* family, const char* options)
        {
            entries[index].family = family;
            entries[index].hasOptions = options != nullptr && options[0] != 0;
            entries[index].options = options != nullptr ? options : "";
        };
        set(kShaderSimple, "SimpleShader", nullptr);
        set(kShaderSimpleTexture, "SimpleShader", "TEXTURE");
        set(kShaderSimpleTextureClampOutput, "SimpleShader", "TEXTURE CLAMP_OUTPUT");
        set(kShaderMeshWireframe, "MeshWireframe", nullptr);
        set(kShaderMeshWireframeSkinning, "MeshWireframe", "SKINNING");
        set(kShaderSimpleVertexColor, "SimpleShader", "VERTEX_COLOR");
        set(kShaderMeshOutlines, "MeshOutlines", nullptr);
        set(kShaderMeshOutlinesSkinning, "MeshOutlines", "SKINNING");
        set(kShaderMobileFakeShadow, "MobileFakeShadow", nullptr);
        set(kShaderMobileLightmapComposition, "MobileLightmapComposition", nullptr);
        set(kShaderFont, "Font", nullptr);
        set(kShaderFontOutlines, "Font", "OUTLINES");
        set(kShaderUI, "UI", nullptr);
        set(kShaderUINoTexture, "UI", "NO_TEXTURE");
        set(kShaderUIBlurAsColor, "UI", "BLUR_AS_COLOR");
        set(kShaderBlurComposition, "BlurComposition", nullptr);
        set(kShaderBlurCompositionSaturation, "BlurComposition", "SATURATION");
        set(kShaderVideo, "Video", nullptr);
        set(kShaderCollisionVis, "CollisionVis", nullptr);
        set(kShaderLightmapView, "LightmapView", nullptr);
        set(kShaderLightmapViewSkinning, "LightmapView", "SKINNING");
        set(kShaderLightmapViewTerrain, "LightmapView", "TERRAIN_LIGHTMAP");
        set(kShaderLightmapViewTerrainSkinning, "LightmapView", "TERRAIN_LIGHTMAP SKINNING");
        set(kShaderDeferredComposition, "DeferredComposition", nullptr);

        static const char* const kLightKindWords[3] = {"POINT", "SPOT", "TUBE"};
        static const char* const kLightVariantWords[4] = {"MASK", "SHADOWMAP", "SHADOWMAP_FILTERING",
                                                          "LOWSPEC"};
        // Each kind owns 16 consecutive slots, one per combination of the four variant bits. Kind
        // 1 with bits 9 (1 + 8) lands at kShaderLightFirst + 25 with the text "SPOT MASK LOWSPEC".
        for (u32 kind = 0; kind < 5; ++kind)
        {
            for (u32 bits = 0; bits < 16; ++bits)
            {
                // Kinds 3 and 4 have no kind word, as their family already tells them apart; with
                // bits 0 their text is empty and the entry has no options.
                std::string text = kind < 3 ? kLightKindWords[kind] : "";
                for (u32 bit = 0; bit < 4; ++bit)
                {
                    if ((bits & (1u << bit)) != 0)
                        AppendShaderWord(text, kLightVariantWords[bit]);
                }
                const char* family = kind < 3    ? "Light"
                                     : kind == 3 ? "LightCubeGeneration"
                                                 : "LightFinalComponents";
                set(kShaderLightFirst + 16 * kind + bits, family, text.c_str());
            }
        }
        static const char* const kShadowMapWords[4] = {"SKINNING", "ALPHA_TEST", "INSTANCING", "DISTORTION"};
        // Bits 5 (1 + 4) give "SKINNING INSTANCING " at kShaderMeshShadowMapFirst + 5.
        for (u32 bits = 0; bits < 16; ++bits)
        {
            // Each word is followed by one blank, the last one too.
            std::string text;
            for (u32 bit = 0; bit < 4; ++bit)
            {
                if ((bits & (1u << bit)) != 0)
                    text += std::string(kShadowMapWords[bit]) + " ";
            }
            set(kShaderMeshShadowMapFirst + bits, "MeshShadowMap", text.c_str());
        }
        return entries;
    }();
    return s_entries;
}

// The order in which the built-in entries load, with their conditions.
std::vector<u32> BuiltInShaderLoadOrder(bool standalone, bool fakeShadows)
{
    // The values are slots in the entry table, and an index listed here must have a family set
    // there. A standalone start without fake shadows loads 58 entries: these 18, 10 lights, 2 cube
    // generation, 12 final components and 16 shadow map variants. The two conditions below add 4
    // and 2 more.
    std::vector<u32> order = {0, 1, 2, 5, 3, 4, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 23};
    if (!standalone)
        order.insert(order.end(), {19, 20, 21, 22});
    if (fakeShadows)
        order.insert(order.end(), {9, 8});
    const auto light = [](u32 kind, u32 bits) { return kShaderLightFirst + 16 * kind + bits; };
    // Each round adds five lights: point and spot with and without the mask, and tube without it.
    // The other light combinations have table entries but are not loaded at start.
    for (u32 lowSpec : {0u, u32(kLightVariantLowSpec)})
    {
        for (u32 kind : {u32(kLightShaderPoint), u32(kLightShaderSpot)})
        {
            order.push_back(light(kind, lowSpec));
            order.push_back(light(kind, lowSpec | kLightVariantMask));
        }
        order.push_back(light(kLightShaderTube, lowSpec));
    }
    order.push_back(light(kLightShaderCubeGeneration, 0));
    order.push_back(light(kLightShaderCubeGeneration, kLightVariantMask));
    for (u32 lowSpec : {0u, u32(kLightVariantLowSpec)})
    {
        // Bit 2 (value 4, SHADOWMAP_FILTERING) appears only together with bit 1 (value 2,
        // SHADOWMAP), which is why 4 and 5 are left out.
        for (u32 bits : {0u, 1u, 2u, 3u, 6u, 7u})
            order.push_back(light(kLightShaderFinalComponents, bits | lowSpec));
    }
    for (u32 bits = 0; bits < 16; ++bits)
        order.push_back(kShaderMeshShadowMapFirst + bits);
    return order;
}

Resource* CreateShaderResource(const char* name, u32 parameter)
{
    (void)parameter;
    return new ResourceShader(name);
}

// Plain function for the preload hook, which takes no object. It goes through GetShaderManager, so
// it must not run while the manager's constructor is still executing.
void AdjustPreloadedShaderName(char* name, u32 size)
{
    GetShaderManager().ApplyHardwareDepthOptions(name, size);
}

// Loads a resource the way GetShader's two flags ask.
void LoadShaderResource(Resource* resource, bool load, bool loadMode)
{
    if (resource == nullptr)
        return;
    // Of the four flag combinations, load without loadMode goes through LoadResourceNow, load with
    // loadMode calls Load(true), and both cases without load call Load(false).
    if (!loadMode && load)
        ResourceManager::Get().LoadResourceNow(resource);
    else
        resource->Load(loadMode && load);
}
} // namespace

// Forgets the pointers without releasing anything, so the references must already have been given
// up or handed on.
void ShaderPair::Clear()
{
    vertex = nullptr;
    pixel = nullptr;
    vertexObject = nullptr;
    pixelObject = nullptr;
}

// Drops the pair's references and then clears the cached objects too, since these belong to the
// released resources. A second call finds only nulls and does nothing.
void ShaderPair::Release()
{
    if (vertex != nullptr)
        vertex->Release();
    if (pixel != nullptr)
        pixel->Release();
    Clear();
}

// Copies the current device objects out of the resources. Nothing updates these copies by itself,
// so call this again after a load or reload has changed the objects.
void ShaderPair::RefreshObjects()
{
    vertexObject = vertex != nullptr ? vertex->GetVertexShaderObject() : nullptr;
    pixelObject = pixel != nullptr ? pixel->GetPixelShaderObject() : nullptr;
}

// Does not release what the pair held: a successful call overwrites the pointers, so Release a
// filled pair first. If the variant is not found, GetShader leaves both pointers alone and the
// pair stays as it was. The cached objects are not touched either way; RefreshObjects does that.
bool ShaderPair::Load(const char* family, const char* options, i32 resourceFlags)
{
    // GetShader takes references to Resource pointers, to which a ResourceShader pointer cannot
    // bind, hence the locals and the casts back.
    Resource* vertexResource = vertex;
    Resource* pixelResource = pixel;
    const bool found = GetShaderManager().GetShader(family, options, vertexResource, pixelResource, true,
                                                    false, resourceFlags);
    vertex = static_cast<ResourceShader*>(vertexResource);
    pixel = static_cast<ResourceShader*>(pixelResource);
    return found;
}

ShaderManager::ShaderManager()
{
    // The pool makes shader resources by name, and preloaded shader names
    // follow the device's depth options, from the start.
    ResourceShaderPool::SetCreator(&CreateShaderResource);
    SetShaderNameAdjuster(&AdjustPreloadedShaderName);
}

ShaderManager::~ShaderManager()
{
    // The families are moved out first, so the member table is already empty while they are
    // deleted. References on built-ins are not dropped here but in Close.
    std::vector<ShaderFamily*> families;
    families.swap(m_families);
    DeleteShaderFamilies(families);
}

// Starts the manager in the given mode: definitions first, then the built-ins that depend on them.
// A failed start goes through Close, so it leaves no families and no built-ins behind. Missing
// built-in shaders do not fail the start, as LoadBuiltIns reports nothing back.
bool ShaderManager::Init(bool standalone)
{
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "ShaderManager::Init");
    // Calling Init on a running manager closes it and returns false; it takes another Init to
    // start it again.
    if (m_initialised)
    {
        Close();
        return false;
    }
    m_standalone = standalone;
    m_definitionsFailure.clear();
    const bool loaded = standalone ? _LoadDefinitions() : LoadSourceDefinitions();
    if (!loaded)
    {
        // _LoadDefinitions has stored a precise reason by now; this general one fills in for a
        // loader that gave none. Close leaves the text alone, so it can still be read after the
        // failed start.
        if (m_definitionsFailure.empty())
            m_definitionsFailure = std::string(kDefinitionsPathInMount) + " cannot be built from its sources";
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to load shader definition file");
        Close();
        return false;
    }
    LoadBuiltIns();
    m_initialised = true;
    return true;
}

void ShaderManager::Close()
{
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "ShaderManager closing...");
    {
        // One lock spans both steps, so no other thread can look up a family between the freeing
        // of the table and the release of the built-ins.
        ScopedLock lock(&m_lock);
        _FreeDefinitions();
        ReleaseBuiltIns();
    }
    m_initialised = false;
    // The build mode is the running manager's: a closed one answers as never
    // started, whatever mode the next Init chooses.
    m_standalone = false;
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "ShaderManager closed");
}

void ShaderManager::ReloadShaders()
{
    if (m_standalone)
        return;
    GameConsole::PrintMessage(kLogSuccess, kChannelRenderer, "Reloading shaders - begin");
    // Queued render work is flushed before the family table is taken away.
    GetVornexRenderer().FlushTasks(true);
    {
        ScopedLock lock(&m_lock);
        _FreeDefinitions();
        LoadSourceDefinitions();
    }
    // The first argument is a mask with one bit per resource type, so only shader resources are
    // asked to reload.
    ResourceManager::Get().RequestReload(1u << kResourceShader, true);
    GetVornexRenderer().InvalidateCachedState();
    GameConsole::PrintMessage(kLogSuccess, kChannelRenderer, "Reloading shaders - end");
}

bool ShaderManager::LoadSourceDefinitions()
{
    // This program reads its definitions only from the built file; a build
    // that edits definitions from their sources would fill the table here.
    return false;
}

// Appends a word for each set depth bit, each after a blank. With bits 1, "TEXTURE" becomes
// "TEXTURE HARDWARE_DEPTH", while null becomes " HARDWARE_DEPTH" with a leading blank.
std::string ShaderManager::WithHardwareDepthWords(const char* options)
{
    std::string text = options != nullptr ? options : "";
    const u32 bits = g_hardwareDepthOptionBits.load(std::memory_order_acquire);
    for (u32 bit = 0; bit < 2; ++bit)
    {
        if ((bits & (1u << bit)) != 0)
        {
            text += ' ';
            text += kHardwareDepthOptionWords[bit];
        }
    }
    return text;
}

// Finds the variant's two file names and fetches both resources. On false, `vertex` and `pixel`
// keep the caller's values; on true both are overwritten, so a reference held there must be dealt
// with beforehand.
bool ShaderManager::GetShader(const char* family, const char* options, Resource*& vertex, Resource*& pixel,
                              bool load, bool loadMode, i32 resourceFlags)
{
    const bool extended = g_hardwareDepthOptionBits.load(std::memory_order_acquire) != 0;
    std::string text;
    if (extended)
        text = WithHardwareDepthWords(options);
    // Without depth bits the caller's pointer goes through unchanged, null included. Otherwise it
    // points into `text`, which has to live until the error message below.
    const char* requested = extended ? text.c_str() : options;

    std::string vertexName;
    std::string pixelName;
    {
        // The names are copied out under the lock, which is released before any resource is
        // created or loaded. A slow load therefore does not block other lookups, and later changes
        // to the table cannot affect these copies.
        ScopedLock lock(&m_lock);
        const i32 index = FindFamilyLocked(family);
        if (index >= 0)
            m_families[index]->GetVariantFileNames(requested, vertexName, pixelName);
    }
    // An unknown family and a family that gives no vertex name for the options both end here, as
    // the string then stays empty.
    if (vertexName.empty())
    {
        GameConsole::PrintErrorMessage(kChannelResources, "Cannot load shader %s with options %s",
                                       family != nullptr ? family : "",
                                       requested != nullptr ? requested : "");
        return false;
    }
    ResourceManager& resources = ResourceManager::Get();
    const u32 flags = static_cast<u32>(resourceFlags);
    vertex = resources.GetResource(kResourceShader, vertexName.c_str(), 0, true, flags);
    pixel = resources.GetResource(kResourceShader, pixelName.c_str(), 0, true, flags);
    LoadShaderResource(vertex, load, loadMode);
    LoadShaderResource(pixel, load, loadMode);
    return true;
}

// Splits the name at its first slash: the part before it is the family, the rest goes to that
// family for decoding. `words` is emptied up front, so a name without a slash or with an unknown
// family leaves no old words behind.
bool ShaderManager::GetVariantOptionNames(const char* variantFileName, std::vector<std::string>& words,
                                          bool skipHardwareDepth)
{
    words.clear();
    const char* slash = variantFileName != nullptr ? std::strchr(variantFileName, '/') : nullptr;
    if (slash == nullptr)
        return false;
    const std::string family(variantFileName, static_cast<size_t>(slash - variantFileName));
    ScopedLock lock(&m_lock);
    const i32 index = FindFamilyLocked(family.c_str());
    return index >= 0 && m_families[index]->GetVariantOptionNames(slash + 1, words, skipHardwareDepth);
}

const char* ShaderManager::GetShaderSourceFolder()
{
    return "Common/Shaders";
}

u64 ShaderManager::GetDefinitionsStamp()
{
    ScopedLock lock(&m_lock);
    return m_definitionsStamp;
}

// Rewrites the option digits of a variant name in place so that its depth options match the
// current bits. A name that is malformed, of an unknown family, or whose stage has no depth option
// stays as it is.
void ShaderManager::ApplyHardwareDepthOptions(char* variantFileName, u32 size)
{
    // A length equal to `size` means no terminator was found within the buffer, and the string
    // searches below would run past its end.
    if (variantFileName == nullptr || size == 0 || strnlen(variantFileName, size) == size)
        return;
    char* slash = std::strchr(variantFileName, '/');
    const char* dot = std::strrchr(variantFileName, '.');
    if (slash == nullptr || dot == nullptr || dot < slash)
        return;
    const std::string familyName(variantFileName, static_cast<size_t>(slash - variantFileName));
    char* digits = slash + 1;
    // Four 32-bit words hold 128 option bits, written as 32 digits of four bits each.
    u32 mask[4];
    if (!ParseShaderOptionMask(digits, mask))
        return;
    // Or-ing 0x20 folds ASCII capitals to lower case, so ".VS" counts as well. If the name ends at
    // the dot, the first test fails and dot[2] is not read. Any other extension is treated as the
    // pixel stage.
    const bool vertexStage = (dot[1] | 0x20) == 'v' && (dot[2] | 0x20) == 's';
    const u32 bits = g_hardwareDepthOptionBits.load(std::memory_order_acquire);

    ScopedLock lock(&m_lock);
    const i32 index = FindFamilyLocked(familyName.c_str());
    if (index < 0)
        return;
    bool handled = false;
    for (u32 bit = 0; bit < 2; ++bit)
    {
        bool affectsVertex = false;
        bool affectsPixel = false;
        const i32 option =
            m_families[index]->FindOption(kHardwareDepthOptionWords[bit], affectsVertex, affectsPixel);
        // Skips a word the family does not know, an index outside the mask, and an option that
        // does not affect this stage; setting the last would name a variant this stage does not
        // distinguish.
        if (option < 0 || option >= static_cast<i32>(kMaxShaderOptions) ||
            !(vertexStage ? affectsVertex : affectsPixel))
            continue;
        // The option number splits into word and bit: option 37 is bit 5 of mask[1], as 37 >> 5 is
        // 1 and 37 & 31 is 5.
        const u32 optionBit = 1u << (option & 31);
        // The bit is cleared as well as set, so a name recorded under other depth options also
        // ends up matching the current ones.
        if ((bits & (1u << bit)) != 0)
            mask[option >> 5] |= optionBit;
        else
            mask[option >> 5] &= ~optionBit;
        handled = true;
    }
    if (!handled)
        return;
    char written[33];
    FormatShaderOptionMask(mask, written);
    // Copies only the 32 digits and not the terminator of `written`, so the extension after them
    // survives and the name keeps its length.
    std::memcpy(digits, written, 32);
}

void ShaderManager::SetHardwareDepthOptionBits(u32 bits)
{
    // Bits other than the two known options are dropped, so GetShader's test against zero is true
    // only when there is a word to append.
    g_hardwareDepthOptionBits.store(bits & (kHardwareDepthOption | kHardwareDepthOptionRawZ),
                                    std::memory_order_release);
}

u32 ShaderManager::GetHardwareDepthOptionBits()
{
    return g_hardwareDepthOptionBits.load(std::memory_order_acquire);
}

i32 ShaderManager::FindFamily(const char* name)
{
    ScopedLock lock(&m_lock);
    return FindFamilyLocked(name);
}

// Gives null for an index out of range. The lock covers only the lookup: the pointer is valid
// until the definitions are freed, so do not keep it across Close or a reload.
ShaderFamily* ShaderManager::GetFamily(i32 index)
{
    ScopedLock lock(&m_lock);
    return index >= 0 && static_cast<size_t>(index) < m_families.size() ? m_families[index] : nullptr;
}

u32 ShaderManager::GetFamilyCount()
{
    ScopedLock lock(&m_lock);
    return static_cast<u32>(m_families.size());
}

// The caller must hold m_lock, because the table is read here without taking it. A null name gives
// -1, and callers treat any negative index as not found.
i32 ShaderManager::FindFamilyLocked(const char* name) const
{
    if (name == nullptr)
        return -1;
    return FindShaderName(static_cast<i32>(m_families.size()), name,
                          [&](i32 index) { return m_families[index]->m_name.GetText(); });
}

// Replaces the family table with the contents of the definitions file. Each failure stores its
// reason in m_definitionsFailure for Init, and the stamp stays 0 unless the whole file was
// accepted.
bool ShaderManager::_LoadDefinitions()
{
    ScopedLock lock(&m_lock);
    _FreeDefinitions();
    std::unique_ptr<FileSystemInputStream> stream(FileSystem::Get().OpenInputStream(
        kShaderDefinitionsName, kShaderDefinitionsExtension, GetShaderSourceFolder(), 0));
    if (stream == nullptr || !stream->IsOpen())
    {
        m_definitionsFailure = std::string(kDefinitionsPathInMount) + " is missing";
        return false;
    }
    const u32 size = stream->GetSize();
    // A file above the limit of 67,108,864 bytes gets an empty buffer, so its size is refused
    // before any large allocation. An empty file skips the read and is left for
    // ReadShaderDefinitions to judge.
    std::vector<u8> bytes(size <= kMaxDefinitionsFileBytes ? size : 0);
    if (size > kMaxDefinitionsFileBytes || (size != 0 && !stream->Read(bytes.data(), size)))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Shaders.DefBin cannot be read");
        m_definitionsFailure = std::string(kDefinitionsPathInMount) + " cannot be read";
        return false;
    }
    std::string error;
    u64 stamp = 0;
    switch (ReadShaderDefinitions(bytes.data(), size, stamp, m_families, error))
    {
    case ShaderDefinitionsResult::kOk:
        m_definitionsStamp = stamp;
        return true;
    case ShaderDefinitionsResult::kBadMagic:
        GameConsole::PrintErrorMessage(kChannelEngine, "Shaders.DefBin magic mismatch");
        m_definitionsFailure = std::string(kDefinitionsPathInMount) + " is not a shader definitions file";
        return false;
    case ShaderDefinitionsResult::kCorrupt:
        // Leaves the switch for the shared corrupt-file report below, which adds the reader's own
        // error text.
        break;
    }
    GameConsole::PrintErrorMessage(kChannelEngine, "Shaders.DefBin is corrupt: %s", error.c_str());
    m_definitionsFailure = std::string(kDefinitionsPathInMount) + " is corrupt: " + error;
    return false;
}

void ShaderManager::_FreeDefinitions()
{
    // Close, ReloadShaders and _LoadDefinitions call this with m_lock already held, so the lock
    // has to allow the same thread to take it again.
    ScopedLock lock(&m_lock);
    m_definitionsStamp = 0;
    DeleteShaderFamilies(m_families);
}

// Fills the built-in slots in three steps: request shaders and textures, flush the pending work,
// then cache the device objects. Slots left out by the mode or the fake-shadow setting stay null.
void ShaderManager::LoadBuiltIns()
{
    const std::vector<BuiltInShaderEntry>& entries = BuiltInShaderEntries();
    const bool fakeShadows = g_projectConfig.m_fakeShadows;
    for (u32 index : BuiltInShaderLoadOrder(m_standalone, fakeShadows))
    {
        const BuiltInShaderEntry& entry = entries[index];
        ShaderPair& pair = m_builtInShaders[index];
        Resource* vertex = pair.vertex;
        Resource* pixel = pair.pixel;
        // The result is not checked: for a variant that is not found the locals keep the slot's
        // old pointers, GetShader logs the error and the loop goes on.
        GetShader(entry.family, entry.hasOptions ? entry.options.c_str() : nullptr, vertex, pixel, true,
                  false, 0);
        pair.vertex = static_cast<ResourceShader*>(vertex);
        pair.pixel = static_cast<ResourceShader*>(pixel);
    }
    ResourceManager& resources = ResourceManager::Get();
    for (u32 index = 0; index < kBuiltInTextureCount; ++index)
    {
        const BuiltInTextureEntry& entry = kBuiltInTextureEntries[index];
        if (entry.needsFakeShadows && !fakeShadows)
            continue;
        m_builtInTextures[index].texture = static_cast<ResourceTexture*>(
            resources.GetResource(kResourceTexture, entry.file, 0, true, entry.resourceFlags));
    }
    GetVornexRenderer().FlushTasks(false);
    resources.Flush();
    // Comes after both flushes because the pairs keep plain copies of the object pointers; copies
    // taken earlier would miss whatever the pending work still changes.
    for (ShaderPair& pair : m_builtInShaders)
        pair.RefreshObjects();
    for (BuiltInTextureRecord& record : m_builtInTextures)
    {
        if (record.texture == nullptr)
            continue;
        // Load comes first so that the render texture is fetched from a texture that has already
        // been told to load.
        record.texture->Load(true);
        record.renderTexture = record.texture->GetRenderTexture();
    }
}

// Walks all slots, whether or not they were loaded, so it also works after a failed or partial
// start. Close calls it with m_lock held.
void ShaderManager::ReleaseBuiltIns()
{
    for (ShaderPair& pair : m_builtInShaders)
        pair.Release();
    for (BuiltInTextureRecord& record : m_builtInTextures)
    {
        if (record.texture != nullptr)
            record.texture->Release();
        // Resets the render texture pointer together with the resource, so the slot keeps nothing
        // of a released texture.
        record = BuiltInTextureRecord();
    }
}

ShaderManager& GetShaderManager()
{
    // Constructed on the first call, which is also when the shader creator and the name hook get
    // installed; preloading that relies on them has to come after that.
    static ShaderManager manager;
    return manager;
}
