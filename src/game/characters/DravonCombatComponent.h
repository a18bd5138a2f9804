#pragma once
#include "core/names/NameString.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonComponent.h"
#include "platform/Types.h"

class DravonCombatComponentConfig;
class DravonGameEntity;
struct DravonCloseCombatSimulation;
struct DravonDistantCombatInfo;
struct DravonFinishCloseCombatInfo;

// The triangle wave of the close-combat probability: at `phase` seconds of
// a `period`, from -amplitude at 0 up to +amplitude at half the period and
// back, clipped to [-cutoff, cutoff] (a negative cutoff clips to 0). A
// period of 0 or less gives 0.
float DravonCloseCombatFluctuation(float phase, float period, float amplitude, float cutoff);

// The initiator's chance of winning a close combat from both sides' hit
// probabilities, pS / (pS + pO) within [0, 1]; even odds (0.5) when the sum
// is not positive, so that two fighters who cannot hit stay well defined.
float DravonCloseCombatWinChance(float initiatorProbability, float opponentProbability);

// A fighting character's combat: it answers the questions about its combat
// (base hit probability, ranged shots, its close-combat probability,
// whether it fights or cools down, how long it saw no dweller), and it runs
// the close combats it starts: it decides the winner by a draw of the
// shared multiply-with-carry generator weighted by both sides'
// probabilities, places both fighters, puts both into the close-combat
// state, and once both animations are over deals the damage
// (DRAVON_EVENT_REDUCEHP), takes stamina, starts the cooldowns and pushes
// the loser away. The attacked character's component only follows.
//
// Distances are taken in the side view's x/z plane; times on the gameplay
// clock. Nothing is saved; its class name for look-ups is
// "DravonComponent". While attached, its entity is in the ATTACKABLE group.
// Without a configuration it acts on the configuration's defaults.
// Main thread only.
class DravonCombatComponent : public DravonComponent
{
public:
    // Listens to DRAVON_EVENT_GETCOMBATINFO, CALCULATEDISTANTCOMBAT,
    // BEGINCLOSECOMBAT, FORCECLOSECOMBAT, UPDATE, GETCLOSECOMBATHITPROBINFO,
    // FINISHCLOSECOMBAT, ISDURINGCLOSECOMBAT, ISDURINGCOMBATCOOLDOWN,
    // REDUCEHP, SHOTOCCURED, TARGETTRULYINSIGHTRANGE,
    // TARGETTRULYOUTOFSIGHTRANGE, GETTIMESINCEANYDWELLERINSIGHT,
    // NOTIFYCLOSECOMBAT and SIMULATECLOSECOMBAT, in this order.
    explicit DravonCombatComponent(DravonCombatComponentConfig* config);

    // The base's work, then the entity joins the ATTACKABLE group.
    void OnAddToHost(DravonComponentHost& host) override;
    // The base's work, then the entity leaves the ATTACKABLE group.
    void OnRemoveFromHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // ---- Probabilities and damage (DravonCombatComponentProbability.cpp) ----

    // How likely `self` is to win a close combat against `opponent`: the
    // base probability, dominance, wounds, the "HitProbability" multiplier,
    // this component's fluctuation, and for a dweller the ambush from the
    // shadow; `ambush` (may be null) tells whether self falls on the
    // opponent by surprise (from the shadow or from behind).
    float GetCloseCombatHitProbability(DravonGameEntity* self, DravonGameEntity* opponent, bool* ambush);
    // The damage `owner` deals in close combat: "CloseCombat Base Damage"
    // times its "CloseCombatDamageMultiplier", times the win probability
    // raised to "CloseCombat Probability Power For Damage", times
    // `multiplier`.
    float GetCloseCombatDamage(DravonGameEntity* owner, float multiplier) const;

    // ---- Ranged shots (DravonCombatShot.cpp) ----

    // Fills the shot record (classic or skull mode, as "SkullCombatModeEnabled"
    // says) and answers its hit probability.
    float GetShotProbability(DravonDistantCombatInfo& shot);

    // ---- Close combat (DravonCombatComponentCloseCombat.cpp) ----

    // Fights `target`, or pushes it down when it is climbing up.
    void StartCloseCombat(DravonGameEntity* target);
    // Decides and starts the close combat with the current opponent.
    void ResolveCloseCombat();
    // One close-combat hit of `attacker` on `victim`; true when it killed.
    bool DealCloseCombatDamage(DravonGameEntity* attacker, DravonGameEntity* victim, float multiplier,
                               bool backAttack, bool instantKill, float directionDegrees);
    // `attacker` started a close combat with this character.
    void AcceptForcedCloseCombat(DravonGameEntity* attacker);
    // The fight animation follows `opponent`'s weapon ("Enemy-<weapon>").
    void TagOpponentWeapon(DravonGameEntity* opponent);

    // ---- Update (DravonCombatComponentUpdate.cpp) ----

    // The schedule, the cooldown, the end of a fight this character runs,
    // the running flag, the fluctuation phase and the time without dwellers.
    void UpdateCombat();

    // ---- State, for the shot rules and for tests ----

    bool IsInCloseCombat() const { return m_inCloseCombat; }
    bool IsCloseCombatAnimationRunning() const { return m_closeCombatAnimationRunning; }
    bool IsCloseCombatScheduled() const { return m_closeCombatScheduled; }
    DravonGameEntity* GetOpponent() const { return m_opponent.Get(); }
    DravonGameEntity* GetScheduledOpponent() const { return m_scheduledOpponent.Get(); }
    float GetCooldown() const { return m_cooldown; }
    bool IsBackAttackMode() const { return m_backAttackMode; }
    bool IsInstantKill() const { return m_instantKill; }
    float GetWinProbability() const { return m_winProbability; }
    const NameString& GetOpponentWeaponTag() const { return m_opponentWeaponTag; }
    float GetFluctuationPhase() const { return m_fluctuationPhase; }
    void SetFluctuationPhase(float phase) { m_fluctuationPhase = phase; }
    i32 GetDwellersInSight() const { return m_dwellersInSight; }
    float GetTimeSinceAnyDwellerInSight() const { return m_timeSinceAnyDwellerInSight; }
    i32 GetResolutions() const { return m_resolutions; }
    bool IsRunning() const { return m_running; }
    Time GetLastShotTime() const { return m_lastShotTime; }
    Time GetStoppedMovingTime() const { return m_stoppedMovingTime; }
    const DravonCombatComponentConfig& Settings() const;

private:
    DravonGameEntity* GetEntity() const;
    void BeginCloseCombatWith(DravonGameEntity* target);
    void FinishCloseCombat(const DravonFinishCloseCombatInfo& finish);
    void SimulateCloseCombat(DravonCloseCombatSimulation& simulation);
    void TakeCloseCombatWeapon(DravonGameEntity& self);
    // The opponent went away in the middle of the fight: it ends without
    // damage, as if both animations were over.
    void AbandonCloseCombat();
    // Ends the fight this character runs once neither side animates.
    void EndCloseCombatWhenAnimationsAreOver();
    void AddCooldown(float seconds);

    const DravonCombatComponentConfig* m_combatConfig;
    bool m_inCloseCombat = false;
    bool m_closeCombatAnimationRunning = false;
    SafePointer<DravonGameEntity> m_opponent;
    float m_cooldown = 0.0f;
    bool m_closeCombatScheduled = false;
    SafePointer<DravonGameEntity> m_scheduledOpponent;
    Time m_lastShotTime;
    Time m_stoppedMovingTime;
    bool m_running = false;
    bool m_backAttackMode = false;
    bool m_instantKill = false;
    float m_winProbability = 1.0f;
    NameString m_opponentWeaponTag;
    float m_fluctuationPhase = 0.0f;
    i32 m_dwellersInSight = 0;
    float m_timeSinceAnyDwellerInSight = 1000.0f;
    NameString m_weaponBeforeCloseCombat;
    i32 m_resolutions = 0;
    bool m_gunDrawnForCloseCombat = false;
};
