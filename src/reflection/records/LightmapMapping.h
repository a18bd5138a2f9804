#pragma once
#include "core/math/Vector.h"
#include "reflection/RTTIRegistration.h"

// One object's place in a lightmap: the scale (x, y) and offset (z, w) that
// map its own lightmap coordinates into the lightmap texture, and which
// lightmap of the scene it reads. Plain data for the renderer; entity
// templates and meshes embed it.
class LightmapMapping : public RTTIReflected<LightmapMapping, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "LightmapMapping";
    static void RegisterRTTI(RTTIClassBuilder<LightmapMapping>& builder);

    Vector m_uvMulAdd;
    u32 m_lightmapId = 0;
};
