// A material's shaders: the option words blanked by quality, the variants
// loaded from the shader name and options, and the name and options the
// writer stores, rebuilt from the loaded variants.
#include "core/log/GameConsole.h"
#include "reflection/SimpleGUID.h"
#include "reflection/config/ProjectConfig.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/ShaderManager.h"
#include "renderer/meshes/MeshMaterial.h"
#include "renderer/shaders/ResourceShader.h"
#include "renderer/shaders/ShaderFamily.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace
{
// Turns a material's option words into shader requests, and turns the shaders held back into
// words. SelectShaders strips a copy of the options, asks ShaderManager for the plain pair, then
// repeats the request with one suffix per extra variant and keeps one stage of each.
// RebuildShaderNameAndOptions goes the other way, from the plain pair alone: it reads the option
// masks out of the two shader names, merges them and has the manager list the words. It therefore
// yields what was left after stripping, not the text held in m_shaderOptions.
constexpr u32 kStripRows = 10;
constexpr u32 kStripRowsPerPlatform = 5;
constexpr u32 kStripWordsPerRow = 3;

// Rows 0 to 4 for the desktop platform, 5 to 9 for platform modes 1 and 2;
// null ends a row.
const char* const kStripTable[kStripRows][kStripWordsPerRow + 1] = {
    {"ENV_MAP", "DESATURATION", "SHADOWMAP", nullptr},
    {"NORMAL_MAP_TEXTURE", "SOFTNESS", "SHADOWMAP_FILTERING", nullptr},
    {"SHADOWMAP_FILTERING", nullptr},
    {nullptr},
    {nullptr},
    {nullptr},
    {"ENV_MAP", "EMISSIVE_TEXTURE", nullptr},
    {"NORMAL_MAP_TEXTURE", "SPECULAR", nullptr},
    {nullptr},
    {nullptr},
};

// Blanks the first occurrence of `word` in `options` that ends where a word
// ends (a space or the end follows it); a match that goes on is skipped up to
// the next space and the search resumes there.
void BlankFirstWordMatch(std::string& options, const char* word)
{
    const size_t length = std::strlen(word);
    if (length == 0)
        return;
    size_t from = 0;
    while (from < options.size())
    {
        const size_t match = options.find(word, from);
        if (match == std::string::npos)
            return;
        // Looking for SHADOWMAP in "SHADOWMAP_FILTERING SHADOWMAP", the match at 0 ends at '_', so
        // the search resumes at the space at 19 and blanks the word at 20.
        const size_t end = match + length;
        if (end == options.size() || options[end] == ' ')
        {
            // Spaces of equal length keep the size and the neighbouring words in place, so the
            // text can hold runs of spaces afterwards.
            options.replace(match, length, length, ' ');
            return;
        }
        from = options.find(' ', match);
        if (from == std::string::npos)
            return;
    }
}

bool ShaderPrefixesMatchNoCase(const char* a, const char* b, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        // The casts matter: tolower is undefined for a negative char other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The variant's shader, one reference kept; the other stage's resource of the
// same request is released.
ResourceShader* KeepOneShaderStage(Resource* keep, Resource* drop)
{
    if (drop != nullptr)
        drop->Release();
    return static_cast<ResourceShader*>(keep);
}
} // namespace

const char* const* GetMeshShaderStripRow(u32 row)
{
    static const char* const kNone[] = {nullptr};
    // A row past the table gives an empty list rather than null, so callers can walk the result
    // without a check.
    return row < kStripRows ? kStripTable[row] : kNone;
}

void StripMeshShaderOptions(std::string& options, u32 qualityLevel, u32 platformMode)
{
    const u32 rowOffset = platformMode == 1 || platformMode == 2 ? kStripRowsPerPlatform : 0;
    if (qualityLevel >= kStripRowsPerPlatform)
        return;
    // Lower levels strip more, because each level takes its own row and the later ones of its
    // platform. Desktop level 1 walks rows 1 to 4 and leaves ENV_MAP alone; level 1 in mode 1
    // starts at row 6 and blanks it. Level 5 and above returned earlier with the text untouched.
    for (u32 row = qualityLevel + rowOffset; row < rowOffset + kStripRowsPerPlatform; ++row)
    {
        for (const char* const* word = GetMeshShaderStripRow(row); *word != nullptr; ++word)
            BlankFirstWordMatch(options, *word);
    }
}

void MeshMaterial::SelectShaders(bool loadNow)
{
    ReleaseShaders();
    // Works on a copy, so m_shaderOptions keeps its full words and a later selection at another
    // quality level starts from them again.
    std::string text = m_shaderOptions.c_str();
    StripMeshShaderOptions(text, RenderFrontEnd::GetQualityLevel(), ProjectConfig::GetPlatformClass());

    ShaderManager& shaders = GetShaderManager();
    const char* family = m_shaderName.c_str();
    Resource* vertex = nullptr;
    Resource* pixel = nullptr;
    shaders.GetShader(family, text.c_str(), vertex, pixel, loadNow, true, 0);
    m_vertexShader = static_cast<ResourceShader*>(vertex);
    m_pixelShader = static_cast<ResourceShader*>(pixel);

    const size_t baseLength = text.size();
    // The flag counts only while no bone index is set; a flagged material with a bone index takes
    // INSTANCING. One of the two variants is requested per selection, never both.
    const bool skinning = (m_flags & kMeshMaterialSkinned) != 0 && m_boneIndex == kMeshMaterialNoBone;
    text += skinning ? " SKINNING" : " INSTANCING";
    vertex = nullptr;
    pixel = nullptr;
    shaders.GetShader(family, text.c_str(), vertex, pixel, loadNow, true, 0);
    (skinning ? m_skinningVertexShader : m_instancingVertexShader) = KeepOneShaderStage(vertex, pixel);
    // Drops the suffix so that the refraction request below starts from the stripped base options.
    text.resize(baseLength);

    if ((m_flags & kMeshMaterialRefraction) != 0)
    {
        text += " REFRACTION";
        vertex = nullptr;
        pixel = nullptr;
        shaders.GetShader(family, text.c_str(), vertex, pixel, loadNow, true, 0);
        // The arguments are swapped compared with the call above: here the pixel stage is kept and
        // the vertex stage released.
        m_refractionPixelShader = KeepOneShaderStage(pixel, vertex);
    }

    // Members not assigned on this path, such as the refraction shader without its flag, are read
    // here too, so ReleaseShaders has to run first.
    ResourceShader* const loaded[] = {m_vertexShader, m_pixelShader, m_refractionPixelShader,
                                      m_instancingVertexShader, m_skinningVertexShader};
    for (ResourceShader* shader : loaded)
    {
        if (shader != nullptr)
            shader->Load(loadNow);
    }
}

// Expects shader names of the form family, slash, hex mask. Both outputs are cleared first, and an
// early return leaves whatever was filled by then, so a caller can receive a name with empty
// options.
void MeshMaterial::RebuildShaderNameAndOptions(std::string& name, std::string& options) const
{
    name.clear();
    options.clear();
    const char* vertexName = m_vertexShader != nullptr ? m_vertexShader->GetName() : nullptr;
    const char* pixelName = m_pixelShader != nullptr ? m_pixelShader->GetName() : nullptr;
    const char* vertexSlash = vertexName != nullptr ? std::strchr(vertexName, '/') : nullptr;
    if (vertexSlash != nullptr)
        name.assign(vertexName, static_cast<size_t>(vertexSlash - vertexName));

    if (vertexName == nullptr || pixelName == nullptr)
    {
        // One shader: its name stands for the options as it is.
        const char* only = vertexName != nullptr ? vertexName : pixelName;
        if (only != nullptr)
            options = only;
        return;
    }

    const char* pixelSlash = std::strchr(pixelName, '/');
    // Length of the family including its slash: 5 for "mesh/".
    const size_t prefix = vertexSlash != nullptr ? static_cast<size_t>(vertexSlash - vertexName) + 1 : 0;
    // The order of the tests matters: both slashes must exist before the lengths are taken, and
    // the lengths must agree before the comparison, which reads that many characters from each
    // name. Families differing only in case pass, and the vertex spelling is the one stored.
    if (vertexSlash == nullptr || pixelSlash == nullptr ||
        static_cast<size_t>(pixelSlash - pixelName) + 1 != prefix ||
        !ShaderPrefixesMatchNoCase(vertexName, pixelName, prefix))
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Texture definition vertex/pixel shader mismatch: %s vs %s",
                                       vertexName, pixelName);
        return;
    }

    u32 vertexMask[4] = {};
    u32 pixelMask[4] = {};
    if (!HexTextToWords(vertexMask, 4, vertexSlash + 1) || !HexTextToWords(pixelMask, 4, pixelSlash + 1))
        return;
    u32 combined[4];
    for (u32 i = 0; i < 4; ++i)
        combined[i] = vertexMask[i] | pixelMask[i];
    // Four 32-bit words take 8 hex digits each, 32 in all, plus the terminator.
    char digits[33];
    FormatShaderOptionMask(combined, digits);
    // Without a profile the family lists the words of both stages.
    const std::string variant = name + "/" + digits;
    std::vector<std::string> words;
    if (!GetShaderManager().GetVariantOptionNames(variant.c_str(), words, true))
        return;
    for (const std::string& word : words)
    {
        if (!options.empty())
            options += ' ';
        options += word;
    }
}
