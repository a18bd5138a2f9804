#include "ui/UIEventLuaAgent.h"

#include "script/LuaWrapper.h"
#include "ui/UIElement.h"

#include <cstdio>

namespace
{
constexpr size_t kTriggerLineSize = 1024;
}

void UIEventLuaAgent::Register(UIElement* element, u32 kind, u64 userData, u32 flags)
{
    if (!element)
        return;
    element->AddEventCallback(&GetUIEventLuaAgent(), &UIEventLuaAgent::Trigger, kind, userData, flags);
}

void UIEventLuaAgent::Trigger(SafePointerRoot* target, UIEventInfo* info)
{
    (void)target;
    if (!info)
        return;
    const i32 number = static_cast<i32>(static_cast<u32>(info->userData));
    char line[kTriggerLineSize];
    std::snprintf(line, sizeof(line), "UIEventAgent:UITrigger(%d)", number);
    g_luaWrapper.ExecuteString(line);
}

UIEventLuaAgent& GetUIEventLuaAgent()
{
    // Never destroyed: callbacks registered by scripts may outlive any
    // static clean-up order, and the agent lives for the whole run.
    static UIEventLuaAgent* agent = new UIEventLuaAgent;
    return *agent;
}
