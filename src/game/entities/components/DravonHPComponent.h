#pragma once
#include "core/weak/SafePointer.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class UIElement;
struct DravonDamageEvent;

// Hit points: the maximum and starting health, and whether the entity gets
// an HP bar on the in-game screen.
class DravonHPComponentConfig : public RTTIReflected<DravonHPComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHPComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonHPComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonHPComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    float m_health = 10.0f;
    bool m_visibleInUI = true;
};

// Gives its entity hit points. Every hit reaches it as a DravonDamageEvent
// in DRAVON_EVENT_REDUCEHP: it lowers the health ("Shield" softens ordinary
// hits, an instant kill ignores it), shows the hit, kills the entity at
// zero (telling the diary when a dweller made the kill), broadcasts the
// health, keeps the hit for the behaviour trees in the blackboard's
// "HPReducers" for ten updates and asks a shot character for its hit
// animation. It answers DRAVON_EVENT_GETHP, takes DRAVON_EVENT_SETHPPERCENTAGE,
// follows an item entity's "Wounded" on DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS
// and keeps the HP bar the in-game screen made for it.
//
// Health is not saved here: the item entity turns each broadcast into its
// "Wounded" parameter and the component reads it back. The bar belongs to
// the screen; the component only points at it and never deletes it.
//
// Without a configuration it acts on the configuration's defaults. Its class
// name for look-ups is "DravonComponent". Main thread only.
class DravonHPComponent : public RTTIReflected<DravonHPComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHPComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonHPComponent>&) {}

    // Records stay in "HPReducers" for this many updates.
    static constexpr i32 kHPReducerLifetime = 10;

    // Listens to DRAVON_EVENT_REDUCEHP, DRAVON_EVENT_UPDATE, DRAVON_EVENT_DIE,
    // DRAVON_EVENT_SETHPPERCENTAGE, DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS and
    // DRAVON_EVENT_GETHP, in this order.
    explicit DravonHPComponent(DravonHPComponentConfig* config);

    // The base's work; health := the configured maximum; then, when the
    // entity has a collidable child, the bar is wanted and the entity is not
    // an enemy whose bar the main configuration hides, the in-game screen
    // makes the HP bar for that child (UseHealthBar).
    void OnAddToHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

    // One hit, in its steps: the invulnerability switch for "Dweller"-tagged
    // entities, the hit feedback, the health, death, the broadcast, the
    // blackboard record and the hit animation of a shot. Writes r.Killed.
    void ReduceHP(DravonDamageEvent& hit);
    // Once per update: ages "HPReducers" and shows the bar's value part only
    // while it should be seen.
    void UpdateHP();
    // Scales the bar's fill to health / maximum.
    void RefreshBar();

    // Takes `barRoot` (null: none) as the entity's HP bar and finds its fill
    // ("BarElement") and value part ("HP") by name. OnAddToHost calls it with
    // what the screen made.
    void UseHealthBar(UIElement* barRoot);

    float GetHealth() const { return m_health; }
    float GetMaximumHealth() const;
    UIElement* GetBarRoot() const { return m_barRoot.Get(); }
    UIElement* GetBarFill() const { return m_barFill.Get(); }
    UIElement* GetBarValue() const { return m_barValue.Get(); }

private:
    const DravonHPComponentConfig& Settings() const;
    DravonGameEntity* GetEntity() const;
    void ShowHitFeedback(DravonGameEntity& entity, const DravonDamageEvent& hit);
    void Kill(DravonGameEntity& entity, DravonDamageEvent& hit);
    void RecordHit(DravonGameEntity& entity, const DravonDamageEvent& hit);
    void RequestHitAnimation(DravonGameEntity& entity, const DravonDamageEvent& hit);
    void FollowWounded(DravonGameEntity& entity);
    void HideBar();

    const DravonHPComponentConfig* m_hpConfig;
    float m_health = 0.0f;
    SafePointer<UIElement> m_barRoot;
    SafePointer<UIElement> m_barValue;
    SafePointer<UIElement> m_barFill;
    bool m_shown = true;
};
