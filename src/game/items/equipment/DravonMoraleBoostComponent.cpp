/*
 * Adds a character's comfort to the running scene and changes the dwellers' depression when a day
 * begins. Attaching to a host or joining the shelter leads to ApplyComfort, and leaving the host
 * leads to WithdrawComfort. One flag ties the two together, so the comfort is not counted twice or
 * taken back without having been added. The daily change does not depend on that flag.
 */
#include "game/items/equipment/DravonMoraleBoostComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"

static const RTTIRegistration<DravonMoraleBoostComponentConfig> s_moraleBoostConfigRegistration;
static const RTTIRegistration<DravonMoraleBoostComponent> s_moraleBoostComponentRegistration;

void DravonMoraleBoostComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonMoraleBoostComponentConfig>& builder)
{
    using C = DravonMoraleBoostComponentConfig;
    builder.Add("DepressionChangeOnDayBegin", &C::m_depressionChangeOnDayBegin);
    builder.Add("ComfortModifier", &C::m_comfortModifier);
    builder.Add("ComfortClass", &C::m_comfortClass);
}

DravonComponent* DravonMoraleBoostComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonMoraleBoostComponent(this);
}

DravonMoraleBoostComponent::DravonMoraleBoostComponent(DravonMoraleBoostComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_moraleConfig(config)
{
    // The day's beginning drives the depression change; the join event serves guests, whose
    // comfort OnAddToHost leaves out.
    SubscribeTo(DRAVON_EVENT_DAYBEGIN);
    SubscribeTo(DRAVON_EVENT_ONJOINSHELTER);
}

void DravonMoraleBoostComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    static const NameString s_guest(kGuestTag);
    const auto* character = dynamic_cast<const DravonGameEntity*>(&host);
    // A host that is not a DravonGameEntity has no tag to check here, so it is treated like a
    // resident and the comfort is applied.
    if (character != nullptr && character->HasTagName(s_guest))
        return;
    ApplyComfort();
}

void DravonMoraleBoostComponent::OnRemoveFromHost(DravonComponentHost& host)
{
    DravonComponent::OnRemoveFromHost(host);
    WithdrawComfort();
}

void DravonMoraleBoostComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                 void* result)
{
    (void)host;
    (void)payload;
    (void)result;
    if (eventId == DRAVON_EVENT_ONJOINSHELTER)
        ApplyComfort();
    else if (eventId == DRAVON_EVENT_DAYBEGIN)
        ChangeDwellersDepression();
}

void DravonMoraleBoostComponent::ApplyComfort()
{
    DravonScene* scene = GetRunningDravonScene();
    // Returning for want of a scene leaves the flag clear, so a later join event can still add the
    // comfort.
    if (m_comfortApplied || m_moraleConfig == nullptr || scene == nullptr)
        return;
    scene->AddComfort(m_moraleConfig->m_comfortModifier, m_moraleConfig->m_comfortClass);
    m_comfortApplied = true;
}

void DravonMoraleBoostComponent::WithdrawComfort()
{
    if (!m_comfortApplied)
        return;
    // The flag drops even when no scene runs, so attaching again can add the comfort anew. It was
    // set only after ApplyComfort found a configuration, which is why none is checked for below.
    // With a ComfortModifier of 2, ApplyComfort added 2 and this adds -2 under the same class.
    m_comfortApplied = false;
    // The scene that took the comfort is gone with its tally when there is
    // none running.
    if (DravonScene* scene = GetRunningDravonScene())
        scene->AddComfort(-m_moraleConfig->m_comfortModifier, m_moraleConfig->m_comfortClass);
}

void DravonMoraleBoostComponent::ChangeDwellersDepression() const
{
    const DravonScene* scene = GetRunningDravonScene();
    if (m_moraleConfig == nullptr || scene == nullptr)
        return;
    static const NameString s_depressed(kDepressionParameter);
    // A copy: a dweller's dependency solve may change the scene's list.
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    scene->CopyDwellers(dwellers);
    for (const SafePointer<DravonGameEntity>& dweller : dwellers)
        DravonItemEntity::AddParameterValue(DravonItemEntity::From(dweller.Get()), s_depressed,
                                            m_moraleConfig->m_depressionChangeOnDayBegin);
}
