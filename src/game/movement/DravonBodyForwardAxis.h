#pragma once

#include "core/math/Vector.h"
#include "scene/MeshEntity.h"

// The direction a character's body faces: minus the third axis of the
// body's world matrix, the axis its eye looks along when the mesh has no
// eye node. Bodies are modelled facing -z; the character's template stands
// them upright in the character, whose yaw 0 then faces +x. Not normalised
// (w is 0).
inline Vector BodyForwardAxis(const MeshEntity& body)
{
    const Vector& axis = body.GetGlobalLocationMatrix()[2];
    return Vector(-axis.x, -axis.y, -axis.z, 0.0f);
}
