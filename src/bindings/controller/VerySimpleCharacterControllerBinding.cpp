#include "bindings/controller/ControllerBindings.h"
#include "bindings/entities/RecordArguments.h"
#include "core/math/Matrix.h"
#include "core/math/OBBox4.h"
#include "core/math/Vector.h"
#include "scene/entities/Entity.h"
#include "scene/spatial/VerySimpleCharacterController.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"

#include <new>

// A controller keeps only a weak reference to its entity: once the entity is
// destroyed every row still runs and simply has nothing to move. Scripts
// cannot make engine-owned controllers ("new" is not offered), so the
// collector owns every one of them; "delete" runs it early and disarms it.
namespace
{
using Controller = VerySimpleCharacterController;

LuaOwned<Controller> Instance(LuaNilOr<Entity> entity, float radius)
{
    return {new (std::nothrow) Controller(entity.object, radius)};
}

// The controller reads a box as a matrix: the three half-extent axes as rows
// 0 to 2 and the centre, as a point, as row 3.
void SetMoveConstraints(Controller& controller, const OBBox4& box)
{
    Matrix rows;
    rows.rows[0] = box.xExtent.XYZ0();
    rows.rows[1] = box.yExtent.XYZ0();
    rows.rows[2] = box.zExtent.XYZ0();
    rows.rows[3] = Vector(box.center.x, box.center.y, box.center.z, 1.0f);
    controller.SetMoveConstraints(rows);
}

void MoveAwayFromMySphere(Controller& controller, const Vector& centre, const Vector& direction, float radius,
                          LuaNilOr<Entity> ignored)
{
    controller.MoveAwayFromMySphere(centre, direction, radius, ignored.object);
}
} // namespace

void BindVerySimpleCharacterControllerClass(LuaModuleScope& module)
{
    LuaClassBinding<Controller> controller(module, "VerySimpleCharacterController", nullptr,
                                           &luabind::CollectByDelete<Controller>);
    controller.Static<&Instance>("Instance", luabind::Defaults<float>{{0.25f}});
    controller.Destructor();
    controller.Method<&Controller::InitPathfinder>("InitPathfinder");
    controller.Method<&Controller::Tick>("Tick");
    controller.Method<&Controller::Move>("Move");
    controller.Method<&Controller::SetPosition>("SetPosition");
    controller.Method<&Controller::GetPosition>("GetPosition");
    controller.Method<&Controller::MoveToPoint>("MoveToPoint", luabind::Defaults<float>{{400.0f}});
    controller.Method<&Controller::MoveToLastReachablePoint>("MoveToLastReachablePoint");
    controller.Method<&Controller::TestReachability>("TestReachability", luabind::Defaults<float>{{400.0f}});
    controller.Method<&Controller::Stop>("Stop", luabind::Defaults<bool>{{true}});
    controller.Method<&Controller::SetPathMovementVelocity>("SetPathMovementVelocity");
    controller.Method<&Controller::HasBeenFollowingPathRecently>("HasBeenFollowingPathRecently",
                                                                 luabind::Defaults<float>{{0.3f}});
    controller.Method<&Controller::IsIdle>("IsIdle");
    controller.Method<&Controller::GetLastPathSegmentDirection>("GetLastPathSegmentDirection");
    controller.Method<&Controller::GetReachabilityTestResult>("GetReachabilityTestResult");
    controller.Method<&Controller::GetReachablePoint>("GetReachablePoint");
    controller.Method<&Controller::FreezeYPosition>("FreezeYPosition");
    controller.Method<&Controller::SetAutoStepHeight>("SetAutoStepHeight");
    controller.Method<&SetMoveConstraints>("SetMoveConstraints");
    controller.Method<&Controller::ResetMoveConstaints>("ResetMoveConstaints");
    controller.Method<&MoveAwayFromMySphere>("MoveAwayFromMySphere");
}
