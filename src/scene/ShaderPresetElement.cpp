#include "scene/ShaderPresetElement.h"

// The record is registered with the compound entity, which embeds it.

void ShaderPresetElement::RegisterRTTI(RTTIClassBuilder<ShaderPresetElement>& builder)
{
    builder.Add("Mesh Name", &ShaderPresetElement::m_meshName);
    builder.Add("Shader Preset", &ShaderPresetElement::m_shaderPreset);
}
