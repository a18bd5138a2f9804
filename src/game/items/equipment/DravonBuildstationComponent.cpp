#include "game/items/equipment/DravonBuildstationComponent.h"

#include "game/items/equipment/DravonSavedStateFlag.h"

static const RTTIRegistration<DravonBuildstationComponentConfig> s_buildstationConfigRegistration;
static const RTTIRegistration<DravonBuildstationComponent> s_buildstationComponentRegistration;

DravonBuildstationComponentConfig::DravonBuildstationComponentConfig()
{
    m_actionName.Set("UseCrafter");
}

void DravonBuildstationComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonBuildstationComponentConfig>& builder)
{
    using C = DravonBuildstationComponentConfig;
    builder.Add("ItemName", &C::m_itemName);
    builder.Add("ActionName", &C::m_actionName);
    builder.Add("ActionIconTexture", &C::m_actionIconTexture);
    builder.Add("ActionIconIndex", &C::m_actionIconIndex);
    builder.Add("OverrideActionAnimation", &C::m_overrideActionAnimation);
    builder.Add("EventOnComplete", &C::m_eventOnComplete);
    // The three looks, each under its heading in the editor.
    builder.AddGroup("NOTCONSTRUCTED", 3);
    builder.Add("NotConstructed_ShaderPresetName", &C::m_notConstructedShaderPresetName);
    builder.Add("NotConstructed_MeshToDisable", &C::m_notConstructedMeshToDisable);
    builder.Add("NotConstructed_MeshToEnable", &C::m_notConstructedMeshToEnable);
    builder.AddGroup("DURINGCONSTRUCTION", 3);
    builder.Add("DuringConstruction_ShaderPresetName", &C::m_duringConstructionShaderPresetName);
    builder.Add("DuringConstruction_MeshToDisable", &C::m_duringConstructionMeshToDisable);
    builder.Add("DuringConstruction_MeshToEnable", &C::m_duringConstructionMeshToEnable);
    builder.AddGroup("CONSTRUCTED", 3);
    builder.Add("Constructed_ShaderPresetName", &C::m_constructedShaderPresetName);
    builder.Add("Constructed_MeshToDisable", &C::m_constructedMeshToDisable);
    builder.Add("Constructed_MeshToEnable", &C::m_constructedMeshToEnable);
}

DravonComponent* DravonBuildstationComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonBuildstationComponent(this);
}

DravonBuildstationComponent::DravonBuildstationComponent(DravonBuildstationComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
}

void DravonBuildstationComponent::RegisterRTTI(RTTIClassBuilder<DravonBuildstationComponent>& builder)
{
    builder.Add("State", &DravonBuildstationComponent::m_state, kPropertySavedInGame);
}
