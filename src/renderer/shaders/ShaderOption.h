#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"
#include "renderer/shaders/ShaderParameterDefinition.h"

// One option of a shader family: a word that switches code paths of the
// family's source (defined as a macro when compiling), which other options it
// switches off or on, and which stages it takes part in.
class ShaderOption : public RTTIReflected<ShaderOption, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "ShaderOption";
    static void RegisterRTTI(RTTIClassBuilder<ShaderOption>& builder);

    NameString m_name;
    // Option words separated by blanks, tabs or commas.
    NameString m_disabledOptionNames;
    NameString m_enforcedOptionNames;
    bool m_affectsVertexShader = true;
    bool m_affectsPixelShader = true;
    // Carried with the definition; nothing consults them.
    bool m_system = false;
    bool m_default = false;
    DynarraySafe<ShaderParameterDefinition> m_parameterDefinitions;
};
