#include "game/config/DravonQuestModule.h"

#include "script/ScriptCallInterface.h"

#include <cstring>

static const RTTIRegistration<DravonQuestModule> s_questModuleRegistration;
static const RTTIRegistration<DravonQuestModuleThief> s_questModuleThiefRegistration;

DravonQuestModule::~DravonQuestModule()
{
    // Scripts reach modules through their location state, under the
    // module's own class or the base's; either names the same cache.
    if (ScriptCallInterface* calls = ScriptCallInterface::GetInstalled())
        calls->ReleaseUserType(this, kRTTIClassName);
}

DravonQuestModule* DravonQuestModule::Create(const char* className)
{
    if (className != nullptr && std::strcmp(className, DravonQuestModuleThief::kRTTIClassName) == 0)
    {
        return new DravonQuestModuleThief();
    }
    return nullptr;
}
