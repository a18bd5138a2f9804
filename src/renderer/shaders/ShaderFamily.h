#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"
#include "renderer/shaders/ShaderOption.h"
#include "renderer/shaders/ShaderParameterDefinition.h"

#include <string>
#include <vector>

// A shader family: one source file with its options and material parameters.
// The options are sorted by CompareShaderNames (the definitions file keeps
// them so), which FindOption's binary search relies on.
//
// A variant is one combination of options; its vertex and pixel file names
// ("<family>/<32 digits>.vs_3_0" and ".ps_3_0") name the shader resources.
// The family caches the names per option text asked for. Callers hold the
// shader manager's lock around GetVariantFileNames.
class ShaderFamily : public RTTIReflected<ShaderFamily, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "ShaderFamily";
    static void RegisterRTTI(RTTIClassBuilder<ShaderFamily>& builder);

    // The vertex and pixel file names of the variant for `options` (null:
    // none), from the cache when this exact text (case counts, at most its
    // first 255 characters) was asked for before. Words that name no option
    // are ignored; an option's disabled words clear and its enforced words
    // set the bits of the options they name, over all words of the text.
    void GetVariantFileNames(const char* options, std::string& vertexName, std::string& pixelName);

    // Decodes the part of a variant file name after "<family>/": the 32
    // digits, a "." and the profile ("vs..." vertex, "ps..." pixel, any case).
    // Appends the names of the options whose bits are set, in option order,
    // leaving out those that do not affect the named stage and, when asked,
    // "HARDWARE_DEPTH" and "HARDWARE_DEPTH_RAWZ". False when the digits are
    // short or not hexadecimal.
    bool GetVariantOptionNames(const char* digitsAndProfile, std::vector<std::string>& words,
                               bool skipHardwareDepth) const;

    // The index of the option named `word` (without regard to case) with its
    // stage flags, or -1.
    i32 FindOption(const char* word, bool& affectsVertex, bool& affectsPixel) const;
    i32 FindOption(const char* word) const;

    u32 GetVariantCount() const { return static_cast<u32>(m_variants.size()); }

    NameString m_name;
    // Carried with the definition; nothing consults them.
    bool m_deferred = false;
    bool m_solidNonDeferred = false;
    DynarraySafe<ShaderOption> m_options;
    DynarraySafe<ShaderParameterDefinition> m_parameterDefinitions;

private:
    struct Variant
    {
        std::string options;
        std::string vertexName;
        std::string pixelName;
    };
    std::vector<Variant> m_variants;
};

// The four 32-bit words of an option mask as 32 hexadecimal digits, each word
// from its least significant nibble on, upper case.
void FormatShaderOptionMask(const u32 (&mask)[4], char (&digits)[33]);
// The reverse, reading either case; false unless the first 32 characters are
// hexadecimal digits.
bool ParseShaderOptionMask(const char* digits, u32 (&mask)[4]);
