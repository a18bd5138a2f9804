#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonPreservedAIValueEntry.h"
#include "game/shelter/DravonGameStateEntityContainer.h"
#include "platform/Types.h"
#include "reflection/BitVector.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

// What the campaign keeps of one scavenge location once it has been
// entered: the location (its scene's name), its saved entities, which of
// its floor areas were seen, how much of it was searched, when and how
// often it was entered, the entities taken out of it and the AI values its
// characters keep. Saved with the campaign state.
class DravonScavengeLocationState : public RTTIReflected<DravonScavengeLocationState, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScavengeLocationState";
    static void RegisterRTTI(RTTIClassBuilder<DravonScavengeLocationState>& builder);

    DravonScavengeLocationState() = default;
    // Member by member in declaration order (DravonScavengeLocationState.cpp).
    DravonScavengeLocationState(const DravonScavengeLocationState& other) { *this = other; }
    DravonScavengeLocationState& operator=(const DravonScavengeLocationState& other);
    DravonScavengeLocationState(DravonScavengeLocationState&&) noexcept = default;
    DravonScavengeLocationState& operator=(DravonScavengeLocationState&&) noexcept = default;

    // ---- Capture and restore (DravonScavengeLocationStateScene.cpp) ----

    // Records the running scene: its savable entities, seen floor areas,
    // scene variables, the scavenge progress, the dead enemies (appended)
    // and the day.
    void Capture();
    // Applies the state's extras to the entered scene: component states,
    // seen floor areas (when the counts match) and the preserved values.
    void Restore();

    // ---- End of capture and restore ----

    NameString m_locationId;
    DravonGameStateEntityContainer m_entities;
    BitVector m_roomVisibilityFlags;
    u32 m_originalItemCount = 0;
    float m_scavengeProgress = 0.0f;
    u32 m_visitedOnDay = 0;
    DynarraySafe<SimpleGUID> m_removedEntities;
    u32 m_visitCount = 0;
    DynarraySafe<DravonPreservedAIValueEntry> m_preservedAIValues;
};
