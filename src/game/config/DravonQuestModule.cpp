#include "game/config/DravonQuestModule.h"

#include <cstring>

static const RTTIRegistration<DravonQuestModule> s_questModuleRegistration;
static const RTTIRegistration<DravonQuestModuleThief> s_questModuleThiefRegistration;

DravonQuestModule* DravonQuestModule::Create(const char* className)
{
    if (className != nullptr && std::strcmp(className, DravonQuestModuleThief::kRTTIClassName) == 0)
    {
        return new DravonQuestModuleThief();
    }
    return nullptr;
}
