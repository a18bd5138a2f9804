/*
 * Runs a sniper's fire over a field: trigger volumes report characters coming and going, and the
 * component aims at the one longest in the open. Each named trigger gets a delegate carrying its
 * role, which passes reports to OnEnter and OnExit; these maintain m_targets, m_occupants and
 * m_currentTarget, an index into m_targets. The update event then sweeps out dead entries, shoots
 * the target or, when the field is occupied without one, the cover, and refreshes the after-shot
 * tag. Entries must be removed through RemoveEntry, which keeps the index right.
 */
#include "game/items/equipment/DravonSniperLocationComponent.h"

#include "app/game/Game.h"
#include "audio/SoundEntriesContainer.h"
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "effects/sfx/SFXEntity.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "game/movement/DravonItemActionState.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "scene/EntityManager.h"
#include "scene/spatial/NearEntitiesGatherer.h"
#include "scene/triggers/TriggerEntity.h"

// Constructing these static objects registers the three classes, so nothing has to call a
// registration function by hand.
static const RTTIRegistration<DravonSniperLocationComponentConfig> s_sniperLocationConfigRegistration;
static const RTTIRegistration<DravonSniperLocationComponent> s_sniperLocationComponentRegistration;
static const RTTIRegistration<DravonSniperLocationGameplayDelegate> s_sniperLocationDelegateRegistration;

namespace SniperLocationClock
{
Time Now()
{
    // The gameplay timer is the one clock for every deadline here, so reload, aim and tag times
    // can be compared with each other.
    return GetGame().GetGameplayTimer().GetGameTime();
}
// Now plus `seconds`, truncated toward zero in ticks.
Time NowPlus(double seconds)
{
    return Now() + Time::FromSeconds(seconds);
}
Time OneSecondFromNow()
{
    return Now() + Time(Time::Frequency());
}
// A deadline equal to the present counts as come, so a wait of zero seconds is over at once.
bool HasCome(Time time)
{
    return Time::ToSeconds(Now() - time) >= 0.0f;
}
// One draw in [0, 1) of the shared linear congruential generator.
float Fraction()
{
    return static_cast<float>(RandomLCG()) / 65536.0f;
}
// Linear between the bounds: low 2, high 6 and a draw of 0.25 give 3. Equal bounds give that fixed
// value.
float Between(float low, float high)
{
    return low + (high - low) * Fraction();
}
} // namespace SniperLocationClock

void DravonSniperLocationComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonSniperLocationComponentConfig>& builder)
{
    using C = DravonSniperLocationComponentConfig;
    builder.Add("ReloadTimeMin", &C::m_reloadTimeMin);
    builder.Add("ReloadTimeMax", &C::m_reloadTimeMax);
    builder.Add("CoveredReloadTimeMin", &C::m_coveredReloadTimeMin);
    builder.Add("CoveredReloadTimeMax", &C::m_coveredReloadTimeMax);
    builder.Add("AimTimeMin", &C::m_aimTimeMin);
    builder.Add("AimTimeMax", &C::m_aimTimeMax);
    builder.Add("DamageMin", &C::m_damageMin);
    builder.Add("DamageMax", &C::m_damageMax);
    builder.Add("DamageMultiplierForDweller", &C::m_damageMultiplierForDweller);
    builder.Add("EffectRange", &C::m_effectRange);
    builder.Add("TagAddedAfterShotForOneSecond", &C::m_tagAddedAfterShotForOneSecond);
    builder.Add("TagAddedToTargetAfterShot", &C::m_tagAddedToTargetAfterShot);
    builder.Add("SniperTriggerName", &C::m_sniperTriggerName);
    builder.Add("CoverTriggersName", &C::m_coverTriggersName);
    // The bracketed word is part of the registered name itself, so it has to stay for lookups by
    // this name to match.
    builder.Add("NoCrouchCoverTriggersName (optional)", &C::m_noCrouchCoverTriggersName);
    builder.Add("InstantKillTriggerName", &C::m_instantKillTriggerName);
    builder.Add("EntityTagForInstantKill", &C::m_entityTagForInstantKill);
    builder.Add("EnableRequiredTrigger", &C::m_enableRequiredTrigger);
    builder.Add("RequiredDwellerTriggerName", &C::m_requiredDwellerTriggerName);
    builder.Add("MissEffectsName", &C::m_missEffectsName);
    builder.Add("CoverHitOnCoveredPeopleProbability", &C::m_coverHitOnCoveredPeopleProbability);
    builder.Add("AnimationName", &C::m_animationName);
    // The Polish description says that, when this is set, every shot sound is attached to the
    // entity of this name instead of to the effect or the victim.
    builder.Add("SourceOfSoundEntityName", &C::m_sourceOfSoundEntityName, 0,
                "Jesli ustawione, kazdy dzwiek strzalu jest podpiety pod encje o tej nazwie zamiast pod "
                "efekt lub ofiare");
    builder.Add("OverrideSufferAnimation", &C::m_overrideSufferAnimation);
}

DravonComponent* DravonSniperLocationComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonSniperLocationComponent(this);
}

// ---- The delegate ----

DravonSniperLocationGameplayDelegate::DravonSniperLocationGameplayDelegate(DravonSniperLocationComponent* component,
                                                                           i32 role, bool crouch)
    : m_component(component), m_role(role), m_crouch(crouch)
{
}

DravonSniperLocationGameplayDelegate::~DravonSniperLocationGameplayDelegate() = default;

// Null once the component is gone: the delegate belongs to the trigger entity and may outlive the
// component, so both callers test the result. The cast is valid because the constructor accepts no
// other component type.
DravonSniperLocationComponent* DravonSniperLocationGameplayDelegate::GetComponent() const
{
    return static_cast<DravonSniperLocationComponent*>(m_component.Get());
}

namespace SniperLocationHooks
{
// The character a trigger's report stands for: the first game entity up the
// parent chain, the entity itself first.
DravonGameEntity* CharacterOf(Entity* entity)
{
    for (Entity* walk = entity; walk != nullptr; walk = walk->GetParent())
    {
        if (DravonGameEntity* character = DravonGameEntity::From(walk))
            return character;
    }
    return nullptr;
}
} // namespace SniperLocationHooks

void DravonSniperLocationGameplayDelegate::OnTriggerEnter(Entity* entity)
{
    DravonSniperLocationComponent* component = GetComponent();
    DravonGameEntity* character = SniperLocationHooks::CharacterOf(entity);
    if (component != nullptr && character != nullptr)
        component->OnEnter(m_role, m_crouch, *character);
}

void DravonSniperLocationGameplayDelegate::OnTriggerExit(Entity* entity)
{
    DravonSniperLocationComponent* component = GetComponent();
    DravonGameEntity* character = SniperLocationHooks::CharacterOf(entity);
    if (component != nullptr && character != nullptr)
        component->OnExit(m_role, *character);
}

// ---- The component ----

DravonSniperLocationComponent::DravonSniperLocationComponent(DravonSniperLocationComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    // The update event is what drives all timed fire; entering and leaving arrive separately,
    // through the delegates.
    SubscribeTo(DRAVON_EVENT_UPDATE);
}

// Falls back to one shared default configuration when the component was made without one, so
// callers can use the reference without a null test.
const DravonSniperLocationComponentConfig& DravonSniperLocationComponent::Settings() const
{
    static const DravonSniperLocationComponentConfig s_defaults;
    const auto* config = static_cast<const DravonSniperLocationComponentConfig*>(GetConfig());
    return config != nullptr ? *config : s_defaults;
}

// Null while detached or when the host is no game entity; the after-shot tag is then left alone,
// and a shot carries no attacker.
DravonGameEntity* DravonSniperLocationComponent::HostEntity() const
{
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

// Gives a trigger its role; an entity of another kind is skipped. A trigger holds one owned
// delegate, so when two settings name the same trigger, the role attached last is the one that
// counts.
void DravonSniperLocationComponent::AttachDelegate(Entity* entity, i32 role, bool crouch)
{
    if (TriggerEntity::From(entity) == nullptr)
        return;
    // The entity deletes the delegate it owned before.
    entity->SetGameplayDelegate(new DravonSniperLocationGameplayDelegate(this, role, crouch), true);
}

namespace SniperLocationLookup
{
// The entity named `name`; none for the empty name, which names no trigger.
Entity* Named(const NameString& name)
{
    return name.IsEmpty() ? nullptr : GetEntityManager().FindEntityByName(name.c_str());
}
// Clearing first lets the caller reuse one array: an empty name yields an empty list, not the
// result of the previous lookup.
void AllNamed(const NameString& name, Dynarray<Entity*>& out)
{
    out.Clear();
    if (!name.IsEmpty())
        GetEntityManager().FindEntitiesByName(name.c_str(), out);
}
} // namespace SniperLocationLookup

// Resolves the configured names once, when the component joins its host, and hooks the triggers
// found. The order of the attachments matters where names coincide, since a later one replaces an
// earlier one.
void DravonSniperLocationComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    const DravonSniperLocationComponentConfig& settings = Settings();
    using SniperLocationLookup::AllNamed;
    using SniperLocationLookup::Named;

    AttachDelegate(Named(settings.m_sniperTriggerName), kSniperRoleField, false);
    Dynarray<Entity*> found;
    // Cover may consist of several triggers sharing one name, so all of them are hooked, while the
    // field, required and instant-kill roles each take a single entity.
    AllNamed(settings.m_coverTriggersName, found);
    for (i32 i = 0; i < found.Size(); ++i)
        AttachDelegate(found[i], kSniperRoleCover, true);
    // These triggers give the same protection as the others; only the crouch flag differs, and
    // with it whether Sweep asks a dweller to play the covering animation.
    if (!settings.m_noCrouchCoverTriggersName.IsEmpty())
    {
        AllNamed(settings.m_noCrouchCoverTriggersName, found);
        for (i32 i = 0; i < found.Size(); ++i)
            AttachDelegate(found[i], kSniperRoleCover, false);
    }
    if (settings.m_enableRequiredTrigger)
        AttachDelegate(Named(settings.m_requiredDwellerTriggerName), kSniperRoleRequired, false);
    // Both settings are needed, so the instant-kill branch of OnEnter is reached only with a tag
    // to compare against.
    if (!settings.m_entityTagForInstantKill.IsEmpty() && !settings.m_instantKillTriggerName.IsEmpty())
        AttachDelegate(Named(settings.m_instantKillTriggerName), kSniperRoleInstantKill, false);
    // If the name finds nothing the weak pointer stays null, and shots sound at the victim or the
    // effect instead.
    if (!settings.m_sourceOfSoundEntityName.IsEmpty())
        m_shotSoundEntity = SafePointer<Entity>(Named(settings.m_sourceOfSoundEntityName));
}

void DravonSniperLocationComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                    void* result)
{
    (void)host;
    (void)payload;
    (void)result;
    if (eventId == DRAVON_EVENT_UPDATE)
        Update();
}

// Returns -1 for a character without an entry. An entry whose character was destroyed holds null
// and matches nobody; Sweep is what clears it.
i32 DravonSniperLocationComponent::FindEntry(const DravonGameEntity& character) const
{
    for (i32 i = 0; i < m_targets.Size(); ++i)
    {
        if (m_targets[i].Character.Get() == &character)
            return i;
    }
    return -1;
}

void DravonSniperLocationComponent::RemoveEntry(i32 index)
{
    m_targets.RemoveAt(index);
    // The target is stored by position, so removing an earlier entry shifts it down: with target 3
    // and entry 1 removed, the same character is now at 2 and the aim goes on undisturbed.
    if (m_currentTarget > index)
    {
        --m_currentTarget;
    }
    else if (m_currentTarget == index)
    {
        // A choice is never -2: the choice below is stored and aims anew.
        m_currentTarget = -2;
        // Without the reset, the next character sliding into the freed position would give the
        // same index as before and be taken for the old target, inheriting his finished aim.
        ChooseTarget(false);
    }
}

// Draws the wait from the open or the covered interval, depending on whether there is a target at
// this moment. A later change of target leaves the time as it is, unless ChooseTarget is told to
// shorten it.
void DravonSniperLocationComponent::ScheduleNextShot()
{
    const DravonSniperLocationComponentConfig& settings = Settings();
    const bool hasTarget = m_currentTarget >= 0;
    const float low = hasTarget ? settings.m_reloadTimeMin : settings.m_coveredReloadTimeMin;
    const float high = hasTarget ? settings.m_reloadTimeMax : settings.m_coveredReloadTimeMax;
    m_nextShotTime = SniperLocationClock::NowPlus(SniperLocationClock::Between(low, high));
}

// Picks the character in the field and out of cover who has been exposed longest, or -1 when there
// is none. With `shorten`, a newly found target also brings the next shot forward.
void DravonSniperLocationComponent::ChooseTarget(bool shorten)
{
    i32 choice = -1;
    for (i32 i = 0; i < m_targets.Size(); ++i)
    {
        const DravonSniperTargetEntry& entry = m_targets[i];
        if (!entry.InField || entry.CoverCount != 0)
            continue;
        // Earlier exposure wins: of two characters exposed since 10 s and 12 s, the first is
        // chosen. On a tie the earlier entry stays.
        if (choice < 0 || entry.ExposedSince < m_targets[choice].ExposedSince)
            choice = i;
    }
    // An unchanged choice must return here, or every call would restart the aim and put off the
    // shot.
    if (choice == m_currentTarget)
        return;
    m_currentTarget = choice;

    const DravonSniperLocationComponentConfig& settings = Settings();
    if (shorten && choice >= 0)
    {
        // A target after a spell of covered fire: the wait is cut by what
        // the covered interval is longer on average.
        const float difference = 0.5f * settings.m_coveredReloadTimeMax + 0.5f * settings.m_coveredReloadTimeMin -
                                 (0.5f * settings.m_reloadTimeMax + 0.5f * settings.m_reloadTimeMin);
        // With a covered interval of 10 to 20 s and an open one of 4 to 8 s, the averages are 15
        // and 6, so the shot comes 9 s sooner. The result may lie in the past, in which case only
        // the aim still delays it.
        m_nextShotTime -= Time::FromSeconds(static_cast<double>(difference));
    }
    // Each new target costs a fresh aim time. It is also set when the target is lost, without
    // effect, since only ShootTarget reads it.
    m_aimEndTime = SniperLocationClock::NowPlus(SniperLocationClock::Between(settings.m_aimTimeMin,
                                                                             settings.m_aimTimeMax));
}

void DravonSniperLocationComponent::PlayShotSound(Entity* entity)
{
    // The entry is chosen before its timing is looked up, so the delay values belong to the sound
    // that is played.
    const char* name = entity != nullptr ? "Weapons_SniperShot" : "Weapons_SniperShot3D";
    float delay = 0.0f;
    float variation = 0.0f;
    SoundEntriesContainer::GetSoundEntryRandomTimeValues(name, &delay, &variation);
    // Spreads the start evenly around the delay: with delay 0.5, variation 0.2 and a draw of 0.75
    // the sound starts after 0.4 s. A draw of 0 gives the longest wait, 0.7 s.
    const float startDelay = delay + variation * (1.0f - 2.0f * SniperLocationClock::Fraction());
    SoundEntriesContainer::PlaySoundEntry(name, entity, 0, startDelay, 1.0f, nullptr, 0);
}

// Updates the character's entry for the trigger role that reported him. Field and cover may be
// entered in either order, so each branch either extends an existing entry or creates one.
void DravonSniperLocationComponent::OnEnter(i32 role, bool crouch, DravonGameEntity& character)
{
    const DravonSniperLocationComponentConfig& settings = Settings();
    switch (role)
    {
    case kSniperRoleField:
    {
        // The dead are not listed; Sweep would only throw them out again.
        if (character.IsDead())
            return;
        bool wasInField = false;
        const i32 index = FindEntry(character);
        if (index >= 0)
        {
            DravonSniperTargetEntry& entry = m_targets[index];
            wasInField = entry.InField;
            entry.InField = true;
            // Exposure starts now only for someone out of cover. A character who enters the field
            // already covered gets his time when he leaves the last cover, in OnExit.
            if (entry.CoverCount == 0)
                entry.ExposedSince = SniperLocationClock::Now();
        }
        else
        {
            DravonSniperTargetEntry entry;
            entry.InField = true;
            entry.Character = SafePointer<DravonGameEntity>(&character);
            entry.ExposedSince = SniperLocationClock::Now();
            m_targets.Add(entry);
        }
        // Occupants are counted once per character, so a repeated enter report must not raise the
        // number: a single exit would not bring it back to zero.
        if (!wasInField)
        {
            // Only the first arrival starts the reload clock. Others walking in later do not push
            // the pending shot back.
            if (m_occupants == 0)
                ScheduleNextShot();
            ++m_occupants;
        }
        if (m_currentTarget != 0)
            ChooseTarget(false);
        break;
    }
    case kSniperRoleCover:
    {
        if (character.IsDead())
            return;
        const i32 index = FindEntry(character);
        if (index >= 0)
        {
            DravonSniperTargetEntry& entry = m_targets[index];
            // A count, not a flag, because cover triggers may overlap: inside two of them it is 2,
            // and leaving one gives 1, still covered.
            ++entry.CoverCount;
            entry.Crouch = crouch;
            // The target has just gained cover and no longer qualifies, so the aim moves to
            // another exposed character or to none.
            if (index == m_currentTarget)
                ChooseTarget(false);
        }
        else
        {
            // Cover reached before the field is remembered too, so that the character already
            // counts as covered when he steps into the field.
            DravonSniperTargetEntry entry;
            entry.CoverCount = 1;
            entry.Crouch = crouch;
            entry.Character = SafePointer<DravonGameEntity>(&character);
            entry.ExposedSince = kNever;
            m_targets.Add(entry);
        }
        break;
    }
    case kSniperRoleRequired:
        // This list only gates Update; being in it makes nobody a target.
        if (character.HasTag("Dweller"))
            m_requiredDwellers.Add(SafePointer<DravonGameEntity>(&character));
        break;
    case kSniperRoleInstantKill:
        if (character.HasTagName(settings.m_entityTagForInstantKill))
        {
            // This shot is fired on entry, regardless of reload, aim or cover, and takes the top
            // of the damage range without the dweller multiplier.
            DravonDamageEvent kill;
            kill.Damage = settings.m_damageMax;
            kill.Critical = true;
            kill.HitKind = DRAVON_HIT_SHOT;
            kill.InstantKill = true;
            kill.SufferFlag = false;
            // The hit may destroy the character: nothing of it is read after.
            SafePointer<DravonGameEntity> victim(&character);
            character.SendGameEvent(DRAVON_EVENT_REDUCEHP, &kill, true);
            // The configured sound entity comes first, then the victim. If the hit destroyed him,
            // null remains and PlayShotSound uses its entry for a shot without an entity.
            Entity* soundAt = m_shotSoundEntity.Get() != nullptr ? m_shotSoundEntity.Get() : victim.Get();
            PlayShotSound(soundAt);
            // Restarting the reload keeps a regular shot that was due from following immediately.
            ScheduleNextShot();
            m_tagEndTime = SniperLocationClock::OneSecondFromNow();
        }
        break;
    default:
        break;
    }
}

void DravonSniperLocationComponent::OnExit(i32 role, DravonGameEntity& character)
{
    switch (role)
    {
    case kSniperRoleField:
    {
        const i32 index = FindEntry(character);
        // Sweep may already have dropped a dead character and lowered the occupant count;
        // returning here keeps his late exit report from lowering it twice.
        if (index < 0)
            return;
        // Read before the entry can be removed: afterwards this index may belong to another
        // character or lie past the end.
        const bool wasInField = m_targets[index].InField;
        m_targets[index].InField = false;
        // A character still in cover keeps his entry, since the cover count is needed if he
        // returns to the field.
        if (m_targets[index].CoverCount == 0)
            RemoveEntry(index);
        if (wasInField)
            --m_occupants;
        break;
    }
    case kSniperRoleCover:
    {
        const i32 index = FindEntry(character);
        if (index < 0)
            return;
        DravonSniperTargetEntry& entry = m_targets[index];
        --entry.CoverCount;
        entry.Crouch = false;
        if (entry.CoverCount == 0)
        {
            if (!entry.InField)
            {
                RemoveEntry(index);
                // `entry` refers into the array that RemoveEntry has just changed, so it must not
                // be touched any more.
                return;
            }
            // Exposure restarts on leaving cover, which ranks him behind those who have been in
            // the open longer.
            entry.ExposedSince = SniperLocationClock::Now();
        }
        // An existing target is kept. Only when the sniper had none does the newly exposed
        // character get the shortened wait.
        if (m_currentTarget < 0)
            ChooseTarget(true);
        break;
    }
    case kSniperRoleRequired:
        if (character.HasTag("Dweller"))
        {
            // Walking backwards keeps a removal from shifting entries not yet checked, and every
            // duplicate of the character goes.
            for (i32 i = m_requiredDwellers.Size() - 1; i >= 0; --i)
            {
                if (m_requiredDwellers[i].Get() == &character)
                    m_requiredDwellers.RemoveAt(i);
            }
        }
        break;
    // Instant kill acts on entry alone, so leaving that trigger needs no work.
    default:
        break;
    }
}

void DravonSniperLocationComponent::Update()
{
    // While a required dweller is missing nothing below runs, the sweep and the tag update
    // included. Instant kills do not depend on this, as they are fired from OnEnter.
    if (Settings().m_enableRequiredTrigger && m_requiredDwellers.Size() == 0)
        return;
    // Comes before the shooting so that a target who died since the last update is replaced first
    // and no shot is spent on him.
    Sweep();
    // Having a target rules out covered fire, even while he is still being aimed at. Without one,
    // an occupied field draws fire at the cover as soon as the reload is over.
    if (m_currentTarget >= 0 && m_currentTarget < m_targets.Size())
        ShootTarget();
    else if (m_occupants != 0 && SniperLocationClock::HasCome(m_nextShotTime))
        ShootCover();
    UpdateAfterShotTag();
}

// Drops entries of dead or destroyed characters and has idle dwellers in crouch cover play the
// configured animation.
void DravonSniperLocationComponent::Sweep()
{
    const DravonSniperLocationComponentConfig& settings = Settings();
    i32 i = 0;
    while (i < m_targets.Size())
    {
        DravonGameEntity* character = m_targets[i].Character.Get();
        // A character that no longer exists can never leave its triggers:
        // its entry goes with the dead ones, so that it holds no target and
        // no place in the field.
        if (character == nullptr || character->IsDead())
        {
            // The exit report finds no entry after this, so the occupant count has to be corrected
            // here.
            if (m_targets[i].InField)
                --m_occupants;
            RemoveEntry(i);
            // The next entry has moved into position i, so the index must not advance.
            continue;
        }
        const DravonSniperTargetEntry& entry = m_targets[i];
        if (character->IsInGroups(DRAVON_GROUP_DWELLER) && entry.CoverCount > 0 && entry.Crouch)
        {
            bool animationPlaying = false;
            character->SendGameEvent(DRAVON_EVENT_CHECKIFSIMPLEANIMATIONSTILLPLAYING, &animationPlaying, true);
            DravonItemActionState action;
            character->SendGameEvent(DRAVON_EVENT_ISRUNNINGITEMACTION, &action, true);
            // Asked on every update, so the animation is requested only of a dweller who is idle:
            // a running one would be restarted, and a walk or an item action, even a pending one,
            // interrupted.
            if (!animationPlaying && !character->IsDuringMovement() && !action.Running && !action.HasPending)
            {
                DravonSimpleAnimationRequest request;
                request.Name = settings.m_animationName;
                request.Loop = 1;
                request.Pivot = 0;
                request.Accepted = 0;
                request.Duration = -1.0f;
                request.BlendTime = 0.0f;
                request.Force = 0;
                character->SendGameEvent(DRAVON_EVENT_PLAYSIMPLEANIMATION, &request, true);
            }
        }
        ++i;
    }
}

void DravonSniperLocationComponent::ShootTarget()
{
    // Both waits must be over: with the reload ending at 12 s and the aim at 13.5 s, the shot
    // falls at 13.5 s. The aim is not renewed after a shot, so further shots at the same target
    // wait for the reload alone.
    if (!SniperLocationClock::HasCome(m_nextShotTime) || !SniperLocationClock::HasCome(m_aimEndTime))
        return;
    // A weak copy, because the hit may destroy the character or change m_targets through its
    // events, and he is still needed afterwards.
    SafePointer<DravonGameEntity> target = m_targets[m_currentTarget].Character;
    // Only a living character is shot at.
    if (target.Get() == nullptr || target->IsDead())
        return;
    const DravonSniperLocationComponentConfig& settings = Settings();

    float damage = SniperLocationClock::Between(settings.m_damageMin, settings.m_damageMax);
    // A range of 20 to 40 with a draw of 0.5 gives 30; a dweller multiplier of 0.5 makes that 15.
    if (target->HasTag("Dweller"))
        damage *= settings.m_damageMultiplierForDweller;
    DravonDamageEvent shot;
    shot.Damage = damage;
    shot.Attacker = SafePointer<Entity>(HostEntity());
    shot.Critical = false;
    shot.HitKind = DRAVON_HIT_SHOT;
    shot.InstantKill = false;
    shot.HitAnimation = settings.m_overrideSufferAnimation;
    shot.SufferFlag = true;
    target->SendGameEvent(DRAVON_EVENT_REDUCEHP, &shot, true);

    // The hit may have destroyed the target.
    if (target.Get() != nullptr && !settings.m_tagAddedToTargetAfterShot.IsEmpty() &&
        !target->HasTagName(settings.m_tagAddedToTargetAfterShot))
        target->AddTag(settings.m_tagAddedToTargetAfterShot);
    // Falls back from the sound entity to the target, and to null if the hit destroyed him.
    PlayShotSound(m_shotSoundEntity.Get() != nullptr ? m_shotSoundEntity.Get() : target.Get());
    ScheduleNextShot();
    m_tagEndTime = SniperLocationClock::OneSecondFromNow();
}

// A shot while nobody is exposed: it harms no one and, by chance, restarts an impact effect near a
// covered character.
void DravonSniperLocationComponent::ShootCover()
{
    const DravonSniperLocationComponentConfig& settings = Settings();
    // Done first so that every early return below leaves the next shot scheduled; otherwise the
    // cover would be fired at on each update.
    ScheduleNextShot();
    m_tagEndTime = SniperLocationClock::OneSecondFromNow();
    Entity* soundEntity = m_shotSoundEntity.Get();
    // With a probability of 0.3, a draw of 0.5 is only heard and a draw of 0.2 looks for an
    // effect. At 1 the search is always made.
    if (SniperLocationClock::Fraction() > settings.m_coverHitOnCoveredPeopleProbability)
    {
        PlayShotSound(soundEntity);
        return;
    }

    DynarraySafe<SafePointer<SFXEntity>> candidates;
    NearEntitiesGatherer gatherer(GetEntityManager().GetEntityGrid());
    for (i32 i = 0; i < m_targets.Size(); ++i)
    {
        const DravonSniperTargetEntry& entry = m_targets[i];
        const DravonGameEntity* character = entry.Character.Get();
        // Only characters both in the field and in cover attract the impact; someone covered
        // outside the field is ignored.
        if (character == nullptr || !entry.InField || entry.CoverCount == 0)
            continue;
        gatherer.InitWithAllEntitiesWhoesOBBIsWithinRange3D(character->GetGlobalPosition(), settings.m_effectRange);
        for (i32 k = 0; k < gatherer.GetEntitiesNumber(); ++k)
        {
            Entity* near = gatherer.GetEntity(k);
            SFXEntity* effect = SFXEntity::From(near);
            // Duplicates are kept, so an effect within range of two covered characters is twice as
            // likely to be chosen.
            if (effect != nullptr && effect->GetName() == settings.m_missEffectsName)
                candidates.Add(SafePointer<SFXEntity>(effect));
        }
    }
    // Also protects the remainder below from a division by zero.
    if (candidates.Size() == 0)
    {
        PlayShotSound(soundEntity);
        return;
    }
    SFXEntity* chosen = candidates[static_cast<i32>(RandomMWC() % static_cast<u32>(candidates.Size()))].Get();
    if (chosen != nullptr)
        chosen->Restart(0, true);
    // Without a configured sound entity the shot is heard at the effect that was hit.
    PlayShotSound(soundEntity != nullptr ? soundEntity : chosen);
}

// Keeps the tag on the host until one second after the latest shot. Each shot moves the end time,
// so shots less than a second apart hold the tag without a gap.
void DravonSniperLocationComponent::UpdateAfterShotTag()
{
    const NameString& tag = Settings().m_tagAddedAfterShotForOneSecond;
    DravonGameEntity* location = HostEntity();
    if (tag.IsEmpty() || location == nullptr)
        return;
    if (SniperLocationClock::HasCome(m_tagEndTime))
    {
        if (location->HasTagName(tag))
            location->RemoveTag(tag);
    }
    else if (!location->HasTagName(tag))
    {
        // Added only when absent, so the repeated updates within that second do not add it again.
        location->AddTag(tag);
    }
}
