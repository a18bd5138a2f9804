/*
 * Builds a triangle's plane and finds where a moving sphere first touches the triangle.
 * SweepSphere rejects motion that heads away from the plane's front or starts wholly behind it,
 * then tries the face and, unless told otherwise, the corners and the edges. The stages share one
 * SweepContact whose time starts as the length of the motion, so a later stage replaces an earlier
 * hit only with a contact that is no farther. That time is a distance along the unit direction,
 * not a fraction of the motion.
 */
#include "scene/spatial/CollisionTriangle.h"

#include <cmath>
#include <initializer_list>

namespace
{
// Barycentric test of `point` projected onto the triangle's plane: both
// weights non-negative and their sum at most one.
bool ProjectsInside(const CollisionTriangle& triangle, const Vector& point)
{
    // Height above the plane drops out, since both edges lie in it. With corners (0,0,0), (4,0,0),
    // (0,0,4) and the point (1,5,2), v is 0.25 and w is 0.5, a sum of 0.75: inside.
    const Vector e0 = triangle.p1 - triangle.p0;
    const Vector e1 = triangle.p2 - triangle.p0;
    const Vector toPoint = point - triangle.p0;
    const float d00 = Vector::Dot3(e0, e0);
    const float d01 = Vector::Dot3(e0, e1);
    const float d11 = Vector::Dot3(e1, e1);
    const float d20 = Vector::Dot3(toPoint, e0);
    const float d21 = Vector::Dot3(toPoint, e1);
    const float denominator = d00 * d11 - d01 * d01;
    if (denominator == 0.0f)
        return false;
    const float v = (d11 * d20 - d01 * d21) / denominator;
    const float w = (d00 * d21 - d01 * d20) / denominator;
    return v >= 0.0f && w >= 0.0f && v + w <= 1.0f;
}

// Best contact found so far over the three stages.
struct SweepContact
{
    bool hit = false;
    float time = 0.0f;
    Vector normal;
};

void SweepCorners(const CollisionTriangle& triangle, const Vector& centre, float radius, const Vector& motion,
                  const Vector& direction, SweepContact& best)
{
    for (const Vector* corner : {&triangle.p0, &triangle.p1, &triangle.p2})
    {
        if (Vector::Dot3(*corner - centre, motion) < 0.0f)
            continue;
        // |centre + tau u - corner| = radius with unit u.
        const Vector fromCorner = (centre - *corner).XYZ0();
        // With a unit direction the quadratic is tau^2 + 2 * half * tau + constant = 0. A corner 5
        // straight ahead and radius 1 give half -5, constant 24 and discriminant 1; the smaller
        // root, the first contact, is 4.
        const float half = Vector::Dot3(direction, fromCorner);
        const float constant = fromCorner.LengthSquared3() - radius * radius;
        const float discriminant = half * half - constant;
        if (discriminant < 0.0f)
            continue;
        const float root = -half - std::sqrt(discriminant);
        // A negative root puts the first contact behind the start, as when the sphere already
        // overlaps the corner; that is no hit here.
        if (root < 0.0f || root >= best.time)
            continue;
        best.hit = true;
        best.time = root;
        best.normal = Vector::Normalized3(centre + direction * root - *corner);
    }
}

// The two axes kept when a plane with this normal is flattened: the one of
// the largest absolute component is dropped.
void ProjectionAxes(const Vector& normal, int& first, int& second)
{
    // Dropping the largest component keeps the flattened plane from collapsing into a line: (0.1,
    // -0.9, 0.4) keeps x and z.
    const float ax = std::fabs(normal.x);
    const float ay = std::fabs(normal.y);
    const float az = std::fabs(normal.z);
    if (ax >= ay && ax >= az)
    {
        first = 1;
        second = 2;
    }
    else if (ay >= az)
    {
        first = 0;
        second = 2;
    }
    else
    {
        first = 0;
        second = 1;
    }
}

void SweepEdge(const Vector& a, const Vector& b, const Vector& centre, float radius, const Vector& direction,
               SweepContact& best)
{
    // The plane holding the edge and the motion: the sphere's first contact
    // with the edge lies in it.
    Vector plane;
    if (!plane.BuildPlaneFromPoints(a, b, a - direction))
        return;
    // The motion lies in this plane, so the sphere's offset from it stays the same: an offset
    // beyond the radius rules the edge out for the whole sweep. Otherwise the plane cuts a circle,
    // of radius 4 for radius 5 and offset 3.
    const float offset = Vector::Dot3(plane, centre) + plane.w;
    if (std::fabs(offset) > radius)
        return;
    const Vector circleCentre = centre - plane.XYZ0() * offset;
    const float circleRadius = std::sqrt(radius * radius - offset * offset);

    const Vector edge = (b - a).XYZ0();
    const float edgeLengthSquared = edge.LengthSquared3();
    if (edgeLengthSquared <= 0.0f)
        return;
    const Vector nearestOnLine = a + edge * (Vector::Dot3(circleCentre - a, edge) / edgeLengthSquared);
    const Vector towardsLine = (nearestOnLine - circleCentre).XYZ0();
    if (towardsLine.LengthSquared3() <= 0.0f)
        return;
    const Vector leading = circleCentre + Vector::Normalized3(towardsLine) * circleRadius;

    // leading + lambda u = a + mu edge, solved in the flattened plane.
    int i = 0;
    int j = 0;
    ProjectionAxes(plane, i, j);
    const float determinant = edge[i] * direction[j] - direction[i] * edge[j];
    if (std::fabs(determinant) <= 1e-12f)
        return;
    const float di = a[i] - leading[i];
    const float dj = a[j] - leading[j];
    const float lambda = (edge[i] * dj - edge[j] * di) / determinant;
    const float mu = (direction[i] * dj - direction[j] * di) / determinant;
    // A slight overlap, down to -0.01, still counts and is clamped to 0 below. A `mu` outside 0 to
    // 1 meets the line beyond the edge's ends, where SweepCorners takes over.
    if (lambda < -0.01f || mu < 0.0f || mu > 1.0f || lambda > best.time)
        return;
    const Vector meeting = a + edge * mu;
    if (Vector::Dot3(meeting - circleCentre, direction) < 0.0f)
        return;
    best.hit = true;
    best.time = std::fmax(lambda, 0.0f);
    // Sphere and leading point move together, so their direction at the start is also the one at
    // contact.
    best.normal = Vector::Normalized3(centre - leading);
}
} // namespace

CollisionTriangle CollisionTriangle::FromCorners(const Vector& p0, const Vector& p1, const Vector& p2)
{
    CollisionTriangle triangle{p0, p1, p2, Vector(0.0f, 0.0f, 0.0f, 0.0f)};
    const Vector normal = Vector::Cross3(p1 - p0, p2 - p0);
    // A degenerate triangle keeps a zero plane: no motion points against it,
    // so the controller's sweep, which only tests facing planes, skips it.
    if (normal.LengthSquared3() <= 0.0f)
        return triangle;
    const Vector unit = Vector::Normalized3(normal);
    // Corners at y = 2 with the normal (0,1,0) give w = -2, so n.p + w is the signed distance from
    // the plane.
    triangle.plane = Vector(unit.x, unit.y, unit.z, -Vector::Dot3(unit, p0));
    return triangle;
}

bool CollisionTriangle::SweepSphere(const Vector& centre, float radius, const Vector& motion, bool faceOnly,
                                    float& time, Vector& normal) const
{
    const float lengthSquared = motion.LengthSquared3();
    if (lengthSquared < 1e-7f)
        return false;
    const float length = std::sqrt(lengthSquared);
    const Vector direction = motion.XYZ0() * (1.0f / length);
    const float approach = Vector::Dot3(plane, direction);
    // Motion along the plane (exactly 0) goes on: the face test below skips it, but corners and
    // edges can still be hit.
    if (approach > 0.0f)
        return false;
    const float planeDistance = Vector::Dot3(plane, centre) + plane.w;
    if (planeDistance < -radius)
        return false;

    SweepContact best;
    best.time = length;
    if (std::fabs(approach) > 1e-7f)
    {
        // Solves planeDistance + approach * t = radius: from 5 away with radius 1 and heading
        // straight in (-1), t is 4. A sphere already overlapping the plane gets a negative t,
        // clamped to 0.
        const float t = (radius - planeDistance) / approach;
        if (t < length && ProjectsInside(*this, centre + direction * t))
        {
            best.hit = true;
            best.time = std::fmax(t, 0.0f);
            best.normal = plane.XYZ0();
        }
    }

    if (!faceOnly)
    {
        SweepCorners(*this, centre, radius, motion, direction, best);
        SweepEdge(p0, p1, centre, radius, direction, best);
        SweepEdge(p1, p2, centre, radius, direction, best);
        SweepEdge(p2, p0, centre, radius, direction, best);
    }

    if (!best.hit)
        return false;
    time = best.time;
    normal = best.normal;
    return true;
}
