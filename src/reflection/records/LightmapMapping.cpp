#include "reflection/records/LightmapMapping.h"

static const RTTIRegistration<LightmapMapping> s_lightmapMappingRegistration;

void LightmapMapping::RegisterRTTI(RTTIClassBuilder<LightmapMapping>& builder)
{
    builder.Add("UVMulAdd", &LightmapMapping::m_uvMulAdd);
    builder.Add("LightmapID", &LightmapMapping::m_lightmapId);
}
