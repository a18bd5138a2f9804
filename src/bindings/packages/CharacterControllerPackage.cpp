#include "bindings/controller/ControllerBindings.h"
#include "bindings/packages/LuaPackageOpeners.h"
#include "core/math/Matrix.h"
#include "core/math/OBBox4.h"
#include "core/math/Vector.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

class Entity;

// The character-controller package: the simple controller that moves an
// entity along paths and against movement constraints. The entity and the
// math types are bound by other packages; they are declared here so that the
// rows can take and push them.
void OpenCharacterControllerPackage(LuaWrapper& host)
{
    LuaModuleScope module(host.GetState());
    module.DeclareType<Entity>("Entity");
    module.DeclareType<Vector>("Vector");
    module.DeclareType<Matrix>("Matrix");
    module.DeclareType<OBBox4>("OBBox4");
    BindVerySimpleCharacterControllerClass(module);
}
