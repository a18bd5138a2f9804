#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/components/DravonSmartObjectEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class Entity;
struct DravonSmartItemIgnoredQuery;

// A character's own take on the smart items (shelter items idle characters
// use by themselves; the global DravonSmartObjectsConfig names their
// templates): templates it never uses, templates narrowed to named entities
// with their own chances, intro items handed out one by one, and its own
// chance and time period (negative: the global configuration's).
//
// As an additional configuration of an entity it also keeps its template
// list in step with the smart items present in the scene after each of the
// owner's updates (OnOwnerPostUpdate).
class DravonSmartObjectsComponentConfig
    : public RTTIReflected<DravonSmartObjectsComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSmartObjectsComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonSmartObjectsComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonSmartObjectsComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;
    // Makes the template list name exactly the smart-item templates present
    // in the scene: those of the live item entities with an item action tree
    // that the global configuration lists, in the order first met. Entries
    // of templates that stay keep their settings and order; templates that
    // are gone lose theirs; new ones are appended with no settings. Nothing
    // else is touched: configuration values changed while the game runs
    // (by scripts, the console) stay as they are.
    void OnOwnerPostUpdate() override;

    DynarraySafe<DravonSmartObjectEntry> m_smartObjectTemplates;
    float m_probability = -1.0f;
    float m_timePeriod = -1.0f;
};

// Answers the character's smart-item questions from its configuration:
// DRAVON_EVENT_GETSMARTITEMSPROBABILITY (229), DRAVON_EVENT_ISSMARTITEMIGNORED
// (228), DRAVON_EVENT_GETSMARTITEMSTIMEPERIOD (230) and
// DRAVON_EVENT_GETINTROSMARTITEM (231), with the payloads of
// DravonSmartItemQueries.h. The intro items of the configuration, in intro
// order, are queued when the component is attached; each is handed out
// once, and a name the scene does not hold is dropped for good. The queue is
// not saved.
class DravonSmartObjectsComponent : public RTTIReflected<DravonSmartObjectsComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSmartObjectsComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonSmartObjectsComponent>&) {}

    // `config` may be null: nothing is listed, and the global values answer.
    explicit DravonSmartObjectsComponent(DravonSmartObjectsComponentConfig* config);

    // Subscribes, then queues the configuration's intro items: by intro
    // index, equal indexes in list order.
    void OnAddToHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

    // The queued intro items' entity names, next first.
    i32 GetIntroQueueSize() const { return m_introQueue.Size(); }
    const NameString& GetQueuedIntroName(i32 index) const { return m_introQueue[index].entityName; }

private:
    struct IntroItem
    {
        NameString entityName;
        i32 introIndex = 0;
    };

    void AnswerIgnored(DravonSmartItemIgnoredQuery& query) const;
    float GetProbability() const;
    float GetTimePeriod() const;
    // The first queued intro item the entity manager finds by name, taken
    // off the queue with every missing name before it; null when none is.
    Entity* TakeIntroItem();
    void QueueIntroItem(const NameString& entityName, i32 introIndex);

    DravonSmartObjectsComponentConfig* m_smartConfig;
    DynarraySafe<IntroItem> m_introQueue;
};
