#pragma once
#include "core/weak/SafePointer.h"
#include "game/entities/DravonComponent.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonCollectionContainerComponent;
class DravonGameEntity;
class DravonTriggerEntity;
class DravonReinforcementComponentConfig;
class Entity;

// The collapse states of a room.
inline constexpr u32 kCollapseStateStable = 0;
// Collapsing; can be reinforced.
inline constexpr u32 kCollapseStateCollapsing = 1;
// Reinforced: still collapsing from a reduced progress; not again.
inline constexpr u32 kCollapseStateReinforced = 2;
// Final.
inline constexpr u32 kCollapseStateCollapsed = 3;

// A room (a pillar) that can collapse. Once its endangering story event has
// happened, a collapse clock runs from the day begin: it endangers the
// collection containers listed for it, warns the dwellers' AI through a
// trigger, and at the first end of a day or night with the progress at 1
// destroys those containers and spreads the collapse to other rooms.
// Reinforcing it once sets the clock back.
//
// Progress = ((P - P0) * H + (D - D0) * H) / T + B in single precision, with
// H the scene's hours of a game day, D and P the day of war and its
// progress now, D0 and P0 at the start, T the collapse time in hours and B
// the bonus; 0 when stable or collapsed. A collapse time of 0 or less makes
// the progress 1.
//
// Subscribes to DRAVON_EVENT_DAYBEGIN, DRAVON_EVENT_UPDATE and
// DRAVON_EVENT_ONENDDAYORNIGHT. Script-driven: its script class hears
// "UpdateVisualState". The state, start and bonus are saved with the host.
//
// Main thread only.
class DravonReinforcementComponent : public RTTIReflected<DravonReinforcementComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonReinforcementComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonReinforcementComponent>& builder);

    explicit DravonReinforcementComponent(DravonReinforcementComponentConfig* config);

    // The host tag "Reinforcement"; an error per endangered container the
    // scene lacks.
    void OnAddToHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    float GetCollapseProgress() const;
    bool IsCollapsing() const;
    bool CanBeReinforced() const;
    void MarkReinforced();

    // Only when the endangering event has happened: collapsing from now.
    void StartCollapsing();
    void UpdateEndangerment();
    void CheckCollapse();

    // Saved.
    u32 m_collapseState = kCollapseStateStable;
    u32 m_collapseStartDay = 0;
    float m_collapseStartTime = 0.0f;
    float m_bonusProgress = 0.0f;

private:
    // The configuration, or a default one when the component has none.
    const DravonReinforcementComponentConfig& Settings() const;
    // The host as a game entity, or null while detached.
    DravonGameEntity* GetHostEntity() const;
    // The host's name for log lines ("" while detached).
    const char* GetHostName() const;
    // The AI warning trigger as a gameplay trigger (the one that has tags);
    // null when unresolved, gone or of another kind.
    DravonTriggerEntity* GetWarningTrigger() const;
    // Resolves "AI Warning trigger name" once it names a trigger.
    void ResolveWarningTrigger();
    // Begins the host's "CollapseProgress" action unless it runs.
    void StartCollapseProgressAction();
    // The collection container on the entity named `name` (or its children),
    // or null.
    static DravonCollectionContainerComponent* FindEndangeredContainer(const NameString& name);
    // The collapse clock starts again from now.
    void StoreStartNow();

    DravonReinforcementComponentConfig* m_reinforcementConfig;
    // Resolved at day begin; not saved.
    SafePointer<Entity> m_aiWarningTrigger;
};
