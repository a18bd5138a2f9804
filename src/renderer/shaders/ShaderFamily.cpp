/*
 * Turns a text of option words into the vertex and pixel file names of one variant, and turns the
 * digits of such a name back into option words. An option's index in the sorted m_options is its
 * bit number in a 128-bit mask, and that mask written as 32 digits is the name, so both directions
 * depend on the same options in the same order. Inserting an option shifts the bits of those
 * sorted after it. Finished names are kept in m_variants and are not rebuilt if the options change
 * later.
 */
#include "renderer/shaders/ShaderFamily.h"

#include "renderer/shaders/ShaderNames.h"

#include <cstring>

namespace
{
const char* const kHardwareDepthWord = "HARDWARE_DEPTH";
const char* const kHardwareDepthRawZWord = "HARDWARE_DEPTH_RAWZ";

// Bits gathered over the whole text before any are combined. Keeping requested, disabled and
// enforced bits apart makes the result independent of the order of the words.
struct OptionMasks
{
    u32 vertex[4] = {};
    u32 pixel[4] = {};
    u32 vertexDisabled[4] = {};
    u32 vertexEnforced[4] = {};
    u32 pixelDisabled[4] = {};
    u32 pixelEnforced[4] = {};
};

// Bit 37, for example, is bit 5 of word 1, because 37 >> 5 is 1 and 37 & 31 is 5. The bit must lie
// in 0 to 127.
void SetMaskBit(u32 (&mask)[4], i32 bit)
{
    mask[bit >> 5] |= 1u << (bit & 31);
}

bool IsMaskBitSet(const u32 (&mask)[4], i32 bit)
{
    return (mask[bit >> 5] & (1u << (bit & 31))) != 0;
}

// Marks every option that a list of words names, in the stage masks its own
// flags choose.
void MarkNamedOptions(const ShaderFamily& family, const char* words, u32 (&vertex)[4], u32 (&pixel)[4])
{
    ShaderOptionWords reader(words);
    const char* word = nullptr;
    while (reader.Next(word))
    {
        bool affectsVertex = false;
        bool affectsPixel = false;
        const i32 index = family.FindOption(word, affectsVertex, affectsPixel);
        if (index < 0)
            continue;
        if (affectsVertex)
            SetMaskBit(vertex, index);
        if (affectsPixel)
            SetMaskBit(pixel, index);
    }
}

// Gives 'v' or 'p' from the two letters after the last dot, or 0 when there is no dot or the
// letters are neither "vs" nor "ps".
char ProfileStage(const char* digitsAndProfile)
{
    const char* dot = std::strrchr(digitsAndProfile, '.');
    if (dot == nullptr)
        return 0;
    // Setting bit 0x20 lower-cases an ASCII letter and turns a terminator into a blank, which the
    // next line uses to avoid reading past the end of the text.
    const char first = static_cast<char>(dot[1] | 0x20);
    const char second = first != ' ' ? static_cast<char>(dot[2] | 0x20) : 0;
    if (second == 's' && (first == 'v' || first == 'p'))
        return first;
    return 0;
}
} // namespace

void ShaderFamily::RegisterRTTI(RTTIClassBuilder<ShaderFamily>& builder)
{
    builder.SetAttributeForm();
    builder.Add("Name", &ShaderFamily::m_name);
    builder.Add("Deferred", &ShaderFamily::m_deferred);
    builder.Add("SolidNonDeferred", &ShaderFamily::m_solidNonDeferred);
    builder.Add("Shader options", &ShaderFamily::m_options, kPropertyNoXML);
    builder.Add("Parameter definitions", &ShaderFamily::m_parameterDefinitions, kPropertyNoXML);
}

static const RTTIRegistration<ShaderFamily> s_shaderFamilyRegistration;

void FormatShaderOptionMask(const u32 (&mask)[4], char (&digits)[33])
{
    static const char kHex[] = "0123456789ABCDEF";
    for (u32 word = 0; word < 4; ++word)
    {
        // The lowest nibble comes first, so a mask with only bit 0 set starts with "1", and bit 37
        // puts a "2" at digit 9 (word 1, nibble 1).
        for (u32 nibble = 0; nibble < 8; ++nibble)
            digits[word * 8 + nibble] = kHex[(mask[word] >> (nibble * 4)) & 0xF];
    }
    digits[32] = 0;
}

// On failure the words parsed before the bad digit have already been stored, so the mask is
// meaningful only when this returns true.
bool ParseShaderOptionMask(const char* digits, u32 (&mask)[4])
{
    for (u32 word = 0; word < 4; ++word)
    {
        u32 value = 0;
        for (u32 nibble = 0; nibble < 8; ++nibble)
        {
            const char c = digits[word * 8 + nibble];
            u32 digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<u32>(c - '0');
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<u32>(c - 'A' + 10);
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<u32>(c - 'a' + 10);
            else
                return false; // also the end of a short text
            value |= digit << (nibble * 4);
        }
        mask[word] = value;
    }
    return true;
}

i32 ShaderFamily::FindOption(const char* word, bool& affectsVertex, bool& affectsPixel) const
{
    const i32 index = FindShaderName(m_options.CurrentSize, word,
                                     [&](i32 option) { return m_options[option].m_name.GetText(); });
    // The flags are written only on a match; callers preset them to false for the other case.
    if (index >= 0)
    {
        affectsVertex = m_options[index].m_affectsVertexShader;
        affectsPixel = m_options[index].m_affectsPixelShader;
    }
    return index;
}

i32 ShaderFamily::FindOption(const char* word) const
{
    bool affectsVertex = false;
    bool affectsPixel = false;
    return FindOption(word, affectsVertex, affectsPixel);
}

void ShaderFamily::GetVariantFileNames(const char* options, std::string& vertexName, std::string& pixelName)
{
    // The cut text is both the cache key and the input of the parse below, so two requests that
    // differ only past the limit share one entry.
    const std::string text(options != nullptr ? options : "",
                           options != nullptr ? strnlen(options, kMaxShaderOptionText) : 0);
    for (const Variant& variant : m_variants)
    {
        // The key is compared exactly although option words ignore case, so "Fog" and "FOG" take
        // two entries holding equal file names.
        if (variant.options == text)
        {
            vertexName = variant.vertexName;
            pixelName = variant.pixelName;
            return;
        }
    }

    OptionMasks masks;
    ShaderOptionWords reader(text.c_str());
    const char* word = nullptr;
    while (reader.Next(word))
    {
        bool affectsVertex = false;
        bool affectsPixel = false;
        const i32 index = FindOption(word, affectsVertex, affectsPixel);
        // A word past the mask's 128 bits cannot occur in a checked file.
        if (index < 0 || index >= static_cast<i32>(kMaxShaderOptions))
            continue;
        if (affectsVertex)
            SetMaskBit(masks.vertex, index);
        if (affectsPixel)
            SetMaskBit(masks.pixel, index);
        const ShaderOption& option = m_options[index];
        // The lists are read one level deep: the lists of an option that is merely enforced are
        // not followed. An option that ends up disabled still contributes its own.
        MarkNamedOptions(*this, option.m_disabledOptionNames.GetText(), masks.vertexDisabled,
                         masks.pixelDisabled);
        MarkNamedOptions(*this, option.m_enforcedOptionNames.GetText(), masks.vertexEnforced,
                         masks.pixelEnforced);
    }
    u32 vertex[4];
    u32 pixel[4];
    for (u32 word32 = 0; word32 < 4; ++word32)
    {
        // Enforced bits are added last and so win over disabled ones. If options 0 and 1 are
        // requested and 0 disables 1, then 3 & ~2 leaves 1; were 1 also enforced, the result would
        // be 3 again.
        vertex[word32] =
            (masks.vertex[word32] & ~masks.vertexDisabled[word32]) | masks.vertexEnforced[word32];
        pixel[word32] = (masks.pixel[word32] & ~masks.pixelDisabled[word32]) | masks.pixelEnforced[word32];
    }
    char vertexDigits[33];
    char pixelDigits[33];
    FormatShaderOptionMask(vertex, vertexDigits);
    FormatShaderOptionMask(pixel, pixelDigits);
    const std::string family = m_name.c_str();
    Variant variant{text, family + "/" + vertexDigits + ".vs_3_0", family + "/" + pixelDigits + ".ps_3_0"};
    vertexName = variant.vertexName;
    pixelName = variant.pixelName;
    m_variants.push_back(std::move(variant));
}

bool ShaderFamily::GetVariantOptionNames(const char* digitsAndProfile, std::vector<std::string>& words,
                                         bool skipHardwareDepth) const
{
    // Cleared before any check, so a failed call leaves an empty list and not the caller's earlier
    // words.
    words.clear();
    if (digitsAndProfile == nullptr)
        return false;
    // An unrecognized profile gives 0, which matches neither stage test below, so the options are
    // then not filtered by stage.
    const char stage = ProfileStage(digitsAndProfile);
    u32 mask[4];
    if (!ParseShaderOptionMask(digitsAndProfile, mask))
        return false;
    // Set bits at or beyond the number of options are ignored without failing the call.
    const i32 count = m_options.CurrentSize < static_cast<i32>(kMaxShaderOptions)
                          ? m_options.CurrentSize
                          : static_cast<i32>(kMaxShaderOptions);
    for (i32 index = 0; index < count; ++index)
    {
        if (!IsMaskBitSet(mask, index))
            continue;
        const ShaderOption& option = m_options[index];
        if ((stage == 'v' && !option.m_affectsVertexShader) || (stage == 'p' && !option.m_affectsPixelShader))
            continue;
        const char* name = option.m_name.c_str();
        // Whole names are compared without regard to case, so an option that merely begins with
        // one of these words is kept.
        if (skipHardwareDepth && (CompareShaderNames(name, kHardwareDepthWord) == 0 ||
                                  CompareShaderNames(name, kHardwareDepthRawZWord) == 0))
            continue;
        words.emplace_back(name, strnlen(name, kMaxShaderOptionText));
    }
    return true;
}
