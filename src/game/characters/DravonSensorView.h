#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonSensorConfig;

// The most test points a sight update tests per target: one bit each in the
// target's visible-point mask.
inline constexpr i32 kSensorMaxVisionPoints = 32;

// Where a character looks from and how, in the side view's x/z plane (y is
// the depth): what a sight update and the debug cone share.
struct DravonSensorView
{
    Vector eye = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    // The unit look direction along x and z (zero when the entity gives
    // none); while climbing towards an attack target, along x towards it.
    Vector look = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    // The x of the eye's own look direction: the in-front test uses it.
    float eyeLookX = 0.0f;
    // The cone: apex behind the eye, edges at plus and minus half the sight
    // angle about the y axis (unit x/z vectors).
    Vector apex = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    Vector edge1 = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    Vector edge2 = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    bool climbing = false;
    // Climbing with no attack target to look towards.
    bool climbingUntargeted = false;
    // Sees all around in this update (the configuration asks for it, or it
    // climbs without an attack target).
    bool allAround = false;
    // The candidate radius of this update.
    float range = 0.0f;
};

// The view of `owner` under `config` (sight steps 1, 3 and 5). The owner
// must have a collidable child.
DravonSensorView MakeSensorView(DravonGameEntity& owner, const DravonSensorConfig& config);

// `direction` turned about the y axis by `degrees` (x/z only).
Vector RotateAboutY(const Vector& direction, float degrees);
// The unit x/z vector of `v` (y dropped); zero for a zero vector.
Vector UnitXZ(const Vector& v);

// The test fractions for "VisionPointsCount" `count`, from the top of a
// target down: 0.05 + i x 0.9 / (count - 1) (0.05 alone for one point);
// `count` is taken within 0..kSensorMaxVisionPoints (a value outside is
// logged once, as a warning). Answers how many were written into `out`.
i32 SensorVisionFractions(i32 count, float* out);
