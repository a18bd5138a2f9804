/*
 * Puts the tag UNATTACKABLE on an entity, keeps it there until a diary event or another tag lifts
 * it, and hands out the texts spoken about the protected entity. The tag itself is the protection
 * state: joining a host sets it, and each update event tests it before looking for a reason to
 * remove it. The texts depend on separate state, the used flag, which both Take methods set and
 * SayFirstTimeTextOnSight tests.
 */
#include "game/characters/DravonNonAttackableComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/equipment/DravonSavedStateFlag.h"
#include "game/story/DravonDiary.h"

static const RTTIRegistration<DravonNonAttackableComponentEventsConfig> s_nonAttackableEventsRegistration;
static const RTTIRegistration<DravonNonAttackableComponentConfig> s_nonAttackableConfigRegistration;
static const RTTIRegistration<DravonNonAttackableComponent> s_nonAttackableComponentRegistration;

namespace NonAttackableParts
{
const NameString& UnattackableTag()
{
    static const NameString s_tag(DravonNonAttackableComponent::kUnattackableTag);
    return s_tag;
}
} // namespace NonAttackableParts

void DravonNonAttackableComponentEventsConfig::RegisterRTTI(
    RTTIClassBuilder<DravonNonAttackableComponentEventsConfig>& builder)
{
    builder.Add("TurnOffOnEvent", &DravonNonAttackableComponentEventsConfig::m_turnOffOnEvent);
    builder.Add("TurnOffOnEventGroup", &DravonNonAttackableComponentEventsConfig::m_turnOffOnEventGroup);
}

void DravonNonAttackableComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonNonAttackableComponentConfig>& builder)
{
    using C = DravonNonAttackableComponentConfig;
    builder.Add("AttackAttemptText", &C::m_attackAttemptText);
    builder.Add("FirstTimeText", &C::m_firstTimeText);
    builder.Add("TurnOffEvents", &C::m_turnOffEvents);
    builder.Add("TurnOffOnTag", &C::m_turnOffOnTag);
}

DravonComponent* DravonNonAttackableComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    // The component keeps this configuration as a plain pointer, so the configuration has to
    // outlive it. The variant changes nothing.
    return new DravonNonAttackableComponent(this);
}

DravonNonAttackableComponent::DravonNonAttackableComponent(DravonNonAttackableComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_protectionConfig(config)
{
    SubscribeTo(DRAVON_EVENT_UPDATE);
}

void DravonNonAttackableComponent::RegisterRTTI(RTTIClassBuilder<DravonNonAttackableComponent>& builder)
{
    builder.Add("IsEverUsed", &DravonNonAttackableComponent::m_isEverUsed, kPropertySavedInGame);
}

void DravonNonAttackableComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    // A host that is not a game entity is left untagged, and HandleGameEvent passes over it too.
    if (auto* entity = dynamic_cast<DravonGameEntity*>(&host))
        entity->AddTag(NonAttackableParts::UnattackableTag());
}

void DravonNonAttackableComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                   void* result)
{
    (void)payload;
    (void)result;
    if (eventId != DRAVON_EVENT_UPDATE)
        return;
    auto* entity = dynamic_cast<DravonGameEntity*>(&host);
    // Once the tag is gone the diary is no longer searched, until the component joins a host again
    // and the tag comes back.
    if (entity != nullptr && entity->HasTagName(NonAttackableParts::UnattackableTag()))
        EndProtectionWhenAllowed(*entity);
}

void DravonNonAttackableComponent::EndProtectionWhenAllowed(DravonGameEntity& entity) const
{
    if (m_protectionConfig == nullptr)
        return;
    const DravonDiary& diary = GetDravonDiary();
    for (const DravonNonAttackableComponentEventsConfig& event : m_protectionConfig->m_turnOffEvents)
    {
        if (event.m_turnOffOnEvent.IsEmpty() || event.m_turnOffOnEventGroup.IsEmpty())
            continue;
        // A negative answer means the diary does not hold the event; 0 already counts, so the
        // protection can end on the very day of the event. One event is enough, hence the break,
        // but the tag test below still runs.
        if (diary.GetDaysFromEvent(event.m_turnOffOnEventGroup, event.m_turnOffOnEvent) >= 0)
        {
            entity.RemoveTag(NonAttackableParts::UnattackableTag());
            break;
        }
    }
    const NameString& tag = m_protectionConfig->m_turnOffOnTag;
    if (!tag.IsEmpty() && entity.HasTagName(tag))
        entity.RemoveTag(NonAttackableParts::UnattackableTag());
}

NameString DravonNonAttackableComponent::TakeAttackAttemptText()
{
    // Set even when the text is empty or there is no configuration, so an attack attempt always
    // silences the later first-sight remark.
    m_isEverUsed = true;
    return m_protectionConfig != nullptr ? m_protectionConfig->m_attackAttemptText : NameString();
}

NameString DravonNonAttackableComponent::TakeFirstTimeText()
{
    m_isEverUsed = true;
    return m_protectionConfig != nullptr ? m_protectionConfig->m_firstTimeText : NameString();
}

void DravonNonAttackableComponent::SayFirstTimeTextOnSight(DravonGameEntity& seen)
{
    static const NameString s_className(kRTTIClassName);
    auto* protection = static_cast<DravonNonAttackableComponent*>(seen.FindComponentByClassName(s_className, false));
    if (protection == nullptr || protection->IsEverUsed())
        return;
    // Taking the text uses up the one remark before anyone is found to say it, so an empty text or
    // the lack of a focused dweller spends it as well.
    const NameString text = protection->TakeFirstTimeText();
    if (text.IsEmpty())
        return;
    if (DravonGameEntity* selected = GetDravonGameDelegate().GetFocusData().GetFocusedDweller())
        selected->Speak(text, nullptr);
}
