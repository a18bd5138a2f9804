#include "game/entities/DravonComponentConfig.h"

#include <cstdio>
#include <cstring>

static const RTTIRegistration<DravonComponentConfig> s_componentConfigRegistration;

namespace
{
// The configuration's summary in lists: its run-time class name, appended
// to what the buffer already holds. A buffer without a terminator within
// `size` is taken as empty; the result is always terminated.
void AppendClassName(const DravonComponentConfig& config, char* buffer, u32 size)
{
    if (buffer == nullptr || size == 0)
        return;
    size_t used = strnlen(buffer, size);
    if (used == size)
        used = 0;
    std::snprintf(buffer + used, size - used, "%s", config.GetClassName());
}
} // namespace

void DravonComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonComponentConfig>& builder)
{
    builder.SetDisplayText<&AppendClassName>();
    builder.Add("LuaClassName", &DravonComponentConfig::m_luaClassName);
}

DravonComponent* DravonComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return nullptr;
}
