/*
 * Describes a shader parameter to the reflection system, both as raw numbers and as readable text.
 * The text views have no storage of their own: getters derive the text from m_parameterType,
 * m_flags or m_register, and setters parse it back into them. Text that a type or flag setter does
 * not recognize leaves the old value and sets kShaderParameterBadText in m_flags, which no setter
 * here clears. Getters reuse buffers inside the parameter, so a returned text should be used
 * before another view of the same parameter is read.
 */
#include "renderer/shaders/ShaderParameterDefinition.h"

#include <cstdio>
#include <cstring>

namespace
{
// The position of a name is the number held in m_parameterType, so reordering this table changes
// what existing numbers mean.
const char* const kShaderParameterTypeNames[kShaderParameterTypeCount] = {
    "unknown", "option", "texture", "vector", "color", "float", "mask", "group", "enum", "bool",
};

// Entry i stands for register code -(i + 1): "AlphaTest" is -1 and "AlphaRef" is -2. New names
// therefore belong at the end.
const char* const kShaderSpecialRegisterNames[kShaderSpecialRegisterCount] = {
    "AlphaTest",         "AlphaRef",
    "BlendMode",         "CullMode",
    "DepthBias",         "MappingScale",
    "MappingOffset",     "MappingDrift",
    "RefractionPower",   "RefractionGranularity",
    "OutlineIndex",      "SunShadow",
    "ColorWrite",        "MinRefractionQualityLevel",
    "RenderToLightmap",  "DesaturationPower",
    "DepthWrite",        "DepthRead",
    "LineWidth",         "LineSoftness",
    "UseLocalColor",     "SpecularExponent",
    "LightingType",      "CastGI",
    "MapAnimFramesX",    "MapAnimFramesY",
    "MapAnimFrameTime",  "MapAnimMode",
    "DiffuseRandomFlag", "DiffuseRandomColor",
};

bool IsText(const char* text, const char* expected)
{
    return text != nullptr && std::strcmp(text, expected) == 0;
}

// "1"/"0" views of one flag bit; `setMeansOne` tells which text the set bit
// reads as.
void SetFlagBitFromText(u32& flags, u32 bit, bool setMeansOne, const char* text)
{
    if (IsText(text, "1"))
        flags = setMeansOne ? (flags | bit) : (flags & ~bit);
    else if (IsText(text, "0"))
        flags = setMeansOne ? (flags & ~bit) : (flags | bit);
    else
        flags |= kShaderParameterBadText;
}

const char* FlagBitText(u32 flags, u32 bit, bool setMeansOne)
{
    return ((flags & bit) != 0) == setMeansOne ? "1" : "0";
}

// The reflection reads a view's text through a pointer to a text pointer.
using ParameterGetter = const char* (ShaderParameterDefinition::*)() const;
using ParameterSetter = void (ShaderParameterDefinition::*)(const char*);

// The returned address is that of a member shared by all views of this parameter, so the next view
// read replaces the text behind it. The getter is a template argument, which gives each view a
// plain function of its own to register.
template <ParameterGetter kGet> const RTTIText* GetParameterView(const ShaderParameterDefinition& parameter)
{
    parameter.m_viewPointer = const_cast<char*>((parameter.*kGet)());
    return &parameter.m_viewPointer;
}

template <ParameterSetter kSet>
void SetParameterView(ShaderParameterDefinition& parameter, const RTTIText& text)
{
    (parameter.*kSet)(text);
}

template <ParameterGetter kGet, ParameterSetter kSet>
void AddParameterView(RTTIClassBuilder<ShaderParameterDefinition>& builder, const char* name, u32 flags)
{
    builder.AddSG<RTTIText>(name, &GetParameterView<kGet>, &SetParameterView<kSet>, flags);
}
} // namespace

const char* GetShaderSpecialRegisterName(i32 code)
{
    // Zero and positive codes are ordinary registers and have no name. The lower bound keeps the
    // index inside the table: code -3 becomes index 2, "BlendMode".
    if (code >= 0 || code < -kShaderSpecialRegisterCount)
        return nullptr;
    return kShaderSpecialRegisterNames[-code - 1];
}

void ShaderParameterDefinition::RegisterRTTI(RTTIClassBuilder<ShaderParameterDefinition>& builder)
{
    using P = ShaderParameterDefinition;
    builder.Add("Name", &P::m_name);
    // The type and the flags are registered twice, as numbers marked kPropertyNoXML and as text
    // views marked kPropertyNoSolid. Register has just its text view, carrying neither mark.
    builder.Add("ParamType", &P::m_parameterType, kPropertyNoXML);
    AddParameterView<&P::GetTypeText, &P::SetTypeText>(builder, "Type", kPropertyNoSolid);
    AddParameterView<&P::GetSubregisterText, &P::SetSubregisterText>(builder, "Subregister",
                                                                     kPropertyNoSolid);
    AddParameterView<&P::GetShaderText, &P::SetShaderText>(builder, "Shader", kPropertyNoSolid);
    AddParameterView<&P::GetSRGBText, &P::SetSRGBText>(builder, "SRGB", kPropertyNoSolid);
    AddParameterView<&P::GetNoAlphaText, &P::SetNoAlphaText>(builder, "NoAlpha", kPropertyNoSolid);
    AddParameterView<&P::GetRegisterText, &P::SetRegisterText>(builder, "Register", 0);
    AddParameterView<&P::GetTrilinearText, &P::SetTrilinearText>(builder, "Trilinear", kPropertyNoSolid);
    builder.Add("Flags", &P::m_flags, kPropertyNoXML);
    builder.Add("SecondaryRegister", &P::m_secondaryRegister);
    builder.Add("Default", &P::m_defaultValue);
    builder.Add("DefaultFlags", &P::m_defaultFlags);
    builder.Add("AssociatedOption", &P::m_associatedOption);
    builder.Add("RequiredOption", &P::m_requiredOption);
}

static const RTTIRegistration<ShaderParameterDefinition> s_shaderParameterDefinitionRegistration;

const char* ShaderParameterDefinition::GetTypeText() const
{
    // A number outside the table reads as "unknown", so passing it through text and back does not
    // restore it.
    return m_parameterType < kShaderParameterTypeCount ? kShaderParameterTypeNames[m_parameterType]
                                                       : kShaderParameterTypeNames[kShaderParameterUnknown];
}

void ShaderParameterDefinition::SetTypeText(const char* text)
{
    for (u32 type = 0; type < kShaderParameterTypeCount; ++type)
    {
        // The match is exact, including case. "unknown" is itself an accepted name and does not
        // set the bad-text mark.
        if (IsText(text, kShaderParameterTypeNames[type]))
        {
            m_parameterType = type;
            return;
        }
    }
    m_flags |= kShaderParameterBadText;
}

const char* ShaderParameterDefinition::GetSubregisterText() const
{
    static const char* const kComponents[4] = {"x", "y", "z", "w"};
    return kComponents[(m_flags & kShaderParameterSubregisterMask) >> kShaderParameterSubregisterShift];
}

void ShaderParameterDefinition::SetSubregisterText(const char* text)
{
    // Only the first letter counts, so "xy" reads as "x". Empty text is ruled out beforehand
    // because strchr, asked for 0, returns the terminator and not null.
    const char* const found = text != nullptr && text[0] != 0 ? std::strchr("xyzw", text[0]) : nullptr;
    if (found == nullptr)
    {
        m_flags |= kShaderParameterBadText;
        return;
    }
    const u32 component = static_cast<u32>(found - "xyzw");
    m_flags = (m_flags & ~kShaderParameterSubregisterMask) | (component << kShaderParameterSubregisterShift);
}

const char* ShaderParameterDefinition::GetShaderText() const
{
    return (m_flags & kShaderParameterPixelStage) != 0 ? "pixel" : "vertex";
}

void ShaderParameterDefinition::SetShaderText(const char* text)
{
    if (IsText(text, "pixel"))
        m_flags |= kShaderParameterPixelStage;
    else if (IsText(text, "vertex"))
        m_flags &= ~kShaderParameterPixelStage;
    else
        m_flags |= kShaderParameterBadText;
}

const char* ShaderParameterDefinition::GetSRGBText() const
{
    // The stored bit has the opposite sense of the view, so flags without it read as "1".
    return FlagBitText(m_flags, kShaderParameterNotSRGB, false);
}

void ShaderParameterDefinition::SetSRGBText(const char* text)
{
    SetFlagBitFromText(m_flags, kShaderParameterNotSRGB, false, text);
}

const char* ShaderParameterDefinition::GetNoAlphaText() const
{
    return FlagBitText(m_flags, kShaderParameterNoAlpha, true);
}

void ShaderParameterDefinition::SetNoAlphaText(const char* text)
{
    SetFlagBitFromText(m_flags, kShaderParameterNoAlpha, true, text);
}

const char* ShaderParameterDefinition::GetTrilinearText() const
{
    return FlagBitText(m_flags, kShaderParameterTrilinear, true);
}

void ShaderParameterDefinition::SetTrilinearText(const char* text)
{
    SetFlagBitFromText(m_flags, kShaderParameterTrilinear, true, text);
}

const char* ShaderParameterDefinition::GetRegisterText() const
{
    if (const char* special = GetShaderSpecialRegisterName(m_register))
        return special;
    // Ordinary numbers are formatted into a buffer of this object, which the next call overwrites;
    // special names come from the static table instead.
    std::snprintf(m_viewText, sizeof(m_viewText), "%d", m_register);
    return m_viewText;
}

// Accepts a special name or a decimal number. Names are tried first, and "-2" gives the same
// register as "AlphaRef". Parsing stops at the first non-digit, so "12x" gives 12 and an unknown
// word gives 0, without setting kShaderParameterBadText.
void ShaderParameterDefinition::SetRegisterText(const char* text)
{
    if (text == nullptr)
    {
        m_register = 0;
        return;
    }
    for (i32 index = 0; index < kShaderSpecialRegisterCount; ++index)
    {
        if (std::strcmp(text, kShaderSpecialRegisterNames[index]) == 0)
        {
            m_register = -index - 1;
            return;
        }
    }
    const bool negative = text[0] == '-';
    i64 value = 0;
    for (const char* digit = negative ? text + 1 : text; *digit >= '0' && *digit <= '9'; ++digit)
    {
        // Saturates instead of wrapping on absurdly long numbers.
        if (value < (i64(1) << 31))
            value = value * 10 + (*digit - '0');
    }
    if (negative)
        value = -value;
    // Clamping before the cast keeps oversized input at the nearest limit: "99999999999" becomes
    // INT32_MAX.
    if (value > INT32_MAX)
        value = INT32_MAX;
    if (value < INT32_MIN)
        value = INT32_MIN;
    m_register = static_cast<i32>(value);
}
