#pragma once
#include "core/weak/SafePointerRoot.h"
#include "platform/Types.h"
#include "ui/UIEvent.h"

class UIElement;

// The target of every UI event callback that scripts register: the callback
// runs the script line "UIEventAgent:UITrigger(n)" with the number the script
// gave at registration, and scripts provide the table `UIEventAgent` with its
// method `UITrigger`. One agent exists for the whole run.
class UIEventLuaAgent : public SafePointerRoot
{
public:
    UIEventLuaAgent() = default;
    ~UIEventLuaAgent() override = default;
    UIEventLuaAgent(const UIEventLuaAgent&) = delete;
    UIEventLuaAgent& operator=(const UIEventLuaAgent&) = delete;

    // Adds a callback of `kind` to `element` with the agent as its target and
    // the trigger as its function; the low 32 bits of `userData` are the
    // number the script line receives. A null element gets nothing.
    static void Register(UIElement* element, u32 kind, u64 userData, u32 flags = UIEVENTFLAG_ONENABLE);

    // The callback function: runs the trigger line for the callback's user
    // data through the program's script host. Only that integer is formatted
    // into the line, so no script text can reach it from the event.
    static void Trigger(SafePointerRoot* target, UIEventInfo* info);
};

// The agent of the run (main thread).
UIEventLuaAgent& GetUIEventLuaAgent();
