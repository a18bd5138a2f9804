#include "reflection/records/LightmapMapping.h"

static const RTTIRegistration<LightmapMapping> s_lightmapMappingRegistration;

void LightmapMapping::RegisterRTTI(RTTIClassBuilder<LightmapMapping>& builder)
{
    builder.Add("UVMulAdd", &LightmapMapping::m_uvMulAdd);
    builder.Add("LightmapID", &LightmapMapping::m_lightmapId);
}

const LightmapMapping& LightmapMapping::GetDefault()
{
    static const LightmapMapping s_default = []
    {
        LightmapMapping mapping;
        mapping.m_uvMulAdd = Vector(1.0f, 1.0f, 0.0f, 0.0f);
        mapping.m_lightmapId = 0xFFFFFFFFu;
        return mapping;
    }();
    return s_default;
}
