#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonItemActionState.h"
#include "game/movement/DravonRepositionRequest.h"
#include "game/movement/DravonSimpleAnimationRequest.h"

#include <string>
#include <vector>

// Stands in for a character's movement as far as its body's performances
// go: it plays every named simple animation it does not refuse until the
// test says it ended or an empty request stops it, takes reposition orders
// (and says whether it is still repositioning), and answers the item-action
// question from its record. Everything it is sent is kept in order.
class SimpleAnimationStandIn : public DravonComponent
{
public:
    SimpleAnimationStandIn()
    {
        SubscribeTo(DRAVON_EVENT_PLAYSIMPLEANIMATION);
        SubscribeTo(DRAVON_EVENT_CHECKIFSIMPLEANIMATIONSTILLPLAYING);
        SubscribeTo(DRAVON_EVENT_ISRUNNINGITEMACTION);
        SubscribeTo(DRAVON_EVENT_REPOSITION);
        SubscribeTo(DRAVON_EVENT_ISDURINGREPOSITION);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (payload == nullptr)
            return;
        switch (eventId)
        {
        case DRAVON_EVENT_PLAYSIMPLEANIMATION:
        {
            auto& request = *static_cast<DravonSimpleAnimationRequest*>(payload);
            m_animations.push_back(request);
            if (request.Name.IsEmpty())
                m_playing = false;
            else if (!m_refuse)
            {
                request.Accepted = 1;
                m_playing = true;
            }
            break;
        }
        case DRAVON_EVENT_CHECKIFSIMPLEANIMATIONSTILLPLAYING:
            *static_cast<bool*>(payload) = m_playing;
            break;
        case DRAVON_EVENT_ISRUNNINGITEMACTION:
            *static_cast<DravonItemActionState*>(payload) = m_itemAction;
            break;
        case DRAVON_EVENT_REPOSITION:
            m_repositions.push_back(*static_cast<const DravonRepositionRequest*>(payload));
            break;
        case DRAVON_EVENT_ISDURINGREPOSITION:
            *static_cast<bool*>(payload) = m_repositioning;
            break;
        default:
            break;
        }
    }
    // The names of the simple animations requested, a stop as "".
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const DravonSimpleAnimationRequest& request : m_animations)
            names.emplace_back(request.Name.c_str());
        return names;
    }

    // Refuses to play (the request comes back not accepted).
    bool m_refuse = false;
    bool m_playing = false;
    bool m_repositioning = false;
    DravonItemActionState m_itemAction;
    std::vector<DravonSimpleAnimationRequest> m_animations;
    std::vector<DravonRepositionRequest> m_repositions;
};
