#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"

// The geometry of turning one bone towards a world point: the pitch and yaw
// that aim it, and the limited-speed approach of the current angles towards
// them. Angles are degrees in (pitch, yaw, 0, 0) vectors: pitch turns about
// the bone's X axis (positive looks down), yaw about its Y axis. Pure
// functions of their arguments.
namespace TargetingAim
{
// Within this many degrees a lane counts as lying in its slow-down zone at
// least; keeps a zero zone from dividing by zero.
inline constexpr float kSmallestSlowDownZone = 0.0001f;

// The angles that aim the bone whose world matrix without its own animation
// is `boneWorld` (rows X, Y, Z axes and position P) at `target`, before
// limits. Yaw = atan2(X.d, Z.d) for d = target - P. Pitch turns the yawed Z
// axis until the line parallel to it at `aimOffset` along the bone's Y axis
// passes through the target, negated for a target above P; it stays 0 when
// no such line exists. A switched-off axis answers 0 (without yaw the pitch
// works on the bone's own axes).
Vector AimAngles(const Matrix& boneWorld, const Vector& target, bool pitchAxis, bool yawAxis,
                 float aimOffset);

// An angle brought into [0, 360).
float WrapDegrees(float degrees);

// `angles` clamped lane by lane into [minimum, maximum], then every lane
// wrapped into [0, 360).
Vector ClampAndWrap(const Vector& angles, const Vector& minimum, const Vector& maximum);

// Moves `current` towards `goal` the shorter way round the circle by at most
// speed x dt degrees, slowing linearly inside the last `slowDownZone`
// degrees and never overshooting; the result is wrapped into [0, 360).
// Answers the signed step taken.
float ApproachAngle(float& current, float goal, float speed, float slowDownZone, float dt);
} // namespace TargetingAim
