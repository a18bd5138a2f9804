/*
 * Moves a sphere through a list of triangles in at most two legs: the wanted direction, then one
 * slide along what it hit. Each leg looks through the whole list for the earliest contact, moves
 * `position` up to it and decides whether to go on with what remains of the distance.
 */
#include "scene/spatial/SphereSlideSweep.h"

#include <cmath>

namespace
{
float HighestCornerAlong(const CollisionTriangle& triangle, const Vector& up)
{
    return std::fmax(Vector::Dot3(triangle.p0, up),
                     std::fmax(Vector::Dot3(triangle.p1, up), Vector::Dot3(triangle.p2, up)));
}
} // namespace

void SweepSphereWithSlide(const Dynarray<CollisionTriangle>& triangles, float radius, const Vector& up,
                          const Vector& direction, float distance, bool step, Vector& position)
{
    Vector u = direction.XYZ0();
    const Vector start = position;
    float remaining = distance;
    // After the one slide only faces count, and the face slid along is
    // passed over.
    bool slid = false;
    Vector lastPlane(0.0f, 0.0f, 0.0f, 0.0f);

    for (;;)
    {
        const CollisionTriangle* hit = nullptr;
        float hitTime = 0.0f;
        Vector hitNormal;
        for (const CollisionTriangle& triangle : triangles)
        {
            // Comparing planes rather than triangles also passes over the other triangles that
            // share the plane of the face slid along.
            if (triangle.plane == lastPlane || Vector::Dot3(triangle.plane, u) >= 0.0f)
                continue;
            float time = 0.0f;
            Vector normal;
            // The unit direction as the motion: contacts up to one world unit
            // ahead are found, whatever is left to travel.
            if (!triangle.SweepSphere(position, radius, u, slid, time, normal))
                continue;
            if (!hit || time < hitTime)
            {
                hit = &triangle;
                hitTime = time;
                hitNormal = normal;
            }
        }

        if (!hit || hitTime >= remaining)
        {
            position = position + u * remaining;
            return;
        }
        // A contact nearer than the gap leaves the sphere where it is instead of pulling it back.
        if (hitTime > kSweepContactGap)
            position = position + u * (hitTime - kSweepContactGap);

        if (step &&
            (Vector::Dot3(hitNormal, up) >= 0.5f || HighestCornerAlong(*hit, up) <= Vector::Dot3(start, up)))
            return;

        remaining -= hitTime;
        // Head on there is nothing to slide along: with `step`, normal (0, 1, 0) and motion (0,
        // -1, 0) add up to zero.
        if (slid || remaining <= 1e-5f || std::fabs(Vector::Dot3(hitNormal, u)) >= 0.9999f)
            return;
        Vector slide = step ? (hitNormal + u).XYZ0() : Vector::Cross3(hitNormal, up).XYZ0();
        // The cross product may point either way along the obstacle; the way that keeps going
        // forward is taken.
        if (Vector::Dot3(slide, u) < 0.0f)
            slide = -slide;
        // Without `step`, a normal nearly parallel to `up` gives a cross product too short to
        // normalise.
        if (slide.LengthSquared3() <= 1e-4f)
            return;
        u = Vector::Normalized3(slide);
        slid = true;
        lastPlane = hit->plane;
    }
}
