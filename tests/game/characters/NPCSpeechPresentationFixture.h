#pragma once
// A visitor (the owner, tagged "NPCSpeechAction") with a conversation on
// it, and a dweller to talk to it (the user), over the conversation
// services' spy. Both characters write into the spy's call list what the
// conversation does to them besides the services: tag changes
// ("user AddTag ForceSelection"), the shut-up event ("user:102") and, for
// the user, animation-tag changes ("user:5"); so one list shows the whole
// order. The diary, the day and the log are the game's own.
#include "../entities/RecordingComponent.h"
#include "NPCDialogueServicesSpy.h"
#include "game/characters/DravonNPCSpeechComponent.h"
#include "game/characters/DravonNPCSpeechComponentConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "scene/MeshEntity.h"
#include "scene/entities/EntityConstants.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace npcspeechtest
{
// An item entity whose tag changes go into a call list.
class TalkingCharacter : public DravonItemEntity
{
public:
    TalkingCharacter(std::vector<std::string>& calls, std::string label) : m_calls(calls), m_label(std::move(label))
    {
    }
    i32 AddTag(const NameString& tag) override
    {
        m_calls.push_back(m_label + " AddTag " + tag.c_str());
        return DravonItemEntity::AddTag(tag);
    }
    void RemoveTag(const NameString& tag) override
    {
        m_calls.push_back(m_label + " RemoveTag " + tag.c_str());
        DravonItemEntity::RemoveTag(tag);
    }
    // A body (collidable child) so that the character has animation tags.
    MeshEntity& AddBody()
    {
        auto* body = new MeshEntity();
        body->SetEntityKind(ENTITY_MESH);
        body->SetParent(this);
        return *body;
    }

private:
    std::vector<std::string>& m_calls;
    std::string m_label;
};

class NPCSpeechPresentationFixture : public ::testing::Test
{
protected:
    static constexpr i32 kComponentId = 7;

    void SetUp() override
    {
        GetDravonDiary().Clear();
        m_savedDay = GetDravonGlobalState().GetCurrentDay();
        GetDravonGlobalState().SetCurrentDay(4);
        m_config = std::make_unique<DravonNPCSpeechComponentConfig>();
        m_config->m_componentId = kComponentId;
        m_owner = std::make_unique<TalkingCharacter>(m_spy.m_calls, "owner");
        m_user = std::make_unique<TalkingCharacter>(m_spy.m_calls, "user");
        m_owner->SetName("Visitor");
        m_user->SetName("Dweller");
        m_owner->SetGlobalPosition(Vector(6.0f, 0.0f, 4.0f, 1.0f));
        m_user->SetGlobalPosition(Vector(2.0f, 0.0f, 0.0f, 1.0f));
        m_owner->AddTag(NameString(DravonNPCSpeechComponent::kSpeechActionTag));
        m_owner->AddComponent(new RecordingComponent(m_spy.m_calls, "owner", {DRAVON_EVENT_SHUTUP}));
        m_user->AddComponent(
            new RecordingComponent(m_spy.m_calls, "user", {DRAVON_EVENT_SHUTUP, DRAVON_EVENT_ANIMATIONTAGSCHANGED}));
    }
    void TearDown() override
    {
        // The components point at their configurations: they go first.
        m_owner->RemoveAllComponents();
        m_owner.reset();
        m_user.reset();
        m_config.reset();
        m_extraConfigs.clear();
        GetDravonDiary().Clear();
        GetDravonGlobalState().SetCurrentDay(m_savedDay);
    }

    // The conversation of the fixture's configuration on the owner.
    DravonNPCSpeechComponent& Attach() { return Attach(*m_config); }
    DravonNPCSpeechComponent& Attach(DravonNPCSpeechComponentConfig& config)
    {
        auto* component = static_cast<DravonNPCSpeechComponent*>(config.CreateComponent(0));
        m_owner->AddComponent(component);
        return *component;
    }
    // Another configuration the fixture keeps until the owner is gone.
    DravonNPCSpeechComponentConfig& NewConfig(i32 componentId)
    {
        m_extraConfigs.push_back(std::make_unique<DravonNPCSpeechComponentConfig>());
        m_extraConfigs.back()->m_componentId = componentId;
        return *m_extraConfigs.back();
    }

    // An item-action event to the owner, as the action's script raises it.
    void Send(i32 eventId, void* value = nullptr, DravonGameEntity* user = nullptr, i32 componentId = kComponentId,
              i64 index = 0)
    {
        DravonActionEventData data;
        data.Value = value;
        data.User = user;
        data.ComponentId = componentId;
        data.Index = index;
        m_owner->SendGameEvent(eventId, &data, true);
    }
    void Start(i32 componentId = kComponentId)
    {
        Send(DRAVON_EVENT_SETACTIONENTITY, nullptr, m_user.get(), componentId);
    }
    void Complete(i32 componentId = kComponentId)
    {
        Send(DRAVON_EVENT_ITEMACTION_COMPLETE, nullptr, nullptr, componentId);
    }
    void Interrupt(i32 componentId = kComponentId)
    {
        Send(DRAVON_EVENT_ITEMACTION_INTERUPTED, nullptr, nullptr, componentId);
    }
    // The run permission for `user`; `unanswered` when nobody answers.
    bool CanRun(DravonGameEntity* user, i32 componentId = kComponentId, bool unanswered = false)
    {
        bool answer = unanswered;
        Send(DRAVON_EVENT_CAN_RUN_ACTION, &answer, user, componentId);
        return answer;
    }
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> calls;
        calls.swap(m_spy.m_calls);
        return calls;
    }

    NPCDialogueServicesSpy m_spy;
    ScopedNPCDialogueServicesSpy m_installed{m_spy};
    std::unique_ptr<DravonNPCSpeechComponentConfig> m_config;
    std::vector<std::unique_ptr<DravonNPCSpeechComponentConfig>> m_extraConfigs;
    std::unique_ptr<TalkingCharacter> m_owner;
    std::unique_ptr<TalkingCharacter> m_user;
    u32 m_savedDay = 0;
    LogCapture m_log;
};
} // namespace npcspeechtest
