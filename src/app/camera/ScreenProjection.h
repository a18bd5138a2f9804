#pragma once
#include "core/math/Matrix.h"

class BaseCamera;

// Conversions between screen points ((x, y) in 0..1 over the rendered view,
// y down) and the world, through a camera's matrices. A null camera gives the
// neutral answers: the ray from the origin along +z and the point (0, 0, 0, 1).

// The ray through the screen point: origin at the eye, unit direction towards
// the point on the near plane.
void ScreenPointToWorldRay(const BaseCamera* camera, const Vector& point, Vector& origin, Vector& direction);
// Where that ray meets the plane; false for a ray parallel to it or a hit
// behind the eye.
bool ScreenPointOnWorldPlane(const BaseCamera* camera, const Vector& point, const Vector& plane, Vector& out);
// The screen point of a world position (positions behind the eye are not
// detected).
void WorldPositionToScreenPoint(const BaseCamera* camera, const Vector& position, Vector& out);
