#pragma once
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/entities/EntityGameplayDelegate.h"
#include "scene/entities/TriggerCheckQueue.h"
#include "scene/templates/TriggerTemplate.h"
#include "scene/triggers/TriggerEntity.h"
#include "scene/triggers/TriggerRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace triggertest
{
// Templates named in memory, as the template manager names loaded ones.
struct NamedEntityTemplate : EntityTemplate
{
    using Resource::SetResourceName;
};
struct NamedTriggerTemplate : TriggerTemplate
{
    using Resource::SetResourceName;
};

// Writes "enter:<name>", "exit:<name>" and "cleared:<trigger>" to a shared
// log.
class RecordingDelegate : public EntityGameplayDelegate
{
public:
    explicit RecordingDelegate(std::vector<std::string>& log) : m_log(log) {}

    void OnTriggerEnter(Entity* entity) override
    {
        m_log.push_back("enter:" + Describe(entity));
        if (OnEnter)
            OnEnter(entity);
    }
    void OnTriggerExit(Entity* entity) override { m_log.push_back("exit:" + Describe(entity)); }
    void OnTriggerCleared() override
    {
        m_log.push_back("cleared:" + std::string(GetOwner()->GetName().c_str()));
    }

    // Runs inside the enter event.
    void (*OnEnter)(Entity* entity) = nullptr;
    // Adds "@<trigger>" to the entity's name.
    static inline bool NameTriggers = false;

private:
    std::string Describe(Entity* entity) const
    {
        std::string text = entity->GetName().c_str();
        if (NameTriggers)
            text += "@" + std::string(GetOwner()->GetName().c_str());
        return text;
    }

    std::vector<std::string>& m_log;
};

// A scene over -100..100 (cells of 10) with the trigger check queue armed,
// trigger templates by shape and mode, and actors whose template activates
// triggers. Actors are 2 x 2 x 2 boxes; triggers are scaled by their world
// matrix (a box trigger spans -scale..scale, a sphere has radius scale).
class TriggerScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f), Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
        GetTriggerCheckQueue().Arm();
        auto actor = std::make_unique<NamedEntityTemplate>();
        actor->SetResourceName("Actor");
        EXPECT_TRUE(actor->SetPropertyFromString("Activates triggers", "1"));
        ActorTemplate = actor.get();
        Templates.push_back(std::move(actor));
    }
    void TearDown() override
    {
        RecordingDelegate::NameTriggers = false;
        GetTriggerCheckQueue().Disarm();
        Manager.Close();
    }

    TriggerTemplate* MakeTriggerTemplate(u32 shape, u32 mode, const char* scale = nullptr)
    {
        auto trigger = std::make_unique<NamedTriggerTemplate>();
        trigger->SetResourceName("Trigger");
        trigger->SetTypeId(ENTITY_TRIGGER);
        EXPECT_TRUE(trigger->SetPropertyFromString("Trigger shape", std::to_string(shape).c_str()));
        EXPECT_TRUE(trigger->SetPropertyFromString("Trigger mode", std::to_string(mode).c_str()));
        if (scale)
        {
            EXPECT_TRUE(trigger->SetPropertyFromString("Scale", scale));
        }
        TriggerTemplate* made = trigger.get();
        Templates.push_back(std::move(trigger));
        return made;
    }

    static Matrix Placed(const Vector& position, float scale)
    {
        Matrix location;
        location.LoadScale(scale);
        location.rows[3] = Vector(position.x, position.y, position.z, 1.0f);
        return location;
    }

    // A trigger of the template at `position`, scaled by `scale`, under
    // `parent` (the root when null), reporting to the log under `name`.
    TriggerEntity* PlaceTrigger(TriggerTemplate* entityTemplate, const char* name, const Vector& position,
                                float scale, Entity* parent = nullptr)
    {
        Entity* entity =
            Manager._CreateEntity(entityTemplate, parent, Placed(position, scale), 0, SafePointer<Player>());
        TriggerEntity* trigger = TriggerEntity::From(entity);
        EXPECT_NE(trigger, nullptr);
        if (!trigger)
            return nullptr;
        trigger->SetName(name);
        Delegates.push_back(std::make_unique<RecordingDelegate>(Log));
        trigger->SetGameplayDelegate(Delegates.back().get(), false);
        return trigger;
    }

    // An actor created in game (so with a trigger record) at `position`.
    Entity* PlaceActor(const char* name, const Vector& position)
    {
        Entity* actor = Manager._CreateEntityInGame(ActorTemplate, nullptr, Placed(position, 1.0f), 0,
                                                    SafePointer<Player>());
        EXPECT_NE(actor, nullptr);
        if (actor)
            actor->SetName(name);
        return actor;
    }

    static void MoveTo(Entity& entity, const Vector& position)
    {
        entity.SetGlobalPosition(Vector(position.x, position.y, position.z, 1.0f));
    }

    static void Process() { GetTriggerCheckQueue().ProcessQueued(); }

    // Declared first, destroyed last: entities hold uses of the templates and
    // triggers borrow the delegates.
    std::vector<std::unique_ptr<EntityTemplate>> Templates;
    std::vector<std::string> Log;
    std::vector<std::unique_ptr<RecordingDelegate>> Delegates;
    EntityTemplate* ActorTemplate = nullptr;
    EntityManager Manager;
};

using Log = std::vector<std::string>;
} // namespace triggertest
