#pragma once
#include "core/math/Vector.h"

// Draws a thin debug box from `from`, `length` along the unit direction
// `along`, reaching `halfWidth` to each side: the walking graph's links and
// the scene's walk paths are drawn with it.
void DrawDravonDebugBar(const Vector& from, const Vector& along, float length, float halfWidth,
                        const Vector& colour);
