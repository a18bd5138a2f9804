#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonParameterEvents.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// A stand-in for the parameter component of an item entity: it answers the
// highest level (4 unless told otherwise), moves a level by the step event
// (by one per unit of step, rounded towards zero; not at all when `m_frozen`),
// answers the night job and the guard multiplier it is given, and writes
// every parameter event it hears into `m_calls` as "<event>:<name>[:<value>]"
// ("127:Hungry:2" for a value change with its level, "126:Tired:-1" for a
// step, "96:0" for a dependency solve, "129:Tired", "97", "28", "209",
// "205"). Add it with the entity's AddComponent; the host owns it.
class RecordingParameterComponent : public DravonComponent
{
public:
    RecordingParameterComponent() : DravonComponent("DravonParamComponent", nullptr)
    {
        for (const i32 eventId :
             {DRAVON_EVENT_PARAMETERVALUECHANGED, DRAVON_EVENT_INCREASEPARAMETERLEVEL, DRAVON_EVENT_GET_MAX_LEVEL,
              DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY, DRAVON_EVENT_TICKPARAMETERS,
              DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS, DRAVON_EVENT_GET_DWELLER_STATE_INFO,
              DRAVON_EVENT_GET_GUARD_MULTIPLIER})
            SubscribeTo(eventId);
    }

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void*) override
    {
        switch (eventId)
        {
        case DRAVON_EVENT_PARAMETERVALUECHANGED:
        {
            const auto* change = static_cast<const DravonParameterValueChange*>(payload);
            m_calls.push_back("127:" + std::string(change->Name.c_str()) +
                              (change->Level == kDravonNoParameterLevel ? "" : ":" + std::to_string(change->Level)));
            break;
        }
        case DRAVON_EVENT_INCREASEPARAMETERLEVEL:
        {
            const auto* step = static_cast<const DravonParameterLevelStep*>(payload);
            m_calls.push_back("126:" + std::string(step->Name.c_str()) + ":" + Number(step->Step));
            m_behaviours.push_back(step->LevelChangeBehaviour);
            DravonItemEntity* entity = DravonItemEntity::From(static_cast<DravonGameEntity*>(&host));
            if (!m_frozen && entity != nullptr)
            {
                const i32 index = entity->FindParameterIndex(step->Name, true);
                entity->GetParameters()[index].m_level += static_cast<i32>(std::trunc(step->Step));
            }
            break;
        }
        case DRAVON_EVENT_GET_MAX_LEVEL:
        {
            auto* query = static_cast<DravonParameterLevelQuery*>(payload);
            m_calls.push_back("129:" + std::string(query->Name.c_str()) + ":" + std::to_string(query->Answer));
            query->Answer = m_maxLevel;
            break;
        }
        case DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY:
            m_calls.push_back(std::string("96:") + (*static_cast<const bool*>(payload) ? "1" : "0"));
            break;
        case DRAVON_EVENT_TICKPARAMETERS:
            m_calls.push_back("97");
            break;
        case DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS:
            m_calls.push_back("28");
            break;
        case DRAVON_EVENT_GET_DWELLER_STATE_INFO:
            m_calls.push_back("209");
            if (m_nightJob >= 0)
                *static_cast<i32*>(payload) = m_nightJob;
            break;
        case DRAVON_EVENT_GET_GUARD_MULTIPLIER:
            m_calls.push_back("205");
            *static_cast<float*>(payload) *= m_guardMultiplier;
            break;
        default:
            break;
        }
    }

    // A step or a value as text: "-1", "0.5".
    static std::string Number(float value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
        return text;
    }

    std::vector<std::string> m_calls;
    std::vector<u32> m_behaviours;
    i32 m_maxLevel = 4;
    bool m_frozen = false;
    // The night job answered; none (the sender's -1 stays) when negative.
    i32 m_nightJob = -1;
    float m_guardMultiplier = 1.0f;
};
