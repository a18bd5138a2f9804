/*
 * Answers four kinds of smart-item question by writing into the payload of the event that asks.
 * Attaching the component fills a queue of intro items sorted by index, and each intro request
 * takes from its front. The other answers leave the component unchanged and read the configuration
 * at the moment of asking, so a later edit of the template list shows in the next answer about an
 * item, but not in the queue.
 */
#include "game/entities/components/DravonSmartObjectsComponent.h"

#include "game/config/DravonSmartObjectsConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonSmartItemQueries.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

static const RTTIRegistration<DravonSmartObjectsComponent> s_smartObjectsComponentRegistration;

DravonSmartObjectsComponent::DravonSmartObjectsComponent(DravonSmartObjectsComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_smartConfig(config)
{
    SubscribeTo(DRAVON_EVENT_GETSMARTITEMSPROBABILITY);
    SubscribeTo(DRAVON_EVENT_ISSMARTITEMIGNORED);
    SubscribeTo(DRAVON_EVENT_GETSMARTITEMSTIMEPERIOD);
    SubscribeTo(DRAVON_EVENT_GETINTROSMARTITEM);
}

void DravonSmartObjectsComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    if (m_smartConfig == nullptr)
        return;
    for (const DravonSmartObjectEntry& entry : m_smartConfig->m_smartObjectTemplates)
    {
        for (const DravonSmartObjectEntityEntry& entity : entry.m_entities)
        {
            if (entity.m_introIndex >= 0)
                QueueIntroItem(entity.m_entityName, entity.m_introIndex);
        }
    }
}

void DravonSmartObjectsComponent::QueueIntroItem(const NameString& entityName, i32 introIndex)
{
    // After the last queued item whose index is not greater (upper bound),
    // so that equal indexes keep the order they were listed in.
    i32 low = 0;
    // The search narrows [low, high) until both meet at the insert position. With queued indexes
    // 0, 2, 2, 5 and a new 2: middle 2 holds 2, so low becomes 3; middle 3 holds 5, so high
    // becomes 3; the item goes in at 3, behind both equal ones.
    i32 high = m_introQueue.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        if (m_introQueue[middle].introIndex <= introIndex)
            low = middle + 1;
        else
            high = middle;
    }
    IntroItem item;
    item.entityName = entityName;
    item.introIndex = introIndex;
    m_introQueue.InsertAt(item, low);
}

void DravonSmartObjectsComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                  void* result)
{
    (void)host;
    (void)result;
    // Every answer is written through the payload, so without one there is nothing to do. The
    // casts below rely on the sender pairing each event with its own struct; the probability and
    // time period events share one.
    if (payload == nullptr)
        return;
    switch (eventId)
    {
    case DRAVON_EVENT_ISSMARTITEMIGNORED:
        AnswerIgnored(*static_cast<DravonSmartItemIgnoredQuery*>(payload));
        break;
    case DRAVON_EVENT_GETSMARTITEMSPROBABILITY:
        static_cast<DravonSmartItemsValueQuery*>(payload)->Value = GetProbability();
        break;
    case DRAVON_EVENT_GETSMARTITEMSTIMEPERIOD:
        static_cast<DravonSmartItemsValueQuery*>(payload)->Value = GetTimePeriod();
        break;
    case DRAVON_EVENT_GETINTROSMARTITEM:
        static_cast<DravonIntroSmartItemQuery*>(payload)->Item = TakeIntroItem();
        break;
    default:
        break;
    }
}

void DravonSmartObjectsComponent::AnswerIgnored(DravonSmartItemIgnoredQuery& query) const
{
    // These values replace whatever the sender filled in. They stand as the answer when there is
    // no configuration, no candidate or no entry for the template: allowed, with a chance of 1.
    query.Ignored = false;
    query.Listed = false;
    query.Probability = 1.0f;
    if (m_smartConfig == nullptr || query.Candidate == nullptr)
        return;
    const NameString templateName = GetSmartObjectTemplateName(query.Candidate);
    const DravonSmartObjectEntry* listed = nullptr;
    for (const DravonSmartObjectEntry& entry : m_smartConfig->m_smartObjectTemplates)
    {
        if (entry.m_templateName == templateName)
        {
            // The first entry with the template's name decides; a second entry of the same name is
            // not looked at.
            listed = &entry;
            break;
        }
    }
    if (listed == nullptr)
        return;
    query.Listed = true;
    query.Ignored = listed->m_exclude;
    if (listed->m_exclude || listed->m_entities.IsEmpty())
        return;

    // A template narrowed to named entities allows only those (the last
    // matching regular entry gives the chance); entities that are only
    // intro items are never picked by the ordinary search; a list of intro
    // items alone leaves every other entity of the template allowed.
    const NameString& candidateName = query.Candidate->GetName();
    // Say the list holds BedA as a regular entry with 0.5 and BedB as an intro item. BedA is
    // allowed at 0.5, BedB is ignored, and so is an unlisted BedC because a regular entry exists.
    // With BedB alone in the list, BedC is allowed at 1. An entity listed both ways counts as
    // regular.
    bool regularMatch = false;
    bool anyRegular = false;
    bool introMatch = false;
    for (const DravonSmartObjectEntityEntry& entity : listed->m_entities)
    {
        const bool matches = entity.m_entityName == candidateName;
        if (entity.m_introIndex < 0)
        {
            anyRegular = true;
            if (matches)
            {
                query.Probability = entity.m_probability;
                regularMatch = true;
            }
        }
        else if (matches)
        {
            introMatch = true;
        }
    }
    if (!regularMatch && (anyRegular || introMatch))
        query.Ignored = true;
}

float DravonSmartObjectsComponent::GetProbability() const
{
    // Zero is a setting of its own and is returned as it is; only a negative value, such as the
    // default -1, falls through to the global one.
    if (m_smartConfig != nullptr && m_smartConfig->m_probability >= 0.0f)
        return m_smartConfig->m_probability;
    return GetDravonSmartObjectsConfig().m_probability;
}

float DravonSmartObjectsComponent::GetTimePeriod() const
{
    if (m_smartConfig != nullptr && m_smartConfig->m_timePeriod >= 0.0f)
        return m_smartConfig->m_timePeriod;
    return GetDravonSmartObjectsConfig().m_timePeriod;
}

Entity* DravonSmartObjectsComponent::TakeIntroItem()
{
    EntityManager& manager = GetEntityManager();
    while (!m_introQueue.IsEmpty())
    {
        // The name refers into the queue's first element, so the lookup has to come before
        // RemoveAt. The element goes whether or not an entity was found, which also makes the loop
        // end: each pass shortens the queue by one.
        const NameString& name = m_introQueue[0].entityName;
        Entity* found = name.IsEmpty() ? nullptr : manager.FindEntityByName(name.c_str());
        m_introQueue.RemoveAt(0);
        if (found != nullptr)
            return found;
    }
    return nullptr;
}
