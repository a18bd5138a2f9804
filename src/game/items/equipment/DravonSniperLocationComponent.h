#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "scene/entities/EntityGameplayDelegate.h"

class DravonGameEntity;
class DravonSniperLocationComponent;
class Entity;

// A sniper's settings: reload intervals (with a target, and while everyone
// in the field is covered), aim time and damage ranges, the names of the
// level's triggers and miss effects, and the tags and sounds of a shot.
// Intervals are drawn uniformly between their minimum and maximum.
class DravonSniperLocationComponentConfig
    : public RTTIReflected<DravonSniperLocationComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSniperLocationComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonSniperLocationComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonSniperLocationComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    float m_reloadTimeMin = 1.0f;
    float m_reloadTimeMax = 1.0f;
    float m_coveredReloadTimeMin = 1.0f;
    float m_coveredReloadTimeMax = 1.0f;
    float m_aimTimeMin = 1.0f;
    float m_aimTimeMax = 1.0f;
    float m_damageMin = 1.0f;
    // Also the damage of an instant kill.
    float m_damageMax = 1.0f;
    float m_damageMultiplierForDweller = 1.0f;
    float m_effectRange = 20.0f;
    NameString m_tagAddedAfterShotForOneSecond;
    NameString m_tagAddedToTargetAfterShot;
    NameString m_sniperTriggerName;
    NameString m_coverTriggersName;
    NameString m_noCrouchCoverTriggersName;
    NameString m_instantKillTriggerName;
    NameString m_entityTagForInstantKill;
    bool m_enableRequiredTrigger = false;
    NameString m_requiredDwellerTriggerName;
    NameString m_missEffectsName;
    float m_coverHitOnCoveredPeopleProbability = 0.5f;
    NameString m_animationName;
    NameString m_sourceOfSoundEntityName;
    NameString m_overrideSufferAnimation;
};

// One character the sniper knows of: inside the field of fire, inside cover
// triggers, or both.
struct DravonSniperTargetEntry
{
    // Cover triggers the character is inside.
    i32 CoverCount = 0;
    // The cover entered last makes it crouch; cleared on leaving any cover.
    bool Crouch = false;
    bool InField = false;
    SafePointer<DravonGameEntity> Character;
    // Since when the character stands uncovered in the field; kNever for an
    // entry made by a cover trigger.
    Time ExposedSince;
};

// What a trigger of the sniper's location does for it.
enum DravonSniperTriggerRole : i32
{
    kSniperRoleField = 0,
    kSniperRoleCover = 1,
    kSniperRoleRequired = 2,
    kSniperRoleInstantKill = 3,
};

// The delegate a sniper location hands to each of its triggers: the
// trigger's enter and exit reports go to the component under the role.
// The trigger owns it; once the component is gone every call is ignored.
class DravonSniperLocationGameplayDelegate
    : public RTTIReflected<DravonSniperLocationGameplayDelegate, EntityGameplayDelegate>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSniperLocationGameplayDelegate";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonSniperLocationGameplayDelegate>&) {}

    DravonSniperLocationGameplayDelegate(DravonSniperLocationComponent* component, i32 role, bool crouch);
    ~DravonSniperLocationGameplayDelegate() override;

    void OnTriggerEnter(Entity* entity) override;
    void OnTriggerExit(Entity* entity) override;

    i32 GetRole() const { return m_role; }
    bool GetCrouch() const { return m_crouch; }
    DravonSniperLocationComponent* GetComponent() const;

private:
    SafePointer<DravonComponent> m_component;
    i32 m_role;
    bool m_crouch;
};

// A scavenging location covered by a sniper. On attaching it hands
// delegates to the level's triggers named in its configuration (field of
// fire, crouching and upright covers, the optional required trigger and
// instant-kill trigger; a trigger named twice keeps the one attached last).
// From their reports it keeps the characters in the field and in cover,
// aims at the one exposed longest and shoots it at the reload interval;
// while everyone in the field is covered it fires at the covered interval
// and now and then restarts a miss effect near a covered character.
// Dwellers in crouching cover play the configured looped animation.
//
// Shots are DRAVON_EVENT_REDUCEHP damage; draws come from the shared
// generators (RandomLCG for fractions, RandomMWC for picks). All times are
// on the gameplay clock. Nothing is saved. Main thread only.
class DravonSniperLocationComponent : public RTTIReflected<DravonSniperLocationComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSniperLocationComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonSniperLocationComponent>&) {}

    // The exposure time of an entry that has not yet stood uncovered.
    static constexpr Time kNever = Time(0x7FFFFFFFFFFFFFFFll);

    // `config` may be null: the default settings then.
    explicit DravonSniperLocationComponent(DravonSniperLocationComponentConfig* config);

    // The base behaviour, then the delegates handed to the named triggers
    // and the shot sound's entity looked up.
    void OnAddToHost(DravonComponentHost& host) override;
    // DRAVON_EVENT_UPDATE runs Update; nothing else is heard.
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // A trigger of `role` reports `character` (a game entity, alive or not)
    // coming in or leaving.
    void OnEnter(i32 role, bool crouch, DravonGameEntity& character);
    void OnExit(i32 role, DravonGameEntity& character);

    // One step: the required-trigger gate, the sweep of dead or vanished
    // characters and of crouching dwellers, the shot at the target or at
    // cover, and the location's after-shot tag.
    void Update();

    const DynarraySafe<DravonSniperTargetEntry>& GetTargets() const { return m_targets; }
    i32 GetCurrentTarget() const { return m_currentTarget; }
    i32 GetOccupants() const { return m_occupants; }
    Time GetNextShotTime() const { return m_nextShotTime; }
    Time GetAimEndTime() const { return m_aimEndTime; }
    Time GetTagEndTime() const { return m_tagEndTime; }
    i32 GetRequiredDwellerCount() const { return m_requiredDwellers.Size(); }

private:
    const DravonSniperLocationComponentConfig& Settings() const;
    DravonGameEntity* HostEntity() const;
    // `entity` (a trigger; anything else is passed over) gets an owned
    // delegate of `role`.
    void AttachDelegate(Entity* entity, i32 role, bool crouch);

    i32 FindEntry(const DravonGameEntity& character) const;
    void RemoveEntry(i32 index);
    void ScheduleNextShot();
    void ChooseTarget(bool shorten);
    void PlayShotSound(Entity* entity);
    // Removes dead and vanished characters; crouches dwellers in crouching
    // cover that are idle.
    void Sweep();
    void ShootTarget();
    void ShootCover();
    void UpdateAfterShotTag();

    Time m_nextShotTime;
    Time m_aimEndTime;
    Time m_tagEndTime;
    i32 m_currentTarget = -1;
    i32 m_occupants = 0;
    SafePointer<Entity> m_shotSoundEntity;
    DynarraySafe<DravonSniperTargetEntry> m_targets;
    DynarraySafe<SafePointer<DravonGameEntity>> m_requiredDwellers;
};
