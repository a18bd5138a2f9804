#pragma once
#include "GameTaskFixture.h"
#include "core/math/BoundingBox4.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/shelter/DravonScene.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "scene/EntityManager.h"

#include <functional>
#include <initializer_list>
#include <memory>

// Game tasks run by characters that stand in the program's entity manager
// (its grid and name index) while a scene runs. The characters belong to
// the manager; an agent's trees only borrow them and are released before
// the manager closes, so a trigger or grid that still lists a character
// never outlives it.
class SceneTaskFixture : public GameTaskFixture
{
protected:
    void SetUp() override
    {
        GameTaskFixture::SetUp();
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -20.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 20.0f, 100.0f, 1.0f), 8.0f));
        m_scene = &DravonScene::StartNew();
    }
    void TearDown() override
    {
        GameTaskFixture::TearDown();
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
    }

    // A character named `name` at `position` with a unit box, in the grid,
    // in `groups` besides its own; of the game-entity kind, as one made from
    // a template is.
    static DravonGameEntity* PlaceCharacter(const char* name, const Vector& position, u32 groups = 0)
    {
        auto* character = new DravonGameEntity();
        character->SetEntityKind(DRAVON_TEMPLATE_GAMEENTITY);
        character->SetName(name);
        character->SetParent(GetEntityManager().GetRootEntity());
        character->SetGroup(character->GetGroup() | groups);
        character->SetLocalBoundingBox(
            BoundingBox4{Vector(-0.5f, -0.5f, 0.0f, 1.0f), Vector(0.5f, 0.5f, 1.0f, 1.0f)});
        character->SetGlobalPosition(Vector(position.x, position.y, position.z, 1.0f));
        character->RefreshWorldBounds();
        return character;
    }
    // `root` run by `character`, which stays the manager's.
    Agent& MakeAgentOf(DravonGameEntity* character, BehaviourNode& root)
    {
        return MakeTree(root, std::shared_ptr<DravonGameEntity>(character, [](DravonGameEntity*) {}));
    }

    static DravonGoToDestination& Destination(DravonGameEntity& entity, const char* name)
    {
        return *GetGoToDestinationVariable(entity.GetAIBlackboard(), name);
    }
    static DravonGameEntity* Target(DravonGameEntity& entity, const char* name)
    {
        return GetEntityVariable(entity.GetAIBlackboard(), name)->entity.Get();
    }
    static void SetTarget(DravonGameEntity& entity, const char* name, DravonGameEntity* target)
    {
        GetEntityVariable(entity.GetAIBlackboard(), name)->entity = SafePointer<DravonGameEntity>(target);
    }

    // The name-list parameter `parameter` of `node` as tree data would hold
    // it (such lists have no text form).
    static void SetNames(BehaviourNode& node, const char* parameter, std::initializer_list<const char*> names)
    {
        RTTIProperty* property = node.GetRTTIClass()->FindPropertyInHierarchy(parameter);
        ASSERT_NE(property, nullptr) << parameter;
        auto& list =
            *static_cast<DynarraySafe<NameString>*>(property->GetDataPointer(RTTIObjectAddress(&node)));
        list.Clear();
        for (const char* name : names)
            list.Add(NameString(name));
    }

    DravonScene* m_scene = nullptr;
};

// A component that answers one game event with a function of the test.
class SceneTaskEventAnswer : public DravonComponent
{
public:
    SceneTaskEventAnswer(i32 eventId, std::function<void(void*)> answer) : m_answer(std::move(answer))
    {
        SubscribeTo(eventId);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        if (payload != nullptr)
            m_answer(payload);
    }

private:
    std::function<void(void*)> m_answer;
};
