// The TargetViewCamera rows: the orbit camera that scripts create for
// previews. There is no "delete" row: a camera made with "new" stays with
// the engine, one made with "new_local" or the class call is freed with the
// engine deallocation once scripts drop it (its family has no collector).
#include "app/camera/TargetViewCamera.h"
#include "bindings/cameras/CameraBindings.h"
#include "core/math/BoundingBox4.h"
#include "script/binding/LuaBinder.h"

namespace
{
// SetFOV writes the inherited field of view; the orbit projection keeps
// its own.
void SetFOV(TargetViewCamera& self, float degrees)
{
    self.SetFOV(degrees);
}

// The framed radius is the engine's answer only; scripts get nothing.
void Focus(TargetViewCamera& self, const BoundingBox4& box, const Matrix& m)
{
    self.Focus(box.min, box.max, m);
}
} // namespace

void BindTargetViewCameraClass(LuaModuleScope& module)
{
    LuaClassBinding<TargetViewCamera> camera(module, "TargetViewCamera", "YawPitchCamera", nullptr);
    camera.Constructor<>();
    camera.Method<&SetFOV>("SetFOV");
    camera.Method<&TargetViewCamera::MoveLocal>("MoveLocal");
    camera.Method<&TargetViewCamera::RotateAroundEye>("RotateAroundEye");
    camera.Method<&TargetViewCamera::SetTargetPosition>("SetTargetPosition");
    camera.Method<&TargetViewCamera::GetTargetPosition>("GetTargetPosition");
    camera.Method<&Focus>("Focus");
    camera.Method<&TargetViewCamera::AlterViewDistance>("AlterViewDistance");
    camera.Method<&TargetViewCamera::SetViewDistance>("SetViewDistance");
}
