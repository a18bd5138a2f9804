#pragma once

struct OBBox4;
struct Vector;

// Small routines that the bound rows of several packages share. The absolute
// value of a Vector is Vector::Abs.

// All four components multiplied by -1 (`Vector` "Negate").
void NegateVector(Vector& v);

// Whether `point` lies in the oriented box: for each of the three extents e,
// |(point - centre) . e| <= e . e (3D dot products; the boundary is inside).
// `OBBox4` "Inside3D".
bool OBBox4Inside3D(const OBBox4& box, const Vector& point);
