#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "scene/spatial/CollisionTriangle.h"
#include "scene/spatial/TilePathPoint.h"

class Entity;
class TilePathFinder;

// Moves one entity as a sphere through the scene: sweeps it against the
// triangles of nearby mesh entities and of an optional constraint box,
// slides once along a wall, lifts itself by the step height before a move
// and settles onto the ground after it, and can walk its entity along a
// route planned over the scene's walk map. Scripts create one per moving
// entity and drive it once per frame. The entity stands at position - offset.
//
// Time comes from the game's timers as the scene's clocks hand them in (see
// scene/animation/AnimationClocks.h): the smooth game timer's last step
// paces movement, the smooth gameplay timer stamps progress along a route,
// and the gameplay timer's pause suspends following. Main thread only.
class VerySimpleCharacterController
{
public:
    // What the controller is doing with routes.
    enum PathState : i32
    {
        kPathIdle = 0,
        kPathPlanning = 1,
        kPathFollowing = 2,
        kPathTestingReachability = 3,
    };

    // A controller for `entity` (may be null) with the sphere's radius.
    explicit VerySimpleCharacterController(Entity* entity, float radius = 0.25f);
    ~VerySimpleCharacterController();
    VerySimpleCharacterController(const VerySimpleCharacterController&) = delete;
    VerySimpleCharacterController& operator=(const VerySimpleCharacterController&) = delete;

    // ---- Direct movement ----

    // Stops following; the sphere centre becomes p + offset (the frozen
    // height kept) and the entity moves to p.
    void SetPosition(Vector p);
    const Vector& GetPosition() const { return m_position; }
    // Stops following, then one frame of movement at `velocity` (world units
    // per second); only the stop once the entity is gone.
    void Move(Vector velocity);
    // Pushes the controller out of the vertical cylinder of `radius` around
    // `centre`, along `direction` towards the side it already is on. Does
    // nothing once the entity is gone.
    void MoveAwayFromMySphere(const Vector& centre, const Vector& direction, float radius, Entity* ignored);
    void FreezeYPosition(bool freeze);
    void SetAutoStepHeight(float height) { m_stepHeight = height; }
    // The box whose rows 0-2 are half-extent axes and row 3 its centre
    // becomes 12 inward-facing triangles the controller cannot leave.
    void SetMoveConstraints(const Matrix& box);
    // Frees the constraint triangles (the name is the scripts').
    void ResetMoveConstaints();

    // ---- Path following ----

    // Creates the path finder when there is none; route requests do nothing
    // before this.
    void InitPathfinder();
    void MoveToPoint(const Vector& target, float costLimit = 400.0f);
    void TestReachability(const Vector& target, float costLimit = 400.0f);
    void MoveToLastReachablePoint();
    // Nothing when idle; else back to idle, resetting the path finder only
    // with `release`.
    void Stop(bool release = true);
    // One frame of planning and following.
    void Tick();
    void SetPathMovementVelocity(float velocity) { m_pathVelocity = velocity; }
    bool HasBeenFollowingPathRecently(float seconds = 0.3f) const;
    bool IsIdle() const { return m_pathState == kPathIdle; }
    const Vector& GetLastPathSegmentDirection() const { return m_segmentDirection; }
    bool GetReachabilityTestResult() const { return m_reachabilityResult != 0; }
    const Vector& GetReachablePoint() const { return m_reachablePoint; }

    // ---- Read-only views for callers and tests ----

    i32 GetPathState() const { return m_pathState; }
    const Dynarray<TilePathPoint>& GetPath() const { return m_path; }
    const Dynarray<CollisionTriangle>& GetMoveConstraints() const { return m_moveConstraints; }
    const Dynarray<CollisionTriangle>& GetWorkingTriangles() const { return m_triangles; }
    Entity* GetEntity() const;
    float GetRadius() const { return m_radius; }
    const Vector& GetOffset() const { return m_offset; }

    // Refills the working triangle list from the constraints and the mesh
    // entities whose collision reaches `query`; non-zero when there is
    // anything to collide with.
    i32 _GatherTriangles(const BoundingBox4& query, const Entity* ignored);

private:
    // Sweep with one slide; `step` applies the stepping rules.
    void _SweepMove(const Vector& direction, float distance, bool step);
    void _Settle(bool gravity);
    // Raises the position by the step height (frozen height applied) and
    // grows `query`'s max by the same amount.
    void RaiseByStepHeight(BoundingBox4& query);
    void ApplyFrozenHeight();
    void WriteEntityPosition();
    // True while following.
    bool _FollowPath();
    void SmoothPath();
    void StopInternal(bool resetPathFinder);
    void PostDebugPath() const;
    void ClearDebugPath() const;

    Vector m_position{0.0f, 0.0f, 0.0f, 1.0f};
    Vector m_offset{0.0f, 0.25f, 0.0f, 0.0f};
    Vector m_up{0.0f, 1.0f, 0.0f, 0.0f};
    u8 m_freezeHeight = 0;
    float m_frozenHeight = 0.0f;
    float m_radius = 0.25f;
    float m_fallSpeed = 10.0f;
    float m_stepHeight = 0.01f;
    Dynarray<CollisionTriangle> m_triangles;
    SafePointer<Entity> m_entity;
    TilePathFinder* m_pathFinder = nullptr;
    Dynarray<TilePathPoint> m_path;
    Time m_lastProgressTime;
    Dynarray<CollisionTriangle> m_moveConstraints;
    i32 m_pathState = kPathIdle;
    float m_pathVelocity = 1.0f;
    Vector m_segmentDirection{0.0f, 0.0f, 0.0f, 0.0f};
    float m_segmentRemaining = 0.0f;
    i32 m_pathIndex = 0;
    Vector m_reachablePoint{0.0f, 0.0f, 0.0f, 1.0f};
    u8 m_reachabilityResult = 0;
};
