#pragma once
#include "../GameScriptHost.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentHost.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "scene/CompoundEntity.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A component that answers a chosen set of host events: it subscribes to
// each event id of its answers, writes every event heard into `heard` (its
// id as text, in order), and runs the event's answer function, when it is
// not empty, which writes into the payload as a real component would. Add
// it with the entity's AddComponent (the host reads the subscriptions
// then); the host owns it.
class AnsweringComponent : public DravonComponent
{
public:
    using AnswerFunction = std::function<void(void* payload)>;

    explicit AnsweringComponent(std::map<i32, AnswerFunction> answers)
        : DravonComponent("AnsweringComponent", nullptr), m_answers(std::move(answers))
    {
        for (const auto& answer : m_answers)
            SubscribeTo(answer.first);
    }

    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        heard.push_back(std::to_string(eventId));
        const auto found = m_answers.find(eventId);
        if (found != m_answers.end() && found->second)
            found->second(payload);
    }

    std::vector<std::string> heard;

private:
    std::map<i32, AnswerFunction> m_answers;
};

// The real script host with the game's package (GameScriptHost) and real
// item entities made from test templates without parts. MakeItem builds
// one, names it and stores it in the script global of that name, under the
// entity's own script class; the fixture owns it and releases it before the
// host closes.
class ItemScriptHost : public GameScriptHost
{
protected:
    // An in-memory item template under a resource name of the test's
    // choosing.
    struct NamedTemplate : DravonItemEntityTemplate
    {
        explicit NamedTemplate(const char* name) { SetResourceName(name); }
    };

    void TearDown() override
    {
        for (auto& item : m_items)
            item->RemoveAllComponents();
        GameScriptHost::TearDown();
        m_items.clear();
    }

    // An entity of type T made from `itemTemplate` (the fixture's own when
    // null).
    template <typename T = DravonItemEntity>
    T& MakeItem(const char* global, DravonItemEntityTemplate* itemTemplate = nullptr)
    {
        auto owned = std::make_unique<T>();
        T& item = *owned;
        m_items.push_back(std::move(owned));
        item.InitFromTemplate(itemTemplate != nullptr ? itemTemplate : &m_template,
                              CompoundEntity::kCreationFlagNoParts);
        item.SetName(global);
        ScriptCases::SetGlobal(&item, global);
        return item;
    }

    // An answering component added to `item` (owned by its host).
    AnsweringComponent& AddAnsweringComponent(DravonItemEntity& item,
                                              std::map<i32, AnsweringComponent::AnswerFunction> answers)
    {
        auto* component = new AnsweringComponent(std::move(answers));
        item.AddComponent(component);
        return *component;
    }

    DravonItemEntityTemplate m_template;

private:
    std::vector<std::unique_ptr<DravonItemEntity>> m_items;
};
