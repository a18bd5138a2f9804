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

    // The engine's record for an object placed in no lightmap: identity
    // scale, no offset, lightmap 0xFFFFFFFF. New meshes start as a copy.
    static const LightmapMapping& GetDefault();

    Vector m_uvMulAdd;
    u32 m_lightmapId = 0;
};
