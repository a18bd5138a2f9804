// The character controller's Move among 50 box meshes scattered over a
// 20 x 20 square, against the same sweeps over the triangle list of all 50
// boxes gathered once. Each iteration walks the controller from the square's
// centre in eight directions, 30 frames of 1/30 s at 3 units per second
// each. Ours gathers the triangles near the sphere for every move and every
// settle; the baseline raises, sweeps in the same sub-steps with the same
// sweep routine and settles, over the fixed list. Both must end every walk
// at (nearly) the same place.
#include "BenchPlacement.h"
#include "BenchRatio.h"
#include "core/clock/GameTimer.h"
#include "core/math/Matrix.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/entities/EntityConstants.h"
#include "scene/spatial/SphereSlideSweep.h"
#include "scene/spatial/VerySimpleCharacterController.h"
#include "scene/templates/MeshTemplate.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int kBoxes = 50;
constexpr int kFramesPerWalk = 30;
constexpr float kFrame = 1.0f / 30.0f;
constexpr float kSpeed = 3.0f;
constexpr float kRadius = 0.25f;
constexpr float kStepHeight = 0.01f;
constexpr float kCentre = 50.0f;

Matrix At(float x, float z)
{
    Matrix location = Matrix::ONE;
    location.rows[3] = Vector(x, 0.0f, z, 1.0f);
    return location;
}

// The controller's move over a fixed triangle list, for a sphere moving
// horizontally: raise, sweep in sub-steps, settle, with the controller's
// own sweep.
class FixedListMover
{
public:
    explicit FixedListMover(const Dynarray<CollisionTriangle>& triangles) : m_triangles(triangles) {}

    void Move(Vector& position, const Vector& velocity, float step) const
    {
        const float distance = std::sqrt(velocity.LengthSquared3()) * step;
        const Vector up(0.0f, 1.0f, 0.0f, 0.0f);
        position = position + up * kStepHeight;
        const Vector direction = Vector::Normalized3(velocity);
        const float subStep = 0.3f * kRadius;
        const int count = static_cast<int>(distance / subStep);
        for (int i = 0; i < count; ++i)
            SweepSphereWithSlide(m_triangles, kRadius, up, direction, subStep, false, position);
        SweepSphereWithSlide(m_triangles, kRadius, up, direction,
                             distance - static_cast<float>(count) * subStep, false, position);
        SweepSphereWithSlide(m_triangles, kRadius, up, -up, kStepHeight, true, position);
    }

private:
    const Dynarray<CollisionTriangle>& m_triangles;
};

class Scene
{
public:
    Scene()
    {
        m_manager.Init(Vector(0.0f, -10.0f, 0.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f);
        m_box.SetTypeId(ENTITY_MESH);
        m_box.SetMeshData(0, new MeshTemplateRenderingData());
        m_box.SetPropertyFromString("Player collision type", "1");
        m_box.SetPropertyFromString("Collision bounding box", "-0.5 -1 -0.5 1 0.5 1 0.5 1");
        m_box.SetPropertyFromString("Collision bounding box non source", "-0.5 -1 -0.5 1 0.5 1 0.5 1");
        m_walkerTemplate.SetTypeId(ENTITY_MESH);
        m_walkerTemplate.SetMeshData(0, new MeshTemplateRenderingData());

        Placement placement;
        for (int i = 0; i < kBoxes; ++i)
        {
            float x = 0.0f;
            float z = 0.0f;
            // Keep the start clear.
            do
            {
                x = kCentre - 10.0f + placement.Next(20.0f);
                z = kCentre - 10.0f + placement.Next(20.0f);
            } while (std::fabs(x - kCentre) < 1.0f && std::fabs(z - kCentre) < 1.0f);
            m_manager._CreateEntity(&m_box, nullptr, At(x, z), ENTITYCREATION_DONOTCREATERENDERINGCONTEXT,
                                    SafePointer<Player>());
        }
        m_walker = m_manager._CreateEntity(&m_walkerTemplate, nullptr, At(kCentre, kCentre),
                                           ENTITYCREATION_DONOTCREATERENDERINGCONTEXT, SafePointer<Player>());
        m_timer.Tick(kFrame);
        AnimationClocks::SetGameTimers(nullptr, nullptr, &m_timer, nullptr);
        Controller = new VerySimpleCharacterController(m_walker, kRadius);

        // Every box's triangles, once.
        const BoundingBox4 all{Vector(kCentre - 12.0f, -2.0f, kCentre - 12.0f, 1.0f),
                               Vector(kCentre + 12.0f, 2.0f, kCentre + 12.0f, 1.0f)};
        Controller->_GatherTriangles(all, nullptr);
        Triangles.Assign(Controller->GetWorkingTriangles());
        for (int i = 0; i < 8; ++i)
        {
            const float angle = 0.785398f * static_cast<float>(i) + 0.3f;
            Velocities.push_back(Vector(std::cos(angle) * kSpeed, 0.0f, std::sin(angle) * kSpeed, 0.0f));
        }
    }
    ~Scene()
    {
        delete Controller;
        AnimationClocks::SetGameTimers(nullptr, nullptr, nullptr, nullptr);
        m_manager.Close();
    }

    void WalkOurs(std::vector<Vector>& ends)
    {
        for (size_t walk = 0; walk < Velocities.size(); ++walk)
        {
            Controller->SetPosition(Vector(kCentre, 0.0f, kCentre, 1.0f));
            for (int frame = 0; frame < kFramesPerWalk; ++frame)
                Controller->Move(Velocities[walk]);
            ends[walk] = Controller->GetPosition();
        }
    }

    void WalkBaseline(std::vector<Vector>& ends) const
    {
        const FixedListMover mover(Triangles);
        for (size_t walk = 0; walk < Velocities.size(); ++walk)
        {
            Vector position(kCentre, kRadius, kCentre, 1.0f);
            for (int frame = 0; frame < kFramesPerWalk; ++frame)
                mover.Move(position, Velocities[walk], kFrame);
            ends[walk] = position;
        }
    }

    VerySimpleCharacterController* Controller = nullptr;
    Dynarray<CollisionTriangle> Triangles;
    std::vector<Vector> Velocities;

private:
    // Declared first, destroyed last: the entities hold uses of them.
    MeshTemplate m_box;
    MeshTemplate m_walkerTemplate;
    EntityManager m_manager;
    GameTimer m_timer;
    Entity* m_walker = nullptr;
};

void BM_CharacterMoveAgainstFixedTriangleList(benchmark::State& state)
{
    Scene scene;
    std::vector<Vector> ours(scene.Velocities.size());
    std::vector<Vector> baseline(scene.Velocities.size());
    InterleavedRatio ratio;
    ratio.Run(
        state, [&] { scene.WalkOurs(ours); }, [&] { scene.WalkBaseline(baseline); });
    // The whole list can hold a face beyond the sphere's query box that a
    // glancing sweep reports at time 0 (its backward projection lands inside
    // it); the gathered list never holds it. So the walks may part, by less
    // than one frame's travel.
    const float frameTravel = kSpeed * kFrame;
    for (size_t i = 0; i < ours.size(); ++i)
    {
        const Vector difference = ours[i] - baseline[i];
        if (difference.LengthSquared3() > frameTravel * frameTravel)
        {
            std::fprintf(stderr, "walk %zu ends apart: ours %s", i, ours[i].ToString());
            std::fprintf(stderr, ", baseline %s\n", baseline[i].ToString());
            std::abort();
        }
    }
    state.counters["triangles"] = static_cast<double>(scene.Triangles.Size());
}
} // namespace

BENCHMARK(BM_CharacterMoveAgainstFixedTriangleList)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
