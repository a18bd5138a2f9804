#include "game/movement/DravonFieldOfVision.h"

#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/spatial/LOSResult.h"
#include "scene/templates/MeshTemplate.h"

namespace
{
DravonFieldOfVision g_fieldOfVision;

// A segment meets few things that let it pass: past this many the line
// counts as blocked, so that no scene can make the test run long.
constexpr i32 kSightMaxPassedBlockers = 16;

// Some entity from `entity` up its parents is a game entity: a character or
// an item, which the eye sees past (it may be what it looks at).
bool IsPartOfGameEntity(Entity* entity)
{
    for (Entity* walk = entity; walk != nullptr; walk = walk->GetParent())
    {
        if (DravonGameEntity::From(walk) != nullptr)
            return true;
    }
    return false;
}

bool IsSeeThrough(Entity* entity)
{
    const MeshEntity* mesh = MeshEntity::From(entity);
    const MeshTemplate* meshTemplate = mesh != nullptr ? mesh->GetMeshTemplate() : nullptr;
    return meshTemplate != nullptr && (meshTemplate->GetLOSMask() & kDravonSeeThroughSightMask) != 0;
}
} // namespace

DravonFieldOfVision& GetDravonFieldOfVision()
{
    return g_fieldOfVision;
}

void DravonFieldOfVision::SetUp()
{
    RecordGameSystemCall("DravonFieldOfVision::SetUp");
}

void DravonFieldOfVision::ClearRendering()
{
    RecordGameSystemCall("DravonFieldOfVision::ClearRendering");
}

void DravonFieldOfVision::ShutDown()
{
    RecordGameSystemCall("DravonFieldOfVision::ShutDown");
}

DravonSightLineTest* DravonFieldOfVision::SetLineTest(DravonSightLineTest* test)
{
    DravonSightLineTest* previous = m_lineTest;
    m_lineTest = test;
    return previous;
}

bool DravonFieldOfVision::SceneLineTest(const Vector& from, const Vector& to, bool* passedSeeThrough,
                                        Vector* hitPoint)
{
    EntityManager& manager = GetEntityManager();
    if (!manager.IsInitialised())
        return true;
    // The side view's plane: both ends at the depth of the start.
    Vector start(from.x, from.y, from.z, 1.0f);
    const Vector end(to.x, from.y, to.z, 1.0f);
    // The query finds the nearest blocker; one the eye sees past is left out
    // of the next query, which starts where it was met. Two are left out at
    // a time: the start has moved past the older ones.
    const Entity* passed[2] = {nullptr, nullptr};
    bool seeThrough = false;
    for (i32 round = 0; round <= kSightMaxPassedBlockers; ++round)
    {
        LOSResult result;
        if (manager.LOS(start, end, 0, result, 0, passed[0], passed[1]))
        {
            if (seeThrough && passedSeeThrough != nullptr)
                *passedSeeThrough = true;
            return true;
        }
        Entity* blocker = result.Entity.Get();
        const bool passes = blocker != nullptr && (IsPartOfGameEntity(blocker) || IsSeeThrough(blocker));
        if (!passes || round == kSightMaxPassedBlockers)
        {
            if (hitPoint != nullptr)
                *hitPoint = result.Point;
            return false;
        }
        if (IsSeeThrough(blocker) && !IsPartOfGameEntity(blocker))
            seeThrough = true;
        passed[round % 2] = blocker;
        start = Vector(result.Point.x, from.y, result.Point.z, 1.0f);
    }
    return false;
}
