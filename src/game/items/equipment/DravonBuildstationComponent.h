#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/DravonEventDef.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A build station: equipment completed in place by a construction order,
// whose look follows the progress of that order. The look entity is
// `ItemName` (empty: the station's own entity); each of the three looks
// sets the shader preset of its child "~Base" and hides and shows child
// meshes, a listed name N meaning the child entity "~N".
class DravonBuildstationComponentConfig
    : public RTTIReflected<DravonBuildstationComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonBuildstationComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonBuildstationComponentConfig>& builder);

    DravonBuildstationComponentConfig();
    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonBuildstationComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    NameString m_itemName;
    // Tag of the item action at which the operator works on the station.
    NameString m_actionName;
    // Icon given to that action while a construction is ordered.
    NameString m_actionIconTexture;
    i32 m_actionIconIndex = 0;
    // Animation the operator plays at that action instead of its own.
    NameString m_overrideActionAnimation;
    // Raised when a construction at the station completes, only when both
    // its group and its name are set.
    DravonEventDef m_eventOnComplete;
    NameString m_notConstructedShaderPresetName;
    DynarraySafe<NameString> m_notConstructedMeshToDisable;
    DynarraySafe<NameString> m_notConstructedMeshToEnable;
    NameString m_duringConstructionShaderPresetName;
    DynarraySafe<NameString> m_duringConstructionMeshToDisable;
    DynarraySafe<NameString> m_duringConstructionMeshToEnable;
    NameString m_constructedShaderPresetName;
    DynarraySafe<NameString> m_constructedMeshToDisable;
    DynarraySafe<NameString> m_constructedMeshToEnable;
};

// The station's progress, kept in saved games: which of the three looks
// stands.
class DravonBuildstationComponent : public RTTIReflected<DravonBuildstationComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonBuildstationComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonBuildstationComponent>& builder);

    static constexpr u32 kStateNotConstructed = 0;
    static constexpr u32 kStateDuringConstruction = 1;
    static constexpr u32 kStateConstructed = 2;

    explicit DravonBuildstationComponent(DravonBuildstationComponentConfig* config);

    u32 m_state = kStateNotConstructed;
};
