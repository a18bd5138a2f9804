#pragma once
#include "core/containers/Dynarray.h"
#include "game/shelter/DravonGameStateCompomenetState.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class DravonGameEntity;
class Entity;

// A game entity kept across a scene switch or in a saved game: its identity,
// its template, its own binary state and the binary states of those of its
// components that keep one (HasSavedState), in component order.
//
// Restoring one entity is the caller's: it creates an entity in game from
// `m_templateGUID`, has it read the state (ApplyStateData), gives it `m_guid`,
// adds it to the scene and then calls RestoreComponentStates.
//
// Class version 2: `Layer` appeared in version 2; a state read from a
// version-1 form keeps kLayerUnknown until the container's legacy repair.
//
// Main thread only.
class DravonGameStateEntityState : public RTTIReflected<DravonGameStateEntityState, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGameStateEntityState";
    static void RegisterRTTI(RTTIClassBuilder<DravonGameStateEntityState>& builder);

    static constexpr u32 kClassVersion = 2;

    DravonGameStateEntityState() = default;
    // Member by member: the GUIDs, the bytes, every component state, the
    // flags and the layer.
    DravonGameStateEntityState(const DravonGameStateEntityState& other) { *this = other; }
    DravonGameStateEntityState& operator=(const DravonGameStateEntityState& other);
    // Moving takes the arrays over and leaves the source's empty.
    DravonGameStateEntityState(DravonGameStateEntityState&&) noexcept = default;
    DravonGameStateEntityState& operator=(DravonGameStateEntityState&&) noexcept = default;
    // `m_flags` bit 0: the entity is away from the scene (a dweller out
    // scavenging). No other bit is used.
    static constexpr u32 kFlagAway = 0x1;
    // `m_layer` of a state whose layer is not known (read from a version-1
    // form).
    static constexpr u8 kLayerUnknown = 255;

    // Fills the whole state from `entity`: GUIDs and layer, the entity's
    // item-action times rewritten, its binary form in mode 1, then one entry
    // with an empty class name per component that keeps a state. `m_flags`
    // stays. Nothing for a null entity.
    void Capture(DravonGameEntity* entity);
    // Rewrites `m_stateData` from `entity` in mode 1 (no action times
    // rewritten) and empties `m_componentData`; with `withComponents`, the
    // component entries are captured again as Capture does.
    void RefreshFrom(DravonGameEntity& entity, bool withComponents);
    // Null GUIDs, empty data, `m_flags` 0, `m_layer` kLayerUnknown.
    void Clear();

    // `entity` reads `m_stateData` in mode 1. False, logged, when the data
    // does not read whole; true for empty data (nothing read).
    bool ApplyStateData(Entity& entity) const;
    // Any entity's binary form in mode 1, as `m_stateData` holds it: for the
    // records of entities that are no game entities. WriteEntityForm leaves
    // `out` empty, logged, when the form cannot be written; ReadEntityForm
    // is false, logged, when `data` does not read whole (true when empty).
    static bool WriteEntityForm(Entity& entity, Dynarray<char>& out);
    static bool ReadEntityForm(Entity& entity, const Dynarray<char>& data);
    // Puts the saved component states back into `entity`, matched by
    // position: each component that keeps a state takes the next entry; once
    // the entries run out the rest keep theirs, and entries left over are
    // ignored. Unless the entries number exactly or twice the components
    // that keep a state, the child components ("DravonChildProtectorComponent",
    // "DravonChildComponent", "DravonChildPlayComponent") take none, each
    // logged ("! ignore %s", or "! RestoreComponentState: ignore %s" for the
    // container's restore, `fromContainer`). Nothing without entries or for
    // a null entity.
    void RestoreComponentStates(DravonGameEntity* entity, bool fromContainer = false) const;

    bool IsAway() const { return (m_flags & kFlagAway) != 0; }

    SimpleGUID m_guid;
    SimpleGUID m_templateGUID;
    Dynarray<char> m_stateData;
    DynarraySafe<DravonGameStateCompomenetState> m_componentData;
    u32 m_flags = 0;
    u8 m_layer = kLayerUnknown;
};
