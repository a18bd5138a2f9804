/*
 * Draws a bar as a debug box, placed by a frame whose first axis is the bar's direction.
 */
#include "game/movement/DravonDebugBar.h"

#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "renderer/VornexRenderer.h"

#include <cmath>

void DrawDravonDebugBar(const Vector& from, const Vector& along, float length, float halfWidth,
                        const Vector& colour)
{
    // Any axis not along the bar gives its sides.
    const Vector helper =
        std::fabs(along.y) < 0.9f ? Vector(0.0f, 1.0f, 0.0f, 0.0f) : Vector(0.0f, 0.0f, 1.0f, 0.0f);
    // Normalised since the cross product shrinks as the helper nears the bar's direction.
    const Vector side = Vector::Normalized3(Vector::Cross3(along, helper));
    const Vector up = Vector::Cross3(side, along);
    Matrix frame = Matrix::ONE;
    // Taken as given: `along` must have length 1 for `length` to be in world units.
    frame[0] = along;
    frame[1] = up;
    frame[2] = side;
    frame[3] = Vector(from.x, from.y, from.z, 1.0f);
    BoundingBox4 box;
    // The box starts at 0 along the bar, so `from` is the middle of its end face.
    box.min = Vector(0.0f, -halfWidth, -halfWidth, 1.0f);
    box.max = Vector(length, halfWidth, halfWidth, 1.0f);
    GetVornexRenderer().DrawDebugBox(box, frame, colour);
}
