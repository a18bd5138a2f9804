#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "scene/spatial/CollisionTriangle.h"

// How far short of a contact a sweep stops, so that the next sweep starts
// clear of the surface it touched.
constexpr float kSweepContactGap = 0.001f;

// Moves the sphere of `radius` centred at `position` up to `distance` along
// the unit `direction` through `triangles`; only triangles whose plane faces
// the motion are tested. At the first contact the sphere stops
// kSweepContactGap short of it and, unless it met the obstacle head on,
// slides on for the rest of the distance along the obstacle (perpendicular
// to `up` and the contact normal); a second contact ends the move. With
// `step` (a move down onto the ground) a contact with ground (normal within
// 60 degrees of `up`) or with a triangle rising no higher than the start
// ends the move, and a slide turns towards the contact normal instead.
void SweepSphereWithSlide(const Dynarray<CollisionTriangle>& triangles, float radius, const Vector& up,
                          const Vector& direction, float distance, bool step, Vector& position);
