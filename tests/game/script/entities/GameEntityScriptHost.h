#pragma once
#include "../GameScriptHost.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "scene/CompoundEntity.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A component that answers chosen host events: it subscribes to each event
// of its answers, notes every event heard (its id) with the payload it came
// with, and runs the event's answer, when there is one, on the payload and
// the listener's result record (null outside the dispatches with results),
// as a real component would. The entity's host owns it once added.
class EventAnswerComponent : public DravonComponent
{
public:
    using Answer = std::function<void(void* payload, void* result)>;

    explicit EventAnswerComponent(std::map<i32, Answer> answers)
        : DravonComponent("EventAnswerComponent", nullptr), m_answers(std::move(answers))
    {
        for (const auto& answer : m_answers)
            SubscribeTo(answer.first);
    }

    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void* result) override
    {
        heard.push_back(eventId);
        payloads.push_back(payload);
        const auto found = m_answers.find(eventId);
        if (found != m_answers.end() && found->second)
            found->second(payload, result);
    }

    std::vector<i32> heard;
    std::vector<void*> payloads;

private:
    std::map<i32, Answer> m_answers;
};

// The real script host with the game's package and real game entities made
// from a template without parts. MakeEntity builds one, names it and
// stores it in the script global of that name, under its own script class;
// the fixture owns it and releases it before the host closes.
class GameEntityScriptHost : public GameScriptHost
{
protected:
    void TearDown() override
    {
        for (auto& entity : m_entities)
            entity->RemoveAllComponents();
        GameScriptHost::TearDown();
        m_entities.clear();
    }

    DravonGameEntity& MakeEntity(const char* global)
    {
        m_entities.push_back(std::make_unique<DravonGameEntity>());
        DravonGameEntity& entity = *m_entities.back();
        entity.InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
        entity.SetName(global);
        g_luaWrapper.PushObject(&entity);
        lua_setglobal(g_luaWrapper.GetState(), global);
        return entity;
    }

    EventAnswerComponent& AddAnswers(DravonGameEntity& entity,
                                     std::map<i32, EventAnswerComponent::Answer> answers)
    {
        auto* component = new EventAnswerComponent(std::move(answers));
        entity.AddComponent(component);
        return *component;
    }

    DravonGameEntityTemplate m_template;

private:
    std::vector<std::unique_ptr<DravonGameEntity>> m_entities;
};
