#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/DravonEventDef.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class Entity;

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
// stands. The construction site on the same entity moves it on with
// DRAVON_EVENT_BEGIN_BS_CONSTRUCTION (179, from any state to 1),
// DRAVON_EVENT_COMPLETE_BS_CONSTRUCTION (180, from 1 to 2, logging the
// configured story event) and DRAVON_EVENT_CANCEL_BS_CONSTRUCTION (181,
// from 1 to 0); the end of a day or night (88) completes a construction
// still under way, as the site itself does. The look is applied again
// after the scene's players are set up (300), after adding to a host and
// after loading a saved state. Main thread only.
class DravonBuildstationComponent : public RTTIReflected<DravonBuildstationComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonBuildstationComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonBuildstationComponent>& builder);

    static constexpr u32 kStateNotConstructed = 0;
    static constexpr u32 kStateDuringConstruction = 1;
    static constexpr u32 kStateConstructed = 2;

    // The name of the look entity's child whose shader preset shows the
    // state.
    static constexpr const char* kBaseChildName = "~Base";

    // `config` may be null: the default settings then (no looks, no event).
    explicit DravonBuildstationComponent(DravonBuildstationComponentConfig* config);

    // The base subscription, then the state look; marks the host savable.
    void OnAddToHost(DravonComponentHost& host) override;
    // The construction events, the end of a day or night and the players'
    // set-up; the payloads are not read.
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;
    // After a saved state was read: the look of the State read.
    void OnPostDeserialize(u32 mode) override;

    // Applies the look of State to the look entity: the state's
    // MeshToDisable children hidden, then its MeshToEnable children shown
    // (a name in both lists ends shown), each "~" + name a direct child of
    // the look entity and neither recursive; a name without such a child is
    // logged and skipped. Then the "~Base" child, when there is one and it
    // is a mesh, takes the state's shader preset (empty: the mesh's
    // default). Nothing without a look entity or for a State out of range.
    void ApplyStateLook();
    // The entity named ItemName when that is set (null when no entity has
    // that name), else the host entity (null while detached).
    Entity* FindLookEntity() const;

    u32 GetState() const { return m_state; }

    // Saved state.
    u32 m_state = kStateNotConstructed;

private:
    const DravonBuildstationComponentConfig& Settings() const;
    DravonGameEntity* GetHostEntity() const;
    // State 1 from any state, with its look.
    void BeginConstruction();
    // Only from state 1: state 2, the completion event, the look.
    void CompleteConstruction();
    // Only from state 1: state 0, the look.
    void CancelConstruction();
};
