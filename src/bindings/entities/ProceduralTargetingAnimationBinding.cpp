#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/LuaWeakPointerRows.h"
#include "bindings/entities/RecordArguments.h"
#include "core/clock/GameTimer.h"
#include "core/math/Vector.h"
#include "scene/animation/ProceduralTargetingAnimation.h"
#include "scene/entities/Entity.h"
#include "script/binding/LuaBinder.h"

namespace
{
using Aim = ProceduralTargetingAnimation;

void SetTargetPoint(Aim& self, const Vector& point, bool valid)
{
    self.SetTargetPoint(point, valid);
}
void SetTargetPointOf3(Aim& self, float x, float y, float z, bool valid)
{
    self.SetTargetPoint(x, y, z, valid);
}
void SetTargetEntity(Aim& self, LuaNilOr<Entity> entity)
{
    self.SetTargetEntity(entity.object);
}
void SetRotationCallbackListener(Aim& self, LuaNilOr<Entity> listener)
{
    self.SetRotationCallbackListener(listener.object);
}
// The animation keeps the timer's address: the engine's clocks outlive it.
void SetTimer(Aim& self, const GameTimer& timer)
{
    self.SetTimer(&timer);
}
} // namespace

// The animation belongs to the mesh that runs it (MeshEntity
// "StartProceduralTargetingAnimation"); scripts neither create nor delete
// it, and keep it across frames through LuaProcTgtAnimPointer.
void BindProceduralTargetingAnimationClass(LuaModuleScope& module)
{
    LuaClassBinding<Aim> aim(module, Aim::kScriptClassName, nullptr, nullptr);
    const luabind::Defaults<bool> validByDefault{{true}};
    const luabind::Defaults<bool> offByDefault{{false}};
    const luabind::Defaults<bool, bool> bothOffByDefault{{false, false}};

    // Overloads are registered in reverse of the order they are tried in.
    aim.Method<&SetTargetPoint>("SetTargetPoint", validByDefault);
    aim.Method<&SetTargetPointOf3>("SetTargetPoint", validByDefault);
    aim.Method<&SetTargetEntity>("SetTargetEntity");
    aim.Method<&Aim::GetTargetPoint>("GetTargetPoint");
    aim.Method<&Aim::EnableAxis>("EnableAxis", bothOffByDefault);
    aim.Method<&Aim::EnableStabilizer>("EnableStabilizer", offByDefault);
    aim.Method<&Aim::SetRotationLimits>("SetRotationLimits");
    aim.Method<&Aim::SetRotationLimits2>("SetRotationLimits2");
    aim.Method<&Aim::SetRotationSpeed>("SetRotationSpeed");
    aim.Method<&Aim::SetRotationSlowDownZone>("SetRotationSlowDownZone");
    aim.Method<&SetRotationCallbackListener>("SetRotationCallbackListener");
    aim.Method<&Aim::SetRotationCallbackSpeed>("SetRotationCallbackSpeed");
    aim.Method<&SetTimer>("SetTimer");
    aim.Method<&Aim::GetRotationVector>("GetRotationVector");
    aim.Method<&Aim::SetRotationVector>("SetRotationVector", validByDefault);
    aim.Method<&Aim::Stop>("Stop");
}

void BindLuaProcTgtAnimPointerClass(LuaModuleScope& module)
{
    LuaClassBinding<LuaProcTgtAnimPointer> pointer(module, "LuaProcTgtAnimPointer", nullptr,
                                                   &luabind::CollectByDelete<LuaProcTgtAnimPointer>);
    weakpointerrows::Bind<LuaProcTgtAnimPointer, ProceduralTargetingAnimation>(pointer);
}
