// The inside tests of trigger volumes. A box trigger is its local bounds and
// a sphere trigger the unit sphere, both in the trigger's local space;
// distances are compared squared and bounds count as inside.

#include "core/math/Matrix.h"
#include "scene/templates/TriggerTemplate.h"
#include "scene/triggers/TriggerEntity.h"

#include <cmath>

namespace
{
// Applied to each axis in world units, not to the distance: a point off by 0.009 on all three axes
// still counts as inside.
constexpr float kClosestPointTolerance = 0.01f;
// Compared with a squared length, so it allows a local radius of about 1.0005.
constexpr float kSphereSurfaceTolerance = 1.001f;

bool IsKnownShape(u32 shape)
{
    return shape == kTriggerShapeBox || shape == kTriggerShapeSphere;
}

// Every face of `box` within `bounds` (each minimum and maximum between the
// bounds' minimum and maximum).
bool LiesWithin(const BoundingBox4& box, const BoundingBox4& bounds)
{
    for (int i = 0; i < 3; ++i)
    {
        if (box.min[i] < bounds.min[i] || box.min[i] > bounds.max[i] || box.max[i] > bounds.max[i] ||
            box.max[i] < bounds.min[i])
            return false;
    }
    return true;
}

// A sphere is convex, so if all eight corners are in it the whole box is. The trigger's scale is
// part of the matrix, which is why the radius here is always 1.
bool CornersInUnitSphere(const BoundingBox4& box, const Matrix& toLocal)
{
    for (u32 corner = 0; corner < 8; ++corner)
    {
        Vector point;
        box.GetVertex(point, corner);
        point.Transform3D(toLocal);
        if (point.LengthSquared3() > 1.0f)
            return false;
    }
    return true;
}
} // namespace

bool TriggerEntity::IsInside(Entity& entity)
{
    const u32 shape = GetShape();
    if (!IsKnownShape(shape))
        return false;
    const bool box = shape == kTriggerShapeBox;
    const Matrix& inverse = GetInversedGlobalLocationMatrix();
    // The entity's local space into this trigger's.
    Matrix toLocal;
    // Combines entity to world with world to trigger, so the entity's local box can be tested
    // directly against the local volume.
    toLocal.Mul(inverse, entity.GetGlobalLocationMatrix());

    switch (GetMode())
    {
    case kTriggerModePositionInside:
        return IsPositionInside(entity.GetGlobalPosition());
    case kTriggerModeWholeEntityInside:
    {
        if (!box)
            return CornersInUnitSphere(entity.GetLocalBounds(), toLocal);
        BoundingBox4 local;
        // The result is aligned to the trigger's axes and encloses the turned entity box, so it
        // can be larger than the entity: a square of side 1 turned by 45 degrees needs about 1.41
        // on both axes.
        entity.GetLocalBounds().Transform3D(local, toLocal);
        return LiesWithin(local, GetLocalBounds());
    }
    case kTriggerModeJustTouch:
    {
        if (box)
            return entity.GetLocalBounds().CollidesWithAlignedBox3D(toLocal, GetLocalBounds());
        Vector nearest;
        // The sphere's centre is the origin of trigger space, so the entity touches it when the
        // box point nearest the origin is at most 1 away.
        entity.GetLocalBounds().GetNearestPoint(Vector(0.0f, 0.0f, 0.0f, 1.0f), toLocal, nearest);
        return nearest.LengthSquared3() <= 1.0f;
    }
    case kTriggerModePositionWithRadius:
    {
        const float radius = entity.GetRadiusForTrigger();
        const Vector& position = entity.GetGlobalPosition();
        if (box)
        {
            Vector nearest;
            // Both points are in world space here, so the radius is in world units whatever the
            // trigger's scale.
            GetLocalBounds().GetNearestPoint(position, GetGlobalLocationMatrix(), nearest);
            return (nearest - position).LengthSquared3() <= radius * radius;
        }
        Vector offset = (position - GetGlobalPosition()).XYZ0();
        const float squared = offset.LengthSquared3();
        if (squared <= radius * radius)
            return true;
        const float length = std::sqrt(squared);
        // Pulls the position towards the centre by the radius in world space, then tests what
        // remains against the unit sphere. At distance 5 with radius 2 the factor is 0.6, leaving
        // an offset of 3; in a trigger scaled evenly by 3 that is a local length of 1, which is
        // just inside. The return above ensures that the length is greater than 0.
        offset *= (length - radius) / length;
        offset.Transform3DNormal(inverse);
        return offset.LengthSquared3() <= 1.0f;
    }
    default:
        return false;
    }
}

bool TriggerEntity::IsPositionInside(const Vector& point)
{
    const u32 shape = GetShape();
    if (!IsKnownShape(shape))
        return false;
    Vector local = point;
    // Moving the point into local space lets one test serve any position, turn or scale of the
    // trigger. The template's mode plays no part here.
    local.Transform3D(GetInversedGlobalLocationMatrix());
    if (shape == kTriggerShapeBox)
        return GetLocalBounds().Inside3D(local);
    return local.LengthSquared3() <= 1.0f;
}

bool TriggerEntity::GetClosestPoint(const Vector& point, Vector& out)
{
    const u32 shape = GetShape();
    if (shape == kTriggerShapeBox)
    {
        GetLocalBounds().GetNearestPoint(point, GetGlobalLocationMatrix(), out);
        for (int i = 0; i < 3; ++i)
        {
            if (std::fabs(out[i] - point[i]) > kClosestPointTolerance)
                return false;
        }
        return true;
    }
    if (shape != kTriggerShapeSphere)
        return false;
    Vector local = point;
    local.Transform3D(GetInversedGlobalLocationMatrix());
    if (local.LengthSquared3() <= kSphereSurfaceTolerance)
    {
        out = point;
        return true;
    }
    // The point is outside, so its local length is above 1 and can be normalised. That puts it on
    // the unit sphere, and w is set to 1 so that the way back to world space includes the
    // trigger's position.
    local.Normalize3();
    local.w = 1.0f;
    local.Transform3D(GetGlobalLocationMatrix());
    out = local;
    return false;
}
