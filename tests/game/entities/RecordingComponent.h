#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentHost.h"
#include "game/movement/DravonMovementStateInfo.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// A component that writes "<label>:<event id>" into a shared call list for
// every event it hears, and its label's number into its result record when
// it is given one. `className` picks its row in the class table.
class RecordingComponent : public DravonComponent
{
public:
    RecordingComponent(std::vector<std::string>& calls, std::string label, std::initializer_list<i32> events,
                       const char* className = nullptr, DravonComponentConfig* config = nullptr)
        : DravonComponent(className, config), m_calls(calls), m_label(std::move(label))
    {
        for (const i32 eventId : events)
            SubscribeTo(eventId);
    }

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override
    {
        m_calls.push_back(m_label + ":" + std::to_string(eventId));
        if (result != nullptr)
            static_cast<DravonMovementStateInfo*>(result)->FootstepDistance = static_cast<float>(m_calls.size());
        if (m_onEvent)
            m_onEvent(host, eventId, payload);
    }

    // Runs after the call is recorded.
    std::function<void(DravonComponentHost&, i32, void*)> m_onEvent;

private:
    std::vector<std::string>& m_calls;
    std::string m_label;
};
