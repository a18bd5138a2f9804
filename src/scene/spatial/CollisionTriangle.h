#pragma once
#include "core/math/Vector.h"

// One triangle the character controller collides with: three corners and
// its plane (unit normal in x, y, z; w = -n.p0). The normal is
// (p1 - p0) x (p2 - p0) normalised.
struct CollisionTriangle
{
    Vector p0;
    Vector p1;
    Vector p2;
    Vector plane;

    // A triangle over the three corners with its plane computed.
    static CollisionTriangle FromCorners(const Vector& p0, const Vector& p1, const Vector& p2);

    // Sweeps a sphere (centre, radius) along `motion` (its length is the
    // distance to travel). On a hit, answers true with the distance along
    // the unit motion direction at which the sphere first touches (never
    // negative) and the contact normal. With `faceOnly` only the triangle's
    // face is tested, not its corners and edges.
    bool SweepSphere(const Vector& centre, float radius, const Vector& motion, bool faceOnly, float& time,
                     Vector& normal) const;
};
