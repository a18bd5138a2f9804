#include "bindings/core/CoreBindings.h"
#include "core/math/HDRColor.h"
#include "core/math/Vector.h"
#include "reflection/config/ConfigRecords.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// The OutlineParams rows. A record made here takes effect only when a
// script hands it to the game object.
namespace
{
// Named apart: the other classes' rows have helpers of the same names.
namespace outline_params_rows
{
OutlineParams Instance()
{
    return OutlineParams();
}

// A script colour into one slot: the brightest of red, green and blue (at
// least 1) becomes the slot's intensity and the colour is stored divided by
// it, as bytes; the given intensity then scales the slot's.
void SetGammaSpaceColor(HDRColor& slot, const Vector& colour, float intensity)
{
    slot.FromVector(colour);
    slot.intensity *= intensity;
}

template <HDRColor OutlineParams::*Slot>
void SetSlotColor(OutlineParams& self, const Vector& colour, float intensity)
{
    SetGammaSpaceColor(self.*Slot, colour, intensity);
}

void SetDilateKernelSize(OutlineParams& self, float size)
{
    self.m_dilatationKernelSize = size;
}
void SetSoftness(OutlineParams& self, float softness)
{
    self.m_softness = softness;
}
} // namespace outline_params_rows
} // namespace

void BindOutlineParamsClass(LuaModuleScope& module)
{
    using namespace outline_params_rows;
    LuaClassBinding<OutlineParams> outline(module, "OutlineParams", "RTTIPropertiesBase",
                                           &luabind::CollectByDelete<OutlineParams>);
    outline.Constructor<>();
    outline.Static<&Instance>("Instance");
    outline.Destructor();
    const luabind::Defaults<float> intensity{{1.0f}};
    outline.Method<&SetSlotColor<&OutlineParams::m_colorHostile>>("SetGammaSpaceColorHostile", intensity);
    outline.Method<&SetSlotColor<&OutlineParams::m_colorFriendly>>("SetGammaSpaceColorFriendly", intensity);
    outline.Method<&SetSlotColor<&OutlineParams::m_colorNeutral>>("SetGammaSpaceColorNeutral", intensity);
    outline.Method<&SetSlotColor<&OutlineParams::m_colorHero>>("SetGammaSpaceColorHero", intensity);
    outline.Method<&SetDilateKernelSize>("SetDilateKernelSize");
    outline.Method<&SetSoftness>("SetSoftness");
}
