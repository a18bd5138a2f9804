#include "game/entities/DravonComponentConfig.h"

static const RTTIRegistration<DravonComponentConfig> s_componentConfigRegistration;

void DravonComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonComponentConfig>& builder)
{
    builder.Add("LuaClassName", &DravonComponentConfig::m_luaClassName);
}

DravonComponent* DravonComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return nullptr;
}
