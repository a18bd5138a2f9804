#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/EntityKindRows.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/names/NameString.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/ProceduralTargetingAnimation.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

#include <limits>

// MeshEntity rows. Tag and preset names cross as interned names; other text
// passes as it stands. Rows that address a node or sub-object answer their
// neutral value without a hierarchy (the engine's rule).
//
// GetLocalHierarchyPosition gives scripts their own copy of the matrix: the
// engine evaluates it into a workspace shared by every mesh, so a view of it
// would change under the script with the next evaluation of any mesh.
namespace
{
// 1 when the animation started, else 0: scripts test the number.
float StartAnimation(MeshEntity& mesh, const char* node, const char* animation, const AnimationParams* params)
{
    return mesh.StartAnimation(node, animation, params) ? 1.0f : 0.0f;
}

void AddAnimationTag(MeshEntity& mesh, const char* tag)
{
    mesh.AddAnimationTag(NameString(tag));
}

void RemoveAnimationTag(MeshEntity& mesh, const char* tag)
{
    mesh.RemoveAnimationTag(NameString(tag));
}

void AddAnimationTagsFrom(MeshEntity& mesh, const MeshEntity& other, bool unique)
{
    mesh.AddAnimationTagsFrom(&other, unique);
}

void RemoveAnimationTagsFrom(MeshEntity& mesh, const MeshEntity& other)
{
    mesh.RemoveAnimationTagsFrom(&other);
}

bool MountByName(MeshEntity& mesh, const char* node, LuaNilOr<Entity> child, const Matrix& offset)
{
    return mesh.MountEntity(node, child.object, offset, 0);
}

bool MountByNameAtIdentity(MeshEntity& mesh, const char* node, LuaNilOr<Entity> child)
{
    return mesh.MountEntity(node, child.object, Matrix::ONE, 0);
}

// A script's sub-object index as the engine's 32-bit one: a value beyond that
// range becomes -1, which the engine refuses, rather than wrapping onto a bone.
i32 MountIndex(i64 index)
{
    return index >= std::numeric_limits<i32>::min() && index <= std::numeric_limits<i32>::max()
               ? static_cast<i32>(index)
               : -1;
}

bool MountByIndex(MeshEntity& mesh, i64 index, LuaNilOr<Entity> child, const Matrix& offset)
{
    return mesh.MountEntity(MountIndex(index), child.object, offset, 0);
}

bool MountByIndexAtIdentity(MeshEntity& mesh, i64 index, LuaNilOr<Entity> child)
{
    return mesh.MountEntity(MountIndex(index), child.object, Matrix::ONE, 0);
}

void UnmountEntity(MeshEntity& mesh, Entity& child)
{
    mesh.UnmountEntity(&child);
}

void SetMountedEntityOffset(MeshEntity& mesh, Entity& child, const Matrix& offset)
{
    mesh.SetMountedEntityOffset(&child, offset);
}

void SetMountedEntityOffsetToIdentity(MeshEntity& mesh, Entity& child)
{
    mesh.SetMountedEntityOffset(&child, Matrix::ONE);
}

// The sub-object index for the engine: one outside the skeleton is warned
// about and becomes -1, for which the engine answers its identity fallback
// (as it does for any index on a mesh without a skeleton).
i32 SubobjectIndex(const MeshEntity& mesh, const char* row, i64 index)
{
    const MeshHierarchy* hierarchy = mesh.GetHierarchy();
    return hierarchy ? ListIndexOrNone(row, index, static_cast<i32>(hierarchy->GetBoneCount())) : -1;
}

Matrix GetLocalHierarchyPosition(MeshEntity& mesh, i64 index)
{
    return mesh.GetLocalHierarchyPosition(SubobjectIndex(mesh, "GetLocalHierarchyPosition", index));
}

void GetGlobalHierarchyPosition(MeshEntity& mesh, i64 index, Matrix& out)
{
    mesh.GetGlobalHierarchyPosition(SubobjectIndex(mesh, "GetGlobalHierarchyPosition", index), out);
}

void GetGlobalHierarchyPositionVector(MeshEntity& mesh, i64 index, Vector& out)
{
    mesh.GetGlobalHierarchyPositionVector(SubobjectIndex(mesh, "GetGlobalHierarchyPositionVector", index),
                                          out);
}

void GetTemplateHierarchyPosition(const MeshEntity& mesh, i64 index, Matrix& out)
{
    mesh.GetTemplateHierarchyPosition(SubobjectIndex(mesh, "GetTemplateHierarchyPosition", index), out);
}

void PausePhysXBodySimulation(MeshEntity& mesh, bool pause)
{
    (void)pause;
    mesh.PausePhysXBodySimulation();
}

void SetCustomTemporaryShaderPreset(MeshEntity& mesh, const char* preset)
{
    mesh.SetCustomTemporaryShaderPreset(preset);
}

void TemporarySetShaderPreset(MeshEntity& mesh, const char* preset, u32 flags)
{
    mesh.ApplyShaderPresetByName(NameString(preset), flags);
}

void SetShaderPreset(MeshEntity& mesh, const char* preset)
{
    mesh.SetShaderPreset(NameString(preset));
}

bool HasShaderPreset(const MeshEntity& mesh, const char* preset)
{
    return mesh.HasShaderPreset(NameString(preset));
}

void SetEntityOutlineState(MeshEntity& mesh, bool on)
{
    mesh.SetEntityOutlineState(on ? 1 : 0);
}
} // namespace

void BindMeshShaderPresetConstants(LuaModuleScope& module)
{
    module.Constant("MESH_SHADER_PRESET_USE_CUSTOM_TEMPORARY", 1);
}

void BindMeshEntityClass(LuaModuleScope& module)
{
    using luabind::Defaults;
    LuaClassBinding<MeshEntity> mesh(module, "MeshEntity", "Entity", nullptr);

    mesh.Method<&StartAnimation>("StartAnimation");
    mesh.Method<&MeshEntity::StartProceduralTargetingAnimation>("StartProceduralTargetingAnimation",
                                                                Defaults<u32>{{0u}});
    mesh.Method<&MeshEntity::StopAnimation>("StopAnimation", Defaults<float>{{0.0f}});
    mesh.Method<&MeshEntity::StopAllAnimations>("StopAllAnimations", Defaults<float>{{0.0f}});
    mesh.Method<&MeshEntity::SetAnimationSpeedMultiplier>("SetAnimationSpeedMultiplier");
    mesh.Method<&MeshEntity::SetAnimationTimeFlags>("SetAnimationTimeFlags");
    mesh.Method<&MeshEntity::SetAnimationProgress>("SetAnimationProgress");
    mesh.Method<&MeshEntity::GetAnimationDrivenMovementSpeed>("GetAnimationDrivenMovementSpeed");
    mesh.Method<&MeshEntity::SetTargetingAngles>("SetTargetingAngles");
    mesh.Method<&MeshEntity::GetTargetingModeIndex>("GetTargetingModeIndex");
    // Both names evaluate the skeleton now.
    mesh.Method<&MeshEntity::UpdateMountedObjects>("Animate");
    mesh.Method<&MeshEntity::UpdateMountedObjects>("UpdateMountedObjects");

    mesh.Method<&AddAnimationTag>("AddAnimationTag");
    mesh.Method<&RemoveAnimationTag>("RemoveAnimationTag");
    mesh.Method<&MeshEntity::ResetAnimationTags>("ResetAnimationTags");
    mesh.Method<&AddAnimationTagsFrom>("AddAnimationTagsFrom", Defaults<bool>{{true}});
    mesh.Method<&RemoveAnimationTagsFrom>("RemoveAnimationTagsFrom");

    // Oldest first: the newest form is tried first.
    mesh.Method<&MountByNameAtIdentity>("MountEntity");
    mesh.Method<&MountByName>("MountEntity");
    mesh.Method<&MountByIndexAtIdentity>("MountEntity");
    mesh.Method<&MountByIndex>("MountEntity");
    mesh.Method<&UnmountEntity>("UnmountEntity");
    mesh.Method<&SetMountedEntityOffsetToIdentity>("SetMountedEntityOffset");
    mesh.Method<&SetMountedEntityOffset>("SetMountedEntityOffset");

    mesh.Method<&MeshEntity::GetHierarchySubobjectIndex>("GetHierarchySubobjectIndex");
    mesh.Method<&GetLocalHierarchyPosition>("GetLocalHierarchyPosition");
    mesh.Method<&GetGlobalHierarchyPosition>("GetGlobalHierarchyPosition");
    mesh.Method<&GetGlobalHierarchyPositionVector>("GetGlobalHierarchyPositionVector");
    mesh.Method<&GetTemplateHierarchyPosition>("GetTemplateHierarchyPosition");
    mesh.Method<&MeshEntity::GetLocalCollisionBoundingBox>("GetLocalCollisionBoundingBox");
    mesh.Method<&PausePhysXBodySimulation>("PausePhysXBodySimulation", Defaults<bool>{{false}});

    mesh.Method<&MeshEntity::SetLocalColor>("SetLocalColor");
    mesh.Method<&SetCustomTemporaryShaderPreset>("SetCustomTemporaryShaderPreset");
    mesh.Method<&TemporarySetShaderPreset>("TemporarySetShaderPreset", Defaults<u32>{{0u}});
    mesh.Method<&SetShaderPreset>("SetShaderPreset");
    mesh.Method<&HasShaderPreset>("HasShaderPreset");
    mesh.Static<&MeshEntity::TemporarySetShaderPresetForAllMeshes>("TemporarySetShaderPresetForAllMeshes",
                                                                   Defaults<u32>{{0u}});
    mesh.Static<&MeshEntity::ReturnAllMeshesToDefaultShaderPreset>("ReturnAllMeshesToDefaultShaderPreset");

    // Registered twice under one name, as scripts have always seen it; both
    // forms do the same.
    mesh.Method<&SetEntityOutlineState>("SetEntityOutlineState", Defaults<bool>{{false}});
    mesh.Method<&SetEntityOutlineState>("SetEntityOutlineState", Defaults<bool>{{false}});
    mesh.Method<&MeshEntity::SetEntityOutlineIndex>("SetEntityOutlineIndex");
    mesh.Method<&MeshEntity::SetFakeShadowStrength>("SetFakeShadowStrength");
    mesh.Method<&MeshEntity::GetReplicatedEncAnimData>("GetReplicatedEncAnimData");
}
