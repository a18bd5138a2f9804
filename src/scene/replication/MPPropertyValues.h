#pragma once
#include "scene/replication/MPPropertySet.h"
#include "scene/replication/ReplicationWorld.h"

// The per-type rules of replicated values: normalising, comparing,
// interpolating and the fixed-width encodings. Angles are degrees.

// Maps an angle into [0, 360).
float WrapAngle(float degrees);
// Shortest-way blend of two angles, wrapped.
float LerpAngle(float a, float b, float t);

// The value as a Set stores it (angles wrapped, w = 1).
Vector NormaliseVector(i32 type, const Vector& value);
// Set's "same value" test.
bool MPValuesEqual(i32 type, const MPValue& a, const MPValue& b);
// The extrapolation check's tolerance.
bool MPValuesWithinTolerance(i32 type, const MPValue& a, const MPValue& b);
// The dirty re-check's "moves" test.
bool MPValuesDiffer(i32 type, const MPValue& a, const MPValue& b);

// The value between `from` and `to` at `t` (t may pass 1 when
// extrapolating). `anim` is the set's animation property, or null.
MPValue InterpolateMPValue(const MPProperty& property, const MPValue& from, const MPValue& to, float t,
                           const MPProperty* anim);

// Quantised bits of `value` for the property's type (range errors logged and
// clamped).
u64 EncodeMPValue(const MPProperty& property, const MPValue& value, const ReplicationBounds& bounds);
MPValue DecodeMPValue(const MPProperty& property, u64 bits, const ReplicationBounds& bounds,
                      ReplicationWorld* world);
