#pragma once
#include "core/math/Vector.h"

class EntityGrid;
class FlagEntity;

// The flag entity of the grid nearest to `position` (3D distance), strictly
// closer than `radius`, other than `ignored`; a flag within 0.01 of the
// position never counts. Only flags whose offset from the position,
// made unit length, has a dot product of at least `minimumDot` with
// `direction` (taken as given, not normalised) count. Ties keep the first
// flag in walk order. Null when none qualifies. Groups play no part.
FlagEntity* FindNearestFlag(const EntityGrid& grid, const Vector& position, float radius,
                            const FlagEntity* ignored, const Vector& direction, float minimumDot);
