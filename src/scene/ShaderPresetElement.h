#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// One entry of a compound entity's "ShaderPresetMapping": the shader preset
// every mesh part made from an element of that name uses. Element names are
// compared ignoring case, so parts of equally named elements share an entry.
class ShaderPresetElement : public RTTIReflected<ShaderPresetElement, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "ShaderPresetElement";
    static void RegisterRTTI(RTTIClassBuilder<ShaderPresetElement>& builder);

    NameString m_meshName;
    NameString m_shaderPreset;
};
