#pragma once
#include "app/game/Game.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "game/entities/DravonGameEntity.h"
#include "scene/MeshEntity.h"

#include <cmath>

// Small questions the combat rules ask of characters and of the gameplay
// clock, shared by the combat component's files.
namespace DravonCombatQueries
{
inline Time Now()
{
    return GetGame().GetGameplayTimer().GetGameTime();
}

// The last gameplay step in seconds.
inline float Step()
{
    return GetGame().GetGameplayTimer().GetElapsedGameTime();
}

inline float SecondsSince(Time then)
{
    return Time::ToSeconds(Now() - then);
}

// A bool question raised on `entity` with `answer` as the preset.
inline bool AskBool(DravonGameEntity& entity, i32 eventId, bool answer = false)
{
    entity.SendGameEvent(eventId, &answer, true);
    return answer;
}

inline float AskFloat(DravonGameEntity& entity, i32 eventId, float answer)
{
    entity.SendGameEvent(eventId, &answer, true);
    return answer;
}

// Distance in the side view's x/z plane.
inline float PlaneDistance(const Vector& a, const Vector& b)
{
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Where the character's body stands; the entity's own place without one.
inline Vector BodyPosition(const DravonGameEntity& entity)
{
    if (const MeshEntity* body = entity.GetCollidableChild())
        return body->GetGlobalPosition();
    return entity.GetGlobalPosition();
}

// The unit direction the character's body faces (minus its third axis);
// false, `facing` untouched, without a body or with a degenerate axis.
inline bool BodyFacing(const DravonGameEntity& entity, Vector& facing)
{
    const MeshEntity* body = entity.GetCollidableChild();
    if (body == nullptr)
        return false;
    Vector axis = body->GetGlobalLocationMatrix()[2];
    axis = Vector(-axis.x, -axis.y, -axis.z, 0.0f);
    const float length = axis.Length3();
    if (!(length > 0.0f) || !std::isfinite(length))
        return false;
    facing = axis * (1.0f / length);
    return true;
}
} // namespace DravonCombatQueries
