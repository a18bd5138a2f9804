/*
 * Gives window tests a sink that copies every delivered event into a public vector, which they
 * index, clear between steps or reduce to bare kinds through Kinds.
 */
#pragma once
#include "platform/window/WindowEvent.h"

#include <vector>

// Keeps every window event it receives, in order.
class EventRecorder : public platform::WindowEventSink
{
public:
    void OnWindowEvent(const platform::WindowEvent& event) override { events.push_back(event); }

    std::vector<platform::WindowEventKind> Kinds() const
    {
        std::vector<platform::WindowEventKind> kinds;
        for (const platform::WindowEvent& event : events)
            kinds.push_back(event.kind);
        return kinds;
    }

    std::vector<platform::WindowEvent> events;
};
