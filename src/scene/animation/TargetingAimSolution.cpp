/*
 * Works out how far to turn a bone towards a point, then moves angles there at a limited speed.
 * AimAngles solves the yaw first and hands the yawed axes to SolvePitch; ClampAndWrap limits the
 * result, and ApproachAngle steps the current angle towards such a goal. No state is kept between
 * calls.
 */
#include "scene/animation/TargetingAimSolution.h"

#include "core/math/MathConstants.h"
#include "scene/entities/EntityTransformMath.h"

#include <algorithm>
#include <cmath>

namespace
{
float SolvePitch(const Vector& yAxis, const Vector& zAxis, const Vector& toTarget, float aimOffset)
{
    const float u = Vector::Dot3(yAxis, toTarget);
    const float v = Vector::Dot3(zAxis, toTarget);
    const float lengthSquared = u * u + v * v;
    // The aiming line sits `aimOffset` off the bone: the quadratic in
    // sin(pitch) of a line at that distance through the target.
    const float m = aimOffset;
    const float o = -2.0f * v * m;
    const float discriminant = o * o - 4.0f * (m * m - u * u) * lengthSquared;
    // Also leaves before the division when the target sits on the bone (zero length). With u = 3,
    // v = 4 and no offset the discriminant is 900, the sine 30 / 50 = 0.6 and the angle about 36.9
    // degrees, negated for a target above.
    if (!(discriminant > 0.0f))
        return 0.0f;
    const float sine = std::clamp((std::sqrt(discriminant) - o) / (2.0f * lengthSquared), -1.0f, 1.0f);
    const float pitch = std::asin(sine) * kRadToDeg;
    // asin keeps the pitch within [-90, 90]: no turn past the half circle.
    return toTarget.y > 0.0f ? -pitch : pitch;
}
} // namespace

namespace TargetingAim
{
Vector AimAngles(const Matrix& boneWorld, const Vector& target, bool pitchAxis, bool yawAxis, float aimOffset)
{
    const Vector toTarget = target - boneWorld.rows[3];
    float yaw = 0.0f;
    if (yawAxis)
        yaw =
            std::atan2(Vector::Dot3(boneWorld.rows[0], toTarget), Vector::Dot3(boneWorld.rows[2], toTarget)) *
            kRadToDeg;

    float pitch = 0.0f;
    if (pitchAxis)
    {
        if (yawAxis)
        {
            // The axes after the yaw are still world directions, so toTarget can be used
            // unchanged.
            Matrix turn;
            turn.LoadYRotation(yaw);
            Matrix yawed;
            MultiplyRows(yawed, turn, boneWorld);
            pitch = SolvePitch(yawed.rows[1], yawed.rows[2], toTarget, aimOffset);
        }
        else
        {
            // Distances along the bone's own axes, in units of their (scaled)
            // lengths.
            const Vector& y = boneWorld.rows[1];
            const Vector& z = boneWorld.rows[2];
            const float ySquared = y.LengthSquared3();
            const float zSquared = z.LengthSquared3();
            // Dividing by the squared length removes the scale twice: 6 units along an axis of
            // length 2 count as 3.
            const Vector yUnit = ySquared > 0.0f ? y * (1.0f / ySquared) : Vector();
            const Vector zUnit = zSquared > 0.0f ? z * (1.0f / zSquared) : Vector();
            pitch = SolvePitch(yUnit, zUnit, toTarget, aimOffset);
        }
    }
    return Vector(pitch, yaw, 0.0f, 0.0f);
}

float WrapDegrees(float degrees)
{
    const float wrapped = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
    // fmod of a tiny negative angle plus 360 can round to 360 itself.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

Vector ClampAndWrap(const Vector& angles, const Vector& minimum, const Vector& maximum)
{
    Vector result;
    // Limits are signed, so clamping must precede wrapping: -30 within [-45, 45] becomes 330,
    // while 330 clamped first would end at 45. The inner max keeps std::clamp valid when a maximum
    // lies below its minimum; the minimum then wins.
    for (int lane = 0; lane < 4; ++lane)
        result[lane] =
            WrapDegrees(std::clamp(angles[lane], minimum[lane], std::max(minimum[lane], maximum[lane])));
    return result;
}

float ApproachAngle(float& current, float goal, float speed, float slowDownZone, float dt)
{
    const float difference = goal - current;
    const float gap = std::fabs(difference);
    float distance = gap;
    float direction = difference > 0.0f ? 1.0f : (difference < 0.0f ? -1.0f : 0.0f);
    // Expects both angles in [0, 360). From 350 to 10 the gap is 340, so the bone turns +20
    // instead of -340.
    if (gap >= 180.0f)
    {
        distance = 360.0f - gap;
        direction = -direction;
    }
    const float slowDown = std::min(distance / std::max(slowDownZone, kSmallestSlowDownZone), 1.0f);
    const float step = std::min(slowDown * speed * dt, distance) * direction;
    current = WrapDegrees(current + step);
    return step;
}
} // namespace TargetingAim
