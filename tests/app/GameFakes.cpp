#include "GameFakes.h"

#include <algorithm>

namespace fakes
{
i64 SteppedClock::Ticks = 0;

bool RecordingScripts::CallObjectMethod(ScriptObject* object, const char* method, const char* textArgument)
{
    std::string call = std::string(object->GetLuaClassName()) + "." + method;
    if (textArgument)
        call += std::string("(") + textArgument + ")";
    Calls.push_back(call);
    if (OnObjectCall)
        OnObjectCall(object, method);
    return true;
}

i32 RecordingDelegate::Count(const std::string& hook) const
{
    return static_cast<i32>(std::count(Hooks.begin(), Hooks.end(), hook));
}
} // namespace fakes
