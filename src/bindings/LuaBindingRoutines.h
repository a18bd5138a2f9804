#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"

class Entity;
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

// Makes `target` a copy of `source`: the same entities in the same order,
// each through a weak reference of its own (dead ones stay dead), and at
// least the source's capacity. False, with `target` empty, when memory runs
// out. The copies of `EntitySetIterator` ("Instance").
bool CopyEntityReferences(const DynarraySafe<SafePointer<Entity>>& source,
                          DynarraySafe<SafePointer<Entity>>& target);
