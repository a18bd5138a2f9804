#include "game/characters/DravonSensorComponent.h"

#include "app/game/Game.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "game/characters/DravonHearingTarget.h"
#include "game/characters/DravonSensorConfig.h"
#include "game/characters/DravonSensorQueries.h"
#include "game/characters/DravonSensorView.h"
#include "game/characters/DravonSightTarget.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "renderer/VornexRenderer.h"
#include "scene/MeshEntity.h"
#include "ui/UIElement.h"

#include <cmath>

namespace
{
constexpr float kSensorDebugDegreesToRadians = 3.14159265358979f / 180.0f;
// CANBEINRANGE asks for a point well inside the range.
constexpr float kSensorInRangeShare = 0.9f;
// The debug cone's edges: half their thickness, and their colour (linear).
constexpr float kSensorEdgeHalfThickness = 0.04f;
const Vector kSensorEdgeColour(0.15f, 1.0f, 0.3f, 1.0f);

void SensorDropIndicator(DravonGameEntity& owner, SafePointer<UIElement>& indicator)
{
    UIElement* element = indicator.Get();
    indicator = nullptr;
    if (element == nullptr)
        return;
    owner.DetachUIElement(element);
    element->Release();
}

UIElement* SensorHearingIndicator(DravonGameEntity* source)
{
    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    MeshEntity* body = source != nullptr ? source->GetCollidableChild() : nullptr;
    if (screen == nullptr || body == nullptr)
        return nullptr;
    return screen->CreateIndicator(DravonUIScreenInGame::kHearingIndicatorName, body);
}

Vector SensorBoxCentre(const Entity& entity)
{
    Vector centre;
    entity.ComputeWorldBounds().GetCenter(centre);
    centre.w = 1.0f;
    return centre;
}

// A thin box from `apex` along the unit x/z vector `edge` for `length`.
void SensorDrawEdge(const Vector& apex, const Vector& edge, float length)
{
    Matrix world = Matrix::ONE;
    world[0] = Vector(edge.x, 0.0f, edge.z, 0.0f);
    world[1] = Vector(0.0f, 1.0f, 0.0f, 0.0f);
    world[2] = Vector(-edge.z, 0.0f, edge.x, 0.0f);
    world[3] = Vector(apex.x, apex.y, apex.z, 1.0f);
    BoundingBox4 box;
    box.min = Vector(0.0f, -kSensorEdgeHalfThickness, -kSensorEdgeHalfThickness, 1.0f);
    box.max = Vector(length, kSensorEdgeHalfThickness, kSensorEdgeHalfThickness, 1.0f);
    GetVornexRenderer().DrawDebugBoxEx(box, world, kSensorEdgeColour, 0, 0);
}
} // namespace

DravonSensorComponent::DravonSensorComponent(DravonSensorConfig* config)
    : DravonComponent("DravonSensorComponent", config), m_sensorConfig(config)
{
    SubscribeTo(DRAVON_EVENT_UPDATE);
    SubscribeTo(DRAVON_EVENT_GETSENSESRANGE);
    SubscribeTo(DRAVON_EVENT_POSTFSERENDER);
    SubscribeTo(DRAVON_EVENT_ENABLEITEMTRACKING);
    SubscribeTo(DRAVON_EVENT_CANBEINRANGE);
    SubscribeTo(DRAVON_EVENT_ISINRANGE);
    SubscribeTo(DRAVON_EVENT_DIE);
}

const DravonSensorConfig& DravonSensorComponent::Settings() const
{
    static const DravonSensorConfig s_defaults;
    return m_sensorConfig != nullptr ? *m_sensorConfig : s_defaults;
}

DravonGameEntity* DravonSensorComponent::GetEntity() const
{
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

void DravonSensorComponent::OnRemoveFromHost(DravonComponentHost& host)
{
    ClearSightTargets();
    DravonComponent::OnRemoveFromHost(host);
}

void DravonSensorComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                            void* result)
{
    (void)host;
    (void)result;
    switch (eventId)
    {
    case DRAVON_EVENT_UPDATE:
    {
        const DravonGameEntity* entity = GetEntity();
        if (entity == nullptr || entity->IsDead())
            return;
        UpdateSight();
        UpdateHearing();
        return;
    }
    case DRAVON_EVENT_POSTFSERENDER:
        DrawSightDebug();
        return;
    case DRAVON_EVENT_DIE:
        ClearSightTargets();
        return;
    case DRAVON_EVENT_ENABLEITEMTRACKING:
        if (payload != nullptr)
            SetItemTracking(*static_cast<bool*>(payload));
        return;
    case DRAVON_EVENT_ISINRANGE:
        if (payload != nullptr)
            AnswerInRange(*static_cast<DravonInRangeQuery*>(payload));
        return;
    case DRAVON_EVENT_CANBEINRANGE:
        if (payload != nullptr)
            AnswerCanBeInRange(*static_cast<DravonCanBeInRangeQuery*>(payload));
        return;
    case DRAVON_EVENT_GETSENSESRANGE:
        if (payload != nullptr)
        {
            auto& range = *static_cast<DravonSensesRange*>(payload);
            range.SightRange = Settings().m_sightRange;
            range.HearingMult = Settings().m_hearingMult;
        }
        return;
    default:
        return;
    }
}

void DravonSensorComponent::SetItemTracking(bool on)
{
    if (on == m_itemTracking)
        return;
    m_itemTracking = on;
    DravonGameEntity* owner = GetEntity();
    if (owner == nullptr)
        return;
    DravonSightTargets* list = GetSightTargetsVariable(owner->GetAIBlackboard());
    if (list == nullptr)
        return;
    // The hooks run item code: the seen entities are taken first.
    DynarraySafe<SafePointer<DravonGameEntity>> inSight;
    for (const DravonSightTarget& target : list->targets)
    {
        if (target.state == DravonSightTarget::kInSight)
            inSight.Add(target.entity);
    }
    for (const SafePointer<DravonGameEntity>& pointer : inSight)
    {
        DravonGameEntity* seen = pointer.Get();
        if (seen == nullptr)
            continue;
        if (on)
            seen->OnSeenBySensor(owner);
        else
            seen->OnLostBySensor(owner);
    }
}

void DravonSensorComponent::AnswerInRange(DravonInRangeQuery& query)
{
    query.InSight = false;
    query.TrulySeen = false;
    query.Remembered = false;
    DravonGameEntity* owner = GetEntity();
    if (owner == nullptr || query.Subject == nullptr)
        return;
    const DravonSightTargets* list = GetSightTargetsVariable(owner->GetAIBlackboard());
    if (list == nullptr)
        return;
    for (const DravonSightTarget& target : list->targets)
    {
        if (target.entity.Get() != query.Subject)
            continue;
        if (target.state == DravonSightTarget::kInSight)
        {
            query.InSight = true;
            query.TrulySeen = target.trulySeen;
        }
        else
        {
            query.Remembered = true;
        }
        return;
    }
}

void DravonSensorComponent::AnswerCanBeInRange(DravonCanBeInRangeQuery& query) const
{
    query.Answer = false;
    if (query.Subject == nullptr)
        return;
    const Vector centre = SensorBoxCentre(*query.Subject);
    const float range = query.Range >= 0.0f ? query.Range : Settings().m_sightRange;
    const float dx = centre.x - query.FromPoint.x;
    const float dz = centre.z - query.FromPoint.z;
    const float limit = kSensorInRangeShare * range;
    if (dx * dx + dz * dz >= limit * limit)
        return;
    query.Answer = GetDravonFieldOfVision().IsSightLineClear(query.FromPoint, centre);
}

void DravonSensorComponent::ClearSightTargets()
{
    DravonGameEntity* owner = GetEntity();
    if (owner == nullptr)
        return;
    DravonSightTargets* list = GetSightTargetsVariable(owner->GetAIBlackboard());
    if (list == nullptr)
        return;
    DynarraySafe<DravonSightTarget> targets(std::move(list->targets));
    list->targets.Clear();
    for (DravonSightTarget& target : targets)
    {
        DravonGameEntity* seen = target.entity.Get();
        if (target.trulySeen && seen != nullptr)
            seen->RemoveObserver(owner);
        target.trulySeen = false;
        SensorDropIndicator(*owner, target.indicator);
    }
}

void DravonSensorComponent::UpdateHearing()
{
    DravonGameEntity* owner = GetEntity();
    MeshEntity* body = owner != nullptr ? owner->GetCollidableChild() : nullptr;
    if (body == nullptr)
        return;
    DravonHearingTargets* list = GetHearingTargetsVariable(owner->GetAIBlackboard());
    if (list == nullptr)
        return;
    const Vector centre = SensorBoxCentre(*body);
    const float multiplier = Settings().m_hearingMult;

    // The sounds heard now, in the scene's order.
    DynarraySafe<DravonSoundEntry*> heard;
    if (const DravonScene* scene = GetRunningDravonScene())
    {
        for (DravonSoundEntry* sound : scene->GetGameplaySounds())
        {
            if (sound == nullptr || sound->Source.Get() == owner)
                continue;
            const Vector offset = sound->Position - centre;
            const float reach = sound->Range * multiplier;
            if (offset.LengthSquared3() <= reach * reach)
                heard.Add(sound);
        }
    }
    auto isHeard = [&](const DravonSoundEntry* sound)
    {
        for (const DravonSoundEntry* entry : heard)
        {
            if (entry == sound)
                return true;
        }
        return false;
    };

    const float step = GetGame().GetGameplayTimer().GetElapsedGameTime();
    for (i32 i = 0; i < list->targets.Size();)
    {
        DravonHearingTarget& target = list->targets[i];
        const DravonSoundEntry* sound = target.sound.Get();
        ++target.updates;
        // A sound that ended is gone from the list at once.
        if (sound == nullptr)
        {
            SensorDropIndicator(*owner, target.indicator);
            list->targets.RemoveAt(i);
            continue;
        }
        if (!isHeard(sound))
        {
            if (target.state == DravonHearingTarget::kHeard)
            {
                SensorDropIndicator(*owner, target.indicator);
                target.state = DravonHearingTarget::kSilent;
                target.silentTime = 0.0f;
            }
            else
            {
                target.silentTime += step;
                if (target.silentTime > Settings().m_sightRememberTime)
                {
                    SensorDropIndicator(*owner, target.indicator);
                    list->targets.RemoveAt(i);
                    continue;
                }
            }
        }
        ++i;
    }

    for (DravonSoundEntry* sound : heard)
    {
        DravonHearingTarget* known = nullptr;
        for (DravonHearingTarget& target : list->targets)
        {
            if (target.sound.Get() == sound)
                known = &target;
        }
        if (known != nullptr)
        {
            if (known->state != DravonHearingTarget::kSilent)
                continue;
            known->state = DravonHearingTarget::kHeard;
            known->silentTime = 0.0f;
            known->updates = 0;
            known->handled = false;
            known->indicator = SensorHearingIndicator(sound->Source.Get());
            continue;
        }
        DravonHearingTarget entry;
        entry.sound = sound;
        entry.indicator = SensorHearingIndicator(sound->Source.Get());
        list->targets.Add(entry);
    }
}

void DravonSensorComponent::DrawSightDebug()
{
    const DravonSensorConfig& config = Settings();
    if (!GetDravonMainParams().m_drawSightRange || config.m_sightAngle < 0.0f)
        return;
    DravonGameEntity* owner = GetEntity();
    if (owner == nullptr || owner->GetCollidableChild() == nullptr)
        return;
    const DravonSensorView view = MakeSensorView(*owner, config);
    if (view.climbingUntargeted)
    {
        Matrix world;
        world.LoadScale(config.m_sightRangeOnLadder);
        world[3] = view.eye;
        GetVornexRenderer().DrawDebugShape(world, kSensorEdgeColour);
        return;
    }
    // Each edge runs from the apex to where it leaves the circle of the
    // sight range around the eye.
    const float half = config.m_sightAngle * 0.5f * kSensorDebugDegreesToRadians;
    const float offset = config.m_sightBackOffset;
    const float across = offset * std::sin(half);
    const float inside = view.range * view.range - across * across;
    const float length = std::sqrt(inside > 0.0f ? inside : 0.0f) + offset * std::cos(half);
    SensorDrawEdge(view.apex, view.edge1, length);
    SensorDrawEdge(view.apex, view.edge2, length);
}
