#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/EntityKindRows.h"
#include "scene/MeshAnimationGraphEntity.h"
#include "scene/MeshEntity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// MeshAnimationGraphEntity rows. The mesh may be nil (the graph then drives
// nothing); anything but a mesh entity is a script error.
namespace
{
void SetControlledMesh(MeshAnimationGraphEntity& graph, LuaNilOr<MeshEntity> mesh, const char* node)
{
    graph.SetControlledMesh(mesh.object, node);
}
} // namespace

void BindMeshAnimationGraphEntityClass(LuaModuleScope& module)
{
    using luabind::Defaults;
    LuaClassBinding<MeshAnimationGraphEntity> graph(module, "MeshAnimationGraphEntity", "Entity", nullptr);
    graph.Method<&SetControlledMesh>("SetControlledMesh", Defaults<const char*>{{"root"}});
    graph.Method<&MeshAnimationGraphEntity::StartAnimation>("StartAnimation");
}
