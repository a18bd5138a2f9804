#pragma once
#include "core/containers/Dynarray.h"
#include "game/shelter/DravonGameStateEntityState.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class DravonGameEntity;
class EntityLayerGroup;

// An entity kept while its layer is switched off in the scene's current
// variant, when it is no game entity (runtime only, never saved).
struct DravonDisabledEntityRecord
{
    DravonDisabledEntityRecord() = default;
    DravonDisabledEntityRecord(const DravonDisabledEntityRecord& other) { *this = other; }
    DravonDisabledEntityRecord& operator=(const DravonDisabledEntityRecord& other);
    DravonDisabledEntityRecord(DravonDisabledEntityRecord&&) noexcept = default;
    DravonDisabledEntityRecord& operator=(DravonDisabledEntityRecord&&) noexcept = default;

    SimpleGUID m_guid;
    SimpleGUID m_templateGUID;
    Dynarray<char> m_stateData;
    u8 m_layer = 0;
};

// A scene's worth of saved entity states: the home shelter's, one per
// visited scavenge location, and the scene-layer variants.
//
// Saved properties, in this order: "Entitites" (states of the entities that
// belong in the scene), "DisabledEntities" (game entities whose layer is off
// in the scene's current variant) and "Empty" (no captured scene yet,
// default true). `m_disabledPlainEntities`, declared between the last two,
// is never saved.
//
// States are found by linear search comparing GUIDs. Removing a state keeps
// the order of the others.
//
// Main thread only.
class DravonGameStateEntityContainer : public RTTIReflected<DravonGameStateEntityContainer, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGameStateEntityContainer";
    static void RegisterRTTI(RTTIClassBuilder<DravonGameStateEntityContainer>& builder);

    DravonGameStateEntityContainer() = default;
    // Member by member in declaration order: both saved lists, the parked
    // records of plain entities, then `m_empty`.
    DravonGameStateEntityContainer(const DravonGameStateEntityContainer& other) { *this = other; }
    DravonGameStateEntityContainer& operator=(const DravonGameStateEntityContainer& other);
    DravonGameStateEntityContainer(DravonGameStateEntityContainer&&) noexcept = default;
    DravonGameStateEntityContainer& operator=(DravonGameStateEntityContainer&&) noexcept = default;

    // keepAway false empties `m_entities`; true keeps exactly the states that
    // are away (flag bit 0), in their order. Both then empty the disabled
    // lists and set `m_empty` to whether `m_entities` is empty.
    void Clear(bool keepAway);
    // Clear(false), then `m_empty` true.
    void Reset();

    // The state in `m_entities` with that GUID, or null.
    DravonGameStateEntityState* FindState(const SimpleGUID& guid);
    const DravonGameStateEntityState* FindState(const SimpleGUID& guid) const;
    // Appends a state to `m_entities` taking over its arrays; the source is
    // left cleared. `state` may lie inside `m_entities` itself. Answers the
    // appended state, or null (the source untouched) when memory runs out.
    DravonGameStateEntityState* AddState(DravonGameStateEntityState& state);
    // Takes the state at `index` out of `m_entities`, the later ones moving
    // one place forward. Nothing outside 0..count-1.
    void RemoveStateAt(i32 index);

    // Refreshes the state of `entity` when it has one here (its binary form;
    // with `withComponents` also its component entries). Template, layer and
    // flags stay; action times are not rewritten. Nothing for an entity
    // without a state.
    void UpdateEntityState(DravonGameEntity* entity, bool withComponents);
    // Puts the component states back into every live game entity of the
    // container that is not away. Nothing while `m_empty` is set.
    void RestoreComponentStates() const;
    // Fills the layer of every state read without one (`m_entities`, then
    // `m_disabledEntities`) from a temporary entity of its template; a state
    // whose template is unknown keeps kLayerUnknown.
    void RebuildLegacyLayers();

    // ---- The scene and its variants (DravonGameStateEntityContainerScene.cpp) ----

    // Takes every state that is not away out of `m_entities` (order kept);
    // the disabled lists and `m_empty` stay.
    void KeepOnlyAwayStates();
    // Keeps only the away states, then appends a state captured from every
    // savable live game entity, in the entity manager's order; `m_empty`
    // false. The disabled lists stay.
    void CaptureScene();
    // Brings a freshly loaded scene to the captured states: parked states
    // back first, a live entity of a state's GUID kept only with the same
    // template (else re-created), every unclaimed savable entity deleted.
    // A scene with no "Home" then gets ApplySceneStateVariant(false).
    // Component states are the caller's. Nothing while `m_empty`.
    void RestoreToScene();
    // Applies the scene's layer-group selection (its own set-up groups and,
    // with `selectSetupLayers`, the game set-up's shelter set-up group):
    // parked entities of selected layers come back, top-level entities of
    // switched-off layers are parked and deleted. Nothing without a scene.
    void ApplySceneStateVariant(bool selectSetupLayers);
    // Logs the selection, then appends to `selected` each named child group
    // of the root group's child `parentGroupName` (a missing one warned).
    // The parent group, or null (warned) when it does not exist.
    static EntityLayerGroup* CollectSetupLayers(const NameString& parentGroupName,
                                                const DynarraySafe<NameString>& layerGroupNames,
                                                DynarraySafe<EntityLayerGroup*>& selected);

    // ---- End of the scene and its variants ----

    bool IsEmpty() const { return m_empty; }
    void SetEmpty(bool empty) { m_empty = empty; }

    DynarraySafe<DravonGameStateEntityState> m_entities;
    DynarraySafe<DravonGameStateEntityState> m_disabledEntities;
    DynarraySafe<DravonDisabledEntityRecord> m_disabledPlainEntities;
    bool m_empty = true;
};
