#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonItemEntity;

// The scavenger's night kit. Has no settings.
class DravonAutoEquipComponentConfig
    : public RTTIReflected<DravonAutoEquipComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAutoEquipComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonAutoEquipComponentConfig>&) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonAutoEquipComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;
};

// Dresses a character of an item entity during the night's scavenge and
// undresses it at the night's end; outside the scavenge state it does
// nothing.
//
// AutoEquip (on attachment while scavenging, and on every change of the
// inventory with code 0): a free torso, head and bag slot, in this order,
// gets the first stack of the inventory with a piece of an item for that
// slot; a free melee and then gun slot gets the item of such a stack that
// comes first in the main configuration's "DwellerWeapons" (items not
// listed are never chosen). A shot (DravonDamageEvent with
// DRAVON_HIT_SHOT) wears the carried torso and head items by 1.0 each; the
// end of the night (DRAVON_EVENT_ONENDDAYORNIGHT) puts the carried torso
// and head items away and empties every equipment slot, whoever filled it.
class DravonAutoEquipComponent : public RTTIReflected<DravonAutoEquipComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAutoEquipComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonAutoEquipComponent>&) {}

    // `config` may be null: the item entity gives every character one
    // without a configuration.
    explicit DravonAutoEquipComponent(DravonAutoEquipComponentConfig* config);

    // The base work; while scavenging, the component then listens to the
    // entity's inventory and runs AutoEquip (0).
    void OnAddToHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

    // Fills the free slots as described above; nothing for a change code
    // other than 0, a dead entity or a host that is no item entity.
    void AutoEquip(i32 changeCode);

private:
    DravonItemEntity* GetItemEntity() const;
};
