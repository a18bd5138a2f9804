/*
 * Keeps an entity's health and turns hits into their consequences: feedback, lost health, death, a
 * record on the blackboard and a hit animation. Everything after attachment is driven by game
 * events, which HandleGameEvent passes to one method each. The health value is shared by hits, by
 * direct setting as a fraction, and by the "Wounded" parameter, which overwrites it. The bar
 * elements belong to the in-game screen and may be absent, so each use looks them up and tests
 * them first, and health works the same without a bar.
 */
#include "game/entities/components/DravonHPComponent.h"

#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/random/Rand.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "game/entities/components/DravonHPQuery.h"
#include "game/entities/components/DravonHitAnimationName.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonSufferRequest.h"
#include "game/story/DravonDiary.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "ui/UIElement.h"

static const RTTIRegistration<DravonHPComponentConfig> s_hpConfigRegistration;
static const RTTIRegistration<DravonHPComponent> s_hpComponentRegistration;

namespace
{
// The name is built on the first call and then reused, so per-event look-ups do not build it
// again. The two functions below work the same way.
const NameString& HPShieldParameter()
{
    static const NameString s_name("Shield");
    return s_name;
}

const NameString& HPWoundedParameter()
{
    static const NameString s_name("Wounded");
    return s_name;
}

const NameString& HPWoundedMaxParameter()
{
    static const NameString s_name("WoundedMaxValue");
    return s_name;
}

// An item entity's parameter; 0 for other entities and absent parameters.
float HPParameterOf(DravonGameEntity& entity, const NameString& name)
{
    const DravonItemEntity* item = DravonItemEntity::From(&entity);
    return item != nullptr ? item->GetParameterValue(name) : 0.0f;
}

// The pad vibration of a hurt dweller: three strengths and a duration.
Vector HPDwellerDamageVibration()
{
    const DravonMainParams& params = GetDravonMainParams();
    const float strength = params.m_gamepadVibrationDwellerDamageStrength;
    return Vector(strength, strength, strength, params.m_gamepadVibrationDwellerDamageDuration);
}

float HPClampUnit(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}
} // namespace

void DravonHPComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonHPComponentConfig>& builder)
{
    builder.Add("Health", &DravonHPComponentConfig::m_health);
    builder.Add("VisibleInUI", &DravonHPComponentConfig::m_visibleInUI);
}

DravonComponent* DravonHPComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonHPComponent(this);
}

DravonHPComponent::DravonHPComponent(DravonHPComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_hpConfig(config)
{
    SubscribeTo(DRAVON_EVENT_REDUCEHP);
    SubscribeTo(DRAVON_EVENT_UPDATE);
    SubscribeTo(DRAVON_EVENT_DIE);
    SubscribeTo(DRAVON_EVENT_SETHPPERCENTAGE);
    SubscribeTo(DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS);
    SubscribeTo(DRAVON_EVENT_GETHP);
}

// Falls back to one shared default configuration, so callers can read settings without a null test
// of their own.
const DravonHPComponentConfig& DravonHPComponent::Settings() const
{
    static const DravonHPComponentConfig s_defaults;
    return m_hpConfig != nullptr ? *m_hpConfig : s_defaults;
}

float DravonHPComponent::GetMaximumHealth() const
{
    return Settings().m_health;
}

DravonGameEntity* DravonHPComponent::GetEntity() const
{
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

void DravonHPComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    // Health is filled before the early returns below, because an entity that gets no bar still
    // needs its full health.
    m_health = GetMaximumHealth();
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr || !Settings().m_visibleInUI)
        return;
    MeshEntity* body = entity->GetCollidableChild();
    if (body == nullptr)
        return;
    // Only the bar is left out for such an enemy; it takes damage and dies like the others.
    if (entity->IsInGroups(DRAVON_GROUP_ENEMY) && GetDravonMainParams().m_hideEnemyHPBar)
        return;
    if (DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen())
        UseHealthBar(screen->CreateHealthBar(body));
}

// Takes the three parts the component works with: the root is hidden at death, "BarElement" is
// scaled with the health, and "HP" is shown or hidden on updates. A null root clears all three,
// which turns the bar code off.
void DravonHPComponent::UseHealthBar(UIElement* barRoot)
{
    m_barRoot = barRoot;
    m_barFill = barRoot != nullptr ? barRoot->FindElementByName("BarElement") : nullptr;
    m_barValue = barRoot != nullptr ? barRoot->FindElementByName("HP") : nullptr;
}

void DravonHPComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                        void* result)
{
    (void)host;
    (void)result;
    switch (eventId)
    {
    case DRAVON_EVENT_UPDATE:
        UpdateHP();
        return;
    case DRAVON_EVENT_DIE:
        // Kill hides the bar too; this case covers deaths that do not come from a hit handled
        // here.
        HideBar();
        return;
    case DRAVON_EVENT_REDUCEHP:
        if (payload != nullptr)
            ReduceHP(*static_cast<DravonDamageEvent*>(payload));
        return;
    case DRAVON_EVENT_SETHPPERCENTAGE:
        if (payload == nullptr)
            return;
        // The payload is a fraction of the maximum, not hit points: 0.25 with a maximum of 80
        // gives 20.
        m_health = GetMaximumHealth() * *static_cast<const float*>(payload);
        RefreshBar();
        return;
    case DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS:
        if (DravonGameEntity* entity = GetEntity())
            FollowWounded(*entity);
        return;
    case DRAVON_EVENT_GETHP:
        if (payload == nullptr)
            return;
        static_cast<DravonHPQuery*>(payload)->Current = m_health;
        static_cast<DravonHPQuery*>(payload)->Maximum = GetMaximumHealth();
        return;
    default:
        return;
    }
}

// The order matters: health is settled first, including a possible death, and only then is it
// broadcast and the hit recorded, so both carry the final result.
void DravonHPComponent::ReduceHP(DravonDamageEvent& hit)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    // Returns before anything is changed, so a protected dweller shows no feedback, keeps no
    // record of the hit and leaves the sender's record as it was.
    if (GetDravonGameDelegate().IsBulletproofCheatEnabled() && entity->HasTag("Dweller"))
        return;
    // The record comes from the sender, so an old answer in it must not pass for this hit's.
    hit.Killed = false;
    if (hit.Damage > 0.0f && !hit.EffectsAlreadyRaised)
        ShowHitFeedback(*entity, hit);

    if (hit.InstantKill)
    {
        m_health = 0.0f;
    }
    else
    {
        // A hit never heals: damage at or below 0, or a "Shield" above 1,
        // removes nothing.
        float damage = hit.Damage;
        // "Shield" is the fraction of damage held off: 20 damage with 0.25 removes 15. With 1.5
        // the result is -10, which the next test drops.
        if (damage > 0.0f)
            damage *= 1.0f - HPParameterOf(*entity, HPShieldParameter());
        if (damage > 0.0f)
            m_health -= damage;
    }

    // Exactly 0 counts as dead. With 10 health left, a hit of 25 gives -15 here, and Kill sets it
    // to 0 before the broadcast below.
    if (m_health > 0.0f)
        RefreshBar();
    else
        Kill(*entity, hit);
    entity->BroadcastHP(m_health, GetMaximumHealth());
    RecordHit(*entity, hit);
    // Other kinds of hit request no animation from here. A shot that kills still makes the
    // request, after the death was handled.
    if (hit.HitKind == DRAVON_HIT_SHOT)
        RequestHitAnimation(*entity, hit);
}

void DravonHPComponent::ShowHitFeedback(DravonGameEntity& entity, const DravonDamageEvent& hit)
{
    if (entity.IsInGroups(DRAVON_GROUP_DWELLER))
        GetDravonGameDelegate().RequestVibration(HPDwellerDamageVibration());
    const NameString& templateName = GetDravonGraphicsConfig().m_hitVisualizationTemplateName;
    // Without a template the hit goes on unseen.
    if (templateName.IsEmpty())
        return;
    Entity* shown = GetEntityManager().CreateEntityInGame(templateName.c_str(), &entity, Matrix::ONE, 0);
    if (shown == nullptr)
        return;
    // Without a collidable child the visualisation stays at the entity's
    // own place.
    if (MeshEntity* body = entity.GetCollidableChild())
    {
        Vector centre;
        body->ComputeWorldBounds().GetCenter(centre);
        shown->SetGlobalPosition(centre);
    }
    // The side selects the turn: 1 gives -90 and 0 gives no turn. The rotation is set in the
    // world, so it does not add to the entity's own.
    shown->SetGlobalRotation(Vector(0.0f, 0.0f, -90.0f * static_cast<float>(hit.ShotSide), 0.0f));
}

// Ends the entity's life for ReduceHP. The attacker is looked up only after Die has run, and the
// diary gets an entry only when a dweller did the killing; other kills still count but are not
// logged.
void DravonHPComponent::Kill(DravonGameEntity& entity, DravonDamageEvent& hit)
{
    m_health = 0.0f;
    HideBar();
    entity.Die(NameString(), hit.HitKind, hit.DeathAnimationFlag, hit.HitDirection);
    // An attacker that is gone by now gives no entry.
    Entity* attacker = hit.Attacker.Get();
    if (attacker != nullptr)
    {
        const NameString victimName = entity.GetDwellerName();
        DravonGameEntity* killer = DravonGameEntity::From(attacker);
        if (killer != nullptr && attacker->IsInGroups(DRAVON_GROUP_DWELLER))
            GetDravonDiary().LogCharacterKilled(killer, victimName, 0);
    }
    // Answers the sender and the listeners that come later, and is set before RecordHit copies the
    // hit.
    hit.Killed = true;
}

// Leaves a copy of the hit on the entity's blackboard at age 0. UpdateHP ages and removes these
// entries; an entity without the variable keeps no such history.
void DravonHPComponent::RecordHit(DravonGameEntity& entity, const DravonDamageEvent& hit)
{
    DravonHPReducers* reducers = GetHPReducersVariable(entity.GetAIBlackboard());
    if (reducers == nullptr)
        return;
    DravonHPReducerEntry entry;
    entry.hit = hit;
    entry.age = 0;
    reducers->entries.Add(entry);
}

void DravonHPComponent::RequestHitAnimation(DravonGameEntity& entity, const DravonDamageEvent& hit)
{
    // A character climbing up is knocked down by a critical shot and plays
    // no hit animation.
    if (entity.IsClimbingUp(true))
    {
        if (hit.Critical)
            entity.SendGameEvent(DRAVON_EVENT_PUSHDOWN, nullptr, true);
        return;
    }
    // The defaults describe an ordinary hit. Only a critical hit without an animation of its own
    // changes duration, push and continuation further down.
    DravonSufferRequest request;
    request.Duration = -1.0f;
    request.ContinueAction = 1;
    request.Accepted = 0;
    request.AsPush = hit.SufferFlag ? 1 : 0;
    request.NoSufferState = 0;
    request.Interruptible = 0;
    request.DuringRunStartOrStop = 0;
    // A named animation wins over the generated one, and the critical settings in the other branch
    // are then not applied, so the duration stays -1.
    if (!hit.HitAnimation.IsEmpty())
    {
        request.Name = hit.HitAnimation;
        request.DuringRunStartOrStop = 1;
    }
    else
    {
        DravonHitAnimationShape shape;
        shape.onSpecialLink = entity.IsOnSpecialLink(true);
        shape.shotSide = hit.ShotSide;
        shape.critical = hit.Critical;
        shape.inCover = hit.InCover;
        shape.variantDraw = Rand();
        request.Name = BuildDravonHitAnimationName(shape);
        if (hit.Critical)
        {
            request.Duration = GetDravonMainParams().m_criticalHitAnimationTime;
            request.AsPush = 1;
            request.ContinueAction = 0;
        }
    }
    request.NoSufferState = 1;
    entity.SendGameEvent(DRAVON_EVENT_SUFFER, &request, true);
}

// Runs once per update event. Old hits are aged before the test for a bar, so the list also
// shrinks for entities that show none.
void DravonHPComponent::UpdateHP()
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    if (DravonHPReducers* reducers = GetHPReducersVariable(entity->GetAIBlackboard()))
    {
        DynarraySafe<DravonHPReducerEntry>& entries = reducers->entries;
        for (i32 i = 0; i < entries.Size();)
        {
            // The index moves on only when nothing was removed, because removal puts another entry
            // at this place. An entry starts at 0, so with a lifetime of 3 it would go on the
            // third update.
            if (++entries[i].age >= kHPReducerLifetime)
                entries.RemoveAt(i);
            else
                ++i;
        }
    }
    if (m_barRoot.Get() == nullptr)
        return;
    bool visible = true;
    if (GetDravonMainParams().m_showHPBarsOnlyInCombatMode)
    {
        visible = false;
        // The focused dweller decides for every bar, not the entity that owns it. With nobody
        // focused, or when no component answers the event, the value stays hidden.
        if (DravonGameEntity* focused =
                DravonGameEntity::From(GetDravonGameDelegate().GetFocusData().GetFocusedDweller()))
        {
            bool inCombat = false;
            focused->SendGameEvent(DRAVON_EVENT_ISINCOMBATMODE, &inCombat, true);
            visible = inCombat;
        }
    }
    if (entity->IsDead())
        visible = false;
    // The element is touched only when the wanted state changes, not on every update.
    if (visible == m_shown)
        return;
    m_shown = visible;
    if (UIElement* value = m_barValue.Get())
        value->SetVisible(visible);
}

void DravonHPComponent::RefreshBar()
{
    UIElement* fill = m_barFill.Get();
    if (fill == nullptr)
        return;
    // A maximum of 0 or less is bad data: an empty bar, never a division by
    // zero.
    const float maximum = GetMaximumHealth();
    // Only the first axis follows the health: 30 of 120 scales the fill to 0.25.
    fill->SetScale(maximum > 0.0f ? m_health / maximum : 0.0f, 1.0f, 1.0f);
}

// Derives health from the wound level and overwrites the current value, so earlier damage does not
// add to it. It does not run Kill, even when the result is 0.
void DravonHPComponent::FollowWounded(DravonGameEntity& entity)
{
    DravonItemEntity* item = DravonItemEntity::From(&entity);
    if (item == nullptr)
        return;
    const float woundedMax = item->GetParameterValue(HPWoundedMaxParameter());
    // An absent parameter reads as 0 and ends here with the health unchanged, which also keeps the
    // division below from dividing by zero.
    if (!(woundedMax > 0.0f))
        return;
    // With "Wounded" 1 of 4 and a maximum of 100 the health becomes 75. "Wounded" 5 of 4 would
    // give -0.25, which the clamp turns into 0.
    m_health =
        HPClampUnit(1.0f - item->GetParameterValue(HPWoundedParameter()) / woundedMax) * GetMaximumHealth();
    RefreshBar();
}

// Hides the whole bar. UpdateHP does not bring it back, since it switches only the value element.
void DravonHPComponent::HideBar()
{
    if (UIElement* root = m_barRoot.Get())
        root->Hide();
}
