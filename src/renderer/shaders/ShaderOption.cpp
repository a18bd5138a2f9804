/*
 * Binds the members of an option to the property names the reflection system knows them by. These
 * strings are independent of the member names, so a member can be renamed without changing its
 * property.
 */
#include "renderer/shaders/ShaderOption.h"

void ShaderOption::RegisterRTTI(RTTIClassBuilder<ShaderOption>& builder)
{
    builder.Add("Name", &ShaderOption::m_name);
    builder.Add("DisabledOptionNames", &ShaderOption::m_disabledOptionNames);
    builder.Add("EnforcedOptionNames", &ShaderOption::m_enforcedOptionNames);
    builder.Add("AffectsVertexShader", &ShaderOption::m_affectsVertexShader);
    builder.Add("AffectsPixelShader", &ShaderOption::m_affectsPixelShader);
    builder.Add("System", &ShaderOption::m_system);
    builder.Add("Default", &ShaderOption::m_default);
    builder.Add("Parameter definitions", &ShaderOption::m_parameterDefinitions);
}

static const RTTIRegistration<ShaderOption> s_shaderOptionRegistration;
