#pragma once
#include "core/math/Matrix.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonAmbientTagTriggerEntity.h"
#include "game/entities/DravonAmbientTriggerEntity.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonTriggerEntity.h"
#include "game/entities/DravonTriggerTemplates.h"
#include "game/entities/RecordingComponent.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/TriggerCheckQueue.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The game's triggers over the program's entity manager and a running
// scene: the triggers are boxes of half size 4 made in game from templates
// of the test; the characters are game entities of a template without
// parts, placed far from every trigger unless a test moves them. Most tests
// hand the reports to the trigger's own delegate, as the engine's trigger
// does; one walks a character in through the engine's trigger checks.
namespace triggertest
{
// The blackboard counters the tests' gameplay triggers name.
constexpr const char* kEntered = "Entered";
constexpr const char* kLeft = "Left";
constexpr const char* kInside = "Inside";

inline Matrix At(const Vector& position, float scale = 1.0f)
{
    Matrix location;
    location.LoadScale(scale);
    location.rows[3] = Vector(position.x, position.y, position.z, 1.0f);
    return location;
}

const Vector kTriggerPlace(0.0f, 0.0f, 0.0f, 1.0f);
const Vector kFarAway(40.0f, 0.0f, 40.0f, 1.0f);

class TriggerEntities : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f), Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
        GetTriggerCheckQueue().Arm();
        GetDravonSoundGroupPlayer().Clear();
        GetDravonDiary().Clear();
        ASSERT_TRUE(Walker.SetPropertyFromString("Activates triggers", "1"));
        Scene = &DravonScene::StartNew();
    }
    void TearDown() override
    {
        GetTriggerCheckQueue().Disarm();
        // Entities first: they hold uses of the templates.
        Manager.Close();
        // The next scene holds none of this test's entities.
        DravonScene::StartNew();
        GetDravonSoundGroupPlayer().Clear();
        GetDravonDiary().Clear();
        ClearGameSystemCalls();
    }

    // A trigger of `triggerTemplate` made in game at `position` and taken by
    // the running scene.
    template <class T>
    T* PlaceTrigger(EntityTemplate& triggerTemplate, const char* name, const Vector& position = kTriggerPlace)
    {
        Entity* made = Manager._CreateEntityInGame(&triggerTemplate, nullptr, At(position, 4.0f), 0,
                                                   SafePointer<Player>());
        EXPECT_NE(made, nullptr);
        if (made == nullptr)
            return nullptr;
        made->SetName(name);
        Scene->AddEntity(made);
        return static_cast<T*>(made);
    }
    DravonTriggerEntity* PlaceGameTrigger(const char* name = "Porch")
    {
        return PlaceTrigger<DravonTriggerEntity>(GameTrigger, name);
    }

    // A game entity of `characterTemplate` (Character: it activates no
    // trigger) in the groups `groups`; with `withBody` a mesh part stands
    // for its collidable body.
    DravonGameEntity* PlaceCharacter(const char* name, u32 groups = 0, bool withBody = false,
                                     DravonGameEntityTemplate* characterTemplate = nullptr,
                                     const Vector& position = kFarAway)
    {
        Entity* made =
            Manager._CreateEntityInGame(characterTemplate != nullptr ? characterTemplate : &Character,
                                        nullptr, At(position), 0, SafePointer<Player>());
        DravonGameEntity* entity = DravonGameEntity::From(made);
        EXPECT_NE(entity, nullptr);
        if (entity == nullptr)
            return nullptr;
        entity->SetName(name);
        entity->SetGroup(entity->GetGroup() | groups);
        if (withBody)
        {
            auto* body = new MeshEntity();
            body->SetEntityKind(ENTITY_MESH);
            body->SetParent(entity);
        }
        return entity;
    }

    // Answers the character's personal information with the name `name`.
    void GiveName(DravonGameEntity& character, const char* name)
    {
        auto* personality =
            new RecordingComponent(m_componentCalls, "personality", {DRAVON_EVENT_GETPERSONALINFO_SIMPLE});
        const NameString given(name);
        personality->m_onEvent = [given](DravonComponentHost&, i32, void* payload)
        { static_cast<DravonPersonalInfo*>(payload)->m_name = given; };
        character.AddComponent(personality);
    }

    // The reports the engine's trigger gives its delegate.
    static void Enter(TriggerEntity& trigger, Entity& entity)
    {
        trigger.GetGameplayDelegate()->OnTriggerEnter(&entity);
    }
    static void Exit(TriggerEntity& trigger, Entity& entity)
    {
        trigger.GetGameplayDelegate()->OnTriggerExit(&entity);
    }
    static void Clear(TriggerEntity& trigger) { trigger.GetGameplayDelegate()->OnTriggerCleared(); }

    // The integer counter `name` of the entity's blackboard; 0 while it
    // does not exist (it is not made by looking).
    static i32 Counter(DravonGameEntity& entity, const char* name)
    {
        AIBlackboard& blackboard = entity.GetAIBlackboard();
        return blackboard.FindVariable(name) != nullptr ? blackboard.GetInt(name) : 0;
    }
    // Whether any of the three counters exists on the entity.
    static bool HasCounters(DravonGameEntity& entity)
    {
        AIBlackboard& blackboard = entity.GetAIBlackboard();
        return blackboard.FindVariable(kEntered) != nullptr || blackboard.FindVariable(kLeft) != nullptr ||
               blackboard.FindVariable(kInside) != nullptr;
    }

    static std::string Join(const DynarraySafe<NameString>& names)
    {
        std::string text;
        for (const NameString& name : names)
            text += (text.empty() ? "" : " ") + std::string(name.c_str());
        return text;
    }

    // The game-system calls recorded since the last look.
    static std::vector<std::string> TakeSystemCalls()
    {
        std::vector<std::string> calls;
        for (const char* call : GetGameSystemCalls())
            calls.emplace_back(call);
        ClearGameSystemCalls();
        return calls;
    }

    static void SetNames(DynarraySafe<NameString>& list, std::initializer_list<const char*> names)
    {
        list.Clear();
        for (const char* name : names)
            list.Add(NameString(name));
    }

    // Declared first, destroyed last: entities use the templates.
    DravonTriggerTemplate GameTrigger;
    DravonAmbientTriggerTemplate AmbientTrigger;
    DravonAmbientTagTriggerTemplate AmbientTagTrigger;
    DravonGameEntityTemplate Character;
    DravonGameEntityTemplate Walker;
    LogCapture Log;
    EntityManager& Manager = GetEntityManager();
    DravonScene* Scene = nullptr;

private:
    std::vector<std::string> m_componentCalls;
};
} // namespace triggertest
