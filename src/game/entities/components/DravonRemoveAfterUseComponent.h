#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;

// When an entity leaves the scene after use: once a scavenged container is
// empty (tested on every change of its inventory with m_removeWhenEmpty,
// and at every day and scavenge start), or once one of the listed item
// actions completes normally; with m_delayToNextDay only at the next day or
// scavenge start. With m_enableConstructionWhenRemoved the space it stood in
// is free for construction as soon as it is marked.
class DravonRemoveAfterUseComponentConfig
    : public RTTIReflected<DravonRemoveAfterUseComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRemoveAfterUseComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonRemoveAfterUseComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonRemoveAfterUseComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    bool m_removeWhenEmpty = false;
    bool m_delayToNextDay = false;
    bool m_enableConstructionWhenRemoved = true;
    // Item actions whose normal completion (result 0) marks the entity.
    DynarraySafe<NameString> m_removeWhenActionFinished;
};

// Removes its entity from the running scene after use. Its two flags are
// the state saved with the game: m_isRemoved (marked for removal) and
// m_isScavenged (a scavenge or heritage-packing action searched it). A
// marked entity is handed to the scene's removal at its next update, or
// with DelayToNextDay at the next DRAVON_EVENT_DAYBEGIN or
// DRAVON_EVENT_SCAVENGEBEGIN; an entity loaded marked goes the same way.
// Outside a running scene nothing is removed.
//
// Without a configuration it acts on the configuration's defaults.
class DravonRemoveAfterUseComponent : public RTTIReflected<DravonRemoveAfterUseComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRemoveAfterUseComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonRemoveAfterUseComponent>& builder);

    explicit DravonRemoveAfterUseComponent(DravonRemoveAfterUseComponentConfig* config);

    // The base work; with RemoveWhenEmpty the component then listens to the
    // item entity's inventory and runs CheckEmpty on every change.
    void OnAddToHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

    // Once scavenged and not yet marked: marks the entity when its
    // inventory holds no piece and no collection container below it holds
    // heritage, clears the mark otherwise.
    void CheckEmpty();

    bool m_isRemoved = false;
    bool m_isScavenged = false;

private:
    const DravonRemoveAfterUseComponentConfig& Settings() const;
    DravonGameEntity* GetEntity() const;
    // Marks the entity and, when the settings say so, frees its space for
    // construction.
    void MarkRemoved();
    // Hands a marked entity to the running scene's removal.
    void ScheduleRemovalWhenMarked();

    const DravonRemoveAfterUseComponentConfig* m_removeConfig;
};
