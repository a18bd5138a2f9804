#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// Kinds of material parameter a shader family exposes.
enum ShaderParameterType : u32
{
    kShaderParameterUnknown = 0,
    kShaderParameterOption = 1,
    kShaderParameterTexture = 2,
    kShaderParameterVector = 3,
    kShaderParameterColor = 4,
    kShaderParameterFloat = 5,
    kShaderParameterMask = 6,
    kShaderParameterGroup = 7,
    kShaderParameterEnum = 8,
    kShaderParameterBool = 9,
    kShaderParameterTypeCount = 10,
};

// Bits of ShaderParameterDefinition::m_flags. Bits not named here are
// carried unchanged.
enum ShaderParameterFlag : u32
{
    kShaderParameterPixelStage = 1u << 0, // clear: a vertex-stage parameter
    kShaderParameterSubregisterShift = 1,
    kShaderParameterSubregisterMask = 3u << 1, // 0 x, 1 y, 2 z, 3 w
    kShaderParameterNotSRGB = 1u << 3,
    kShaderParameterNoAlpha = 1u << 4,
    kShaderParameterTrilinear = 1u << 5,
    // A readable view was given a text it does not know.
    kShaderParameterBadText = 1u << 31,
};

// Register codes below zero name material settings that are not shader
// registers: -1 "AlphaTest" down to -30 "DiffuseRandomColor".
inline constexpr i32 kShaderSpecialRegisterCount = 30;
// The name of a special register code (-1 to -30), or null.
const char* GetShaderSpecialRegisterName(i32 code);

// One material parameter of a shader family or of one of its options. The
// readable form (XML) shows the numeric members through text views ("Type",
// "Subregister", "Shader", "SRGB", "NoAlpha", "Trilinear", "Register"); the
// binary form holds the raw numbers plus the register text. A view that is
// given a text it does not know sets kShaderParameterBadText and leaves the
// rest as it was.
class ShaderParameterDefinition : public RTTIReflected<ShaderParameterDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "ShaderParameterDefinition";
    static void RegisterRTTI(RTTIClassBuilder<ShaderParameterDefinition>& builder);

    // The views, reading and writing (the text forms of the table above).
    const char* GetTypeText() const;
    void SetTypeText(const char* text);
    const char* GetSubregisterText() const;
    void SetSubregisterText(const char* text);
    const char* GetShaderText() const;
    void SetShaderText(const char* text);
    const char* GetSRGBText() const;
    void SetSRGBText(const char* text);
    const char* GetNoAlphaText() const;
    void SetNoAlphaText(const char* text);
    const char* GetTrilinearText() const;
    void SetTrilinearText(const char* text);
    // The special name for codes -1 to -30, else the decimal number (made in
    // m_viewText).
    const char* GetRegisterText() const;
    // A special name (exact) gives its code; any other text the value of its
    // leading decimal digits, with an optional minus sign so that every code
    // the view writes reads back (0 when there are none).
    void SetRegisterText(const char* text);

    NameString m_name;
    NameString m_defaultValue;
    NameString m_associatedOption;
    NameString m_requiredOption;
    u32 m_defaultFlags = 0;
    u32 m_parameterType = kShaderParameterUnknown;
    i32 m_register = 0;
    i32 m_secondaryRegister = -1;
    u32 m_flags = 0;

    // Scratch of the register view: the reflection reads a view's value
    // through a pointer, which must stay valid per object.
    mutable char m_viewText[16] = {};
    mutable char* m_viewPointer = nullptr;
};
