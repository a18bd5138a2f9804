#include "game/characters/DravonSensorView.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonSensorConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"

#include <cmath>

namespace
{
constexpr float kSensorViewDegreesToRadians = 3.14159265358979f / 180.0f;
} // namespace

Vector RotateAboutY(const Vector& direction, float degrees)
{
    const float radians = degrees * kSensorViewDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return Vector(direction.x * c + direction.z * s, 0.0f, -direction.x * s + direction.z * c, 0.0f);
}

Vector UnitXZ(const Vector& v)
{
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    if (!(length > 0.0f) || !std::isfinite(length))
        return Vector(0.0f, 0.0f, 0.0f, 0.0f);
    return Vector(v.x / length, 0.0f, v.z / length, 0.0f);
}

i32 SensorVisionFractions(i32 count, float* out)
{
    // Told once: the value stays wrong for the whole run.
    static bool s_told = false;
    if ((count < 0 || count > kSensorMaxVisionPoints) && !s_told)
    {
        s_told = true;
        GameConsole::PrintMessage(3, kChannelGeneral,
                                  "VisionPointsCount %d is outside 0 to %d; %d are tested", count,
                                  kSensorMaxVisionPoints, count < 0 ? 0 : kSensorMaxVisionPoints);
    }
    if (count < 0)
        count = 0;
    if (count > kSensorMaxVisionPoints)
        count = kSensorMaxVisionPoints;
    const float step = count > 1 ? 0.9f / static_cast<float>(count - 1) : 0.9f;
    for (i32 i = 0; i < count; ++i)
        out[i] = 0.05f + static_cast<float>(i) * step;
    return count;
}

DravonSensorView MakeSensorView(DravonGameEntity& owner, const DravonSensorConfig& config)
{
    DravonSensorView view;
    owner.GetEyePosition(view.eye);
    view.eye.w = 1.0f;
    Vector direction(0.0f, 0.0f, 0.0f, 0.0f);
    owner.GetEyeDirection(direction);
    view.look = UnitXZ(direction);
    view.eyeLookX = view.look.x;

    view.climbing = owner.IsClimbingUp(false);
    view.allAround = config.m_omnidirectionalSight;
    if (view.climbing)
    {
        const DravonBlackboardEntity* attack =
            GetEntityVariable(owner.GetAIBlackboard(), kBlackboardAttackTarget);
        const DravonGameEntity* target = attack != nullptr ? attack->entity.Get() : nullptr;
        view.climbingUntargeted = target == nullptr;
        if (target == nullptr)
            view.allAround = true;
        else
            view.look = Vector(target->GetGlobalPosition().x >= owner.GetGlobalPosition().x ? 1.0f : -1.0f,
                               0.0f, 0.0f, 0.0f);
    }
    view.range = view.climbing ? config.m_sightRangeOnLadder : config.m_sightRange;

    const float half = config.m_sightAngle * 0.5f;
    view.edge1 = RotateAboutY(view.look, half);
    view.edge2 = RotateAboutY(view.look, -half);
    view.apex = view.eye - view.look * config.m_sightBackOffset;
    view.apex.w = 1.0f;
    return view;
}
