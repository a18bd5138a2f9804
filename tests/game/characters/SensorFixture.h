#pragma once
#include "app/game/Game.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "game/characters/DravonHearingTarget.h"
#include "game/characters/DravonSensorComponent.h"
#include "game/characters/DravonSensorConfig.h"
#include "game/characters/DravonSightTarget.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonCoverInfo.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/EntityConstants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A sensor's world: a real entity manager and grid holding characters (a
// game entity with one mesh body, 0.5 m wide and 1.8 m tall, looking along
// x), the running scene, the gameplay clock, and a stand-in line test of
// vertical walls in the x/z plane.
namespace sensortest
{
using Calls = std::vector<std::string>;

// A wall across the x/z plane at `x` from `bottom` to `top`.
struct SensorWall
{
    float x = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    bool seeThrough = false;
};

// The stand-in line test: a segment is blocked by the walls it crosses in
// x/z; see-through walls only mark it. Counts its calls.
class WallLineTest : public DravonSightLineTest
{
public:
    bool IsClear(const Vector& from, const Vector& to, bool* passedSeeThrough, Vector* hitPoint) override
    {
        ++Calls;
        bool seeThrough = false;
        for (const SensorWall& wall : Walls)
        {
            if ((from.x - wall.x) * (to.x - wall.x) > 0.0f || from.x == to.x)
                continue;
            const float t = (wall.x - from.x) / (to.x - from.x);
            const float z = from.z + t * (to.z - from.z);
            if (z < wall.bottom || z > wall.top)
                continue;
            if (wall.seeThrough)
            {
                seeThrough = true;
                continue;
            }
            if (hitPoint != nullptr)
                *hitPoint = Vector(wall.x, from.y, z, 1.0f);
            return false;
        }
        if (seeThrough && passedSeeThrough != nullptr)
            *passedSeeThrough = true;
        return true;
    }

    std::vector<SensorWall> Walls;
    int Calls = 0;
};

// Answers DRAVON_EVENT_ISINCOVER with its fields.
class CoverAnswer : public DravonComponent
{
public:
    CoverAnswer() { SubscribeTo(DRAVON_EVENT_ISINCOVER); }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        auto& cover = *static_cast<DravonCoverInfo*>(payload);
        cover.InCover = InCover;
        cover.CoverItem = CoverItem;
    }
    bool InCover = false;
    DravonGameEntity* CoverItem = nullptr;
};

// Answers DRAVON_EVENT_ISDURINGMOVEMENT as a walker on a climbing link.
class ClimbingAnswer : public DravonComponent
{
public:
    ClimbingAnswer() { SubscribeTo(DRAVON_EVENT_ISDURINGMOVEMENT); }
    void HandleGameEvent(DravonComponentHost&, i32, void*, void* result) override
    {
        if (result == nullptr)
            return;
        auto* movement = static_cast<DravonMovementStateInfo*>(result);
        movement->DuringMovement = true;
        movement->ClimbingUp = true;
    }
};

// Records "<event>" of the sight events 62 to 65 and "<event>:<name>" with
// the entity's name in `named`.
class SightEventLog : public DravonComponent
{
public:
    explicit SightEventLog(Calls& calls) : m_calls(calls)
    {
        for (i32 id = DRAVON_EVENT_TARGETINSIGHTRANGE; id <= DRAVON_EVENT_TARGETTRULYOUTOFSIGHTRANGE; ++id)
            SubscribeTo(id);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        const auto* entity = static_cast<DravonGameEntity*>(payload);
        m_calls.push_back(std::to_string(eventId) + ":" +
                          (entity != nullptr ? entity->GetName().c_str() : "-"));
    }

private:
    Calls& m_calls;
};

// A game entity that records the tracking hooks.
class TrackedEntity : public DravonGameEntity
{
public:
    void OnSeenBySensor(DravonGameEntity*) override { Hooks.push_back("seen"); }
    void OnLostBySensor(DravonGameEntity*) override { Hooks.push_back("lost"); }
    Calls Hooks;
};

class SensorScene : public ::testing::Test
{
protected:
    static constexpr float kHeight = 1.8f;

    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -20.0f, -100.0f, 1.0f), Vector(100.0f, 20.0f, 100.0f, 1.0f), 10.0f));
        DravonMainParams& params = GetDravonMainParams();
        m_savedPoints = params.m_visionPointsCount;
        m_savedSnapping = params.m_visionPointsSnaping;
        m_savedDisableHide = params.m_disableHideAfterSideCovers;
        params.m_visionPointsCount = 3;
        params.m_visionPointsSnaping = true;
        params.m_disableHideAfterSideCovers = false;
        GetGame().GetGameplayTimer().Reset();
        m_previousTest = GetDravonFieldOfVision().SetLineTest(&Lines);
        Scene = &DravonScene::StartNew();
    }
    void TearDown() override
    {
        GetDravonFieldOfVision().SetLineTest(m_previousTest);
        Manager.Close();
        DravonScene::StartNew();
        DravonMainParams& params = GetDravonMainParams();
        params.m_visionPointsCount = m_savedPoints;
        params.m_visionPointsSnaping = m_savedSnapping;
        params.m_disableHideAfterSideCovers = m_savedDisableHide;
        GetGame().GetGameplayTimer().Reset();
    }

    // A character standing at (x, 0, z) whose body looks along +x (`lookX`
    // 1) or -x (-1), of the groups given plus VISIBLETOSENSORS; without a
    // body when `withBody` is false.
    template <class T = DravonGameEntity>
    T* AddCharacter(const char* name, float x, float z, float lookX, u32 groups, bool withBody = true,
                    float depth = 0.0f)
    {
        auto* entity = new T();
        entity->SetName(name);
        entity->SetGroup(entity->GetGroup() | groups | DRAVON_GROUP_VISIBLETOSENSORS);
        entity->SetParent(Manager.GetRootEntity());
        entity->SetGlobalPosition(Vector(x, depth, z, 1.0f));
        if (withBody)
        {
            auto* body = new MeshEntity();
            body->SetEntityKind(ENTITY_MESH);
            body->SetParent(entity);
            BoundingBox4 box;
            box.min = Vector(-0.25f, 0.0f, -0.25f, 1.0f);
            box.max = Vector(0.25f, kHeight, 0.25f, 1.0f);
            body->SetLocalBoundingBox(box);
            Place(*entity, x, z, lookX, depth);
        }
        return entity;
    }

    // Moves the character and its body: the body's local y is up, and it
    // looks along `lookX` (minus its third axis).
    void Place(DravonGameEntity& entity, float x, float z, float lookX, float depth = 0.0f)
    {
        entity.SetGlobalPosition(Vector(x, depth, z, 1.0f));
        if (MeshEntity* body = entity.GetCollidableChild())
        {
            Matrix world = Matrix::ONE;
            world[0] = Vector(0.0f, -lookX, 0.0f, 0.0f);
            world[1] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
            world[2] = Vector(-lookX, 0.0f, 0.0f, 0.0f);
            world[3] = Vector(x, depth, z, 1.0f);
            body->SetGlobalLocationMatrix(world);
        }
    }

    DravonSensorComponent* AddSensor(DravonGameEntity& entity)
    {
        auto* sensor = new DravonSensorComponent(&Config);
        entity.AddComponent(sensor);
        return sensor;
    }

    static void Update(DravonGameEntity& entity)
    {
        entity.SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, false);
    }

    // Gameplay time passes; then one update of `entity`.
    static void Step(DravonGameEntity& entity, float seconds)
    {
        GetGame().GetGameplayTimer().Tick(seconds);
        Update(entity);
    }

    static DravonSightTargets& SightOf(DravonGameEntity& entity)
    {
        return *GetSightTargetsVariable(entity.GetAIBlackboard());
    }
    static DravonHearingTargets& HearingOf(DravonGameEntity& entity)
    {
        return *GetHearingTargetsVariable(entity.GetAIBlackboard());
    }

    EntityManager& Manager = GetEntityManager();
    DravonScene* Scene = nullptr;
    DravonSensorConfig Config;
    WallLineTest Lines;

private:
    i32 m_savedPoints = 0;
    bool m_savedSnapping = true;
    bool m_savedDisableHide = false;
    DravonSightLineTest* m_previousTest = nullptr;
};
} // namespace sensortest
