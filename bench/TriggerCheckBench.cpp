// Trigger checks through the queue against testing every trigger, in a
// 1,000 x 1,000 scene of 10-unit cells with 200 box triggers (20 x 20 x 20,
// about 8% of the ground) and 5,000 actors whose template activates triggers
// (2 x 2 x 2 boxes), all placed by a fixed generator.
//
// Before each side the actors are moved (untimed) to the iteration's spot,
// 0 or 5 units along X, which queues their 5,000 checks. Ours runs the queue:
// each actor tests the triggers it is in and those listed in the grid cells
// it overlaps. The baseline tests every actor against all 200 triggers and
// keeps the same memberships in a plain table. Both keep the same number of
// memberships, so the "mismatch" tally stays at zero.
#include "BenchPlacement.h"
#include "BenchRatio.h"
#include "core/math/Matrix.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/entities/TriggerCheckQueue.h"
#include "scene/templates/TriggerTemplate.h"
#include "scene/triggers/TriggerEntity.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kTriggers = 200;
constexpr int kActors = 5'000;
constexpr float kExtent = 1000.0f;
constexpr float kCellSize = 10.0f;
constexpr float kTriggerHalfSize = 10.0f;
constexpr float kStep = 5.0f;

struct ActorTemplate : EntityTemplate
{
    ActorTemplate()
    {
        SetResourceName("Actor");
        SetPropertyFromString("Activates triggers", "1");
    }
};

struct BoxTriggerTemplate : TriggerTemplate
{
    BoxTriggerTemplate()
    {
        SetResourceName("Trigger");
        SetTypeId(ENTITY_TRIGGER);
    }
};

Matrix PlacedAt(float x, float z, float scale)
{
    Matrix location;
    location.LoadScale(scale);
    location.rows[3] = Vector(x, 0.0f, z, 1.0f);
    return location;
}

class Scene
{
public:
    Scene()
    {
        Manager.Init(Vector(0.0f, -10.0f, 0.0f, 0.0f), Vector(kExtent, 10.0f, kExtent, 0.0f), kCellSize);
        GetTriggerCheckQueue().Arm();
        Placement placement(4242);
        const float margin = kTriggerHalfSize + kStep + 1.0f;
        for (int i = 0; i < kTriggers; ++i)
        {
            const float x = margin + placement.Next(kExtent - 2.0f * margin);
            const float z = margin + placement.Next(kExtent - 2.0f * margin);
            Entity* entity = Manager._CreateEntity(
                &m_triggerTemplate, nullptr, PlacedAt(x, z, kTriggerHalfSize), 0, SafePointer<Player>());
            Triggers.push_back(TriggerEntity::From(entity));
        }
        for (int i = 0; i < kActors; ++i)
        {
            const Vector position(margin + placement.Next(kExtent - 2.0f * margin), 0.0f,
                                  margin + placement.Next(kExtent - 2.0f * margin), 1.0f);
            Actors.push_back(Manager._CreateEntityInGame(
                &m_actorTemplate, nullptr, PlacedAt(position.x, position.z, 1.0f), 0, SafePointer<Player>()));
            Home.push_back(position);
        }
        GetTriggerCheckQueue().ProcessQueued();
        Inside.assign(static_cast<size_t>(kActors) * kTriggers, false);
    }
    ~Scene()
    {
        GetTriggerCheckQueue().Disarm();
        Manager.Close();
    }

    // Every actor to its home moved by `offset` along X; each move queues its
    // trigger check.
    void MoveActors(float offset)
    {
        for (int i = 0; i < kActors; ++i)
            Actors[i]->SetGlobalPosition(Vector(Home[i].x + offset, 0.0f, Home[i].z, 1.0f));
    }

    i64 CountListed() const
    {
        i64 listed = 0;
        for (const TriggerEntity* trigger : Triggers)
            listed += trigger->GetEntitiesInsideCount();
        return listed;
    }

    // The baseline: every actor against every trigger, memberships in a
    // plain table. Answers how many memberships hold.
    i64 CheckEveryTrigger()
    {
        i64 listed = 0;
        for (int a = 0; a < kActors; ++a)
        {
            for (int t = 0; t < kTriggers; ++t)
            {
                const bool inside = Triggers[t]->IsInside(*Actors[a]);
                Inside[static_cast<size_t>(a) * kTriggers + t] = inside;
                listed += inside ? 1 : 0;
            }
        }
        return listed;
    }

    EntityManager Manager;
    std::vector<TriggerEntity*> Triggers;
    std::vector<Entity*> Actors;
    std::vector<Vector> Home;
    std::vector<bool> Inside;

private:
    // The destructor's Close releases every entity before the templates go.
    ActorTemplate m_actorTemplate;
    BoxTriggerTemplate m_triggerTemplate;
};

void BM_QueuedTriggerChecksAgainstEveryTrigger(benchmark::State& state)
{
    Scene scene;
    i64 sides = 0;
    i64 mismatch = 0;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            // Both sides of one iteration see the same spot.
            scene.MoveActors((sides++ / 2) % 2 == 0 ? 0.0f : kStep);
        },
        [&]
        {
            GetTriggerCheckQueue().ProcessQueued();
            mismatch += scene.CountListed();
        },
        [&] { mismatch -= scene.CheckEveryTrigger(); });
    state.counters["mismatch"] = static_cast<double>(mismatch);
    state.counters["memberships"] = static_cast<double>(scene.CountListed());
    state.SetItemsProcessed(state.iterations() * kActors);
}
BENCHMARK(BM_QueuedTriggerChecksAgainstEveryTrigger)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
