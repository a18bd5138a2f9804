#pragma once
#include "reflection/SimpleGUID.h"

#include <type_traits>

class LuaModuleScope;

// The entity package, one function per class or constant block, each in its
// own file. EntitiesPackage.cpp calls them in registration order.

// Entity-wide constants and the Entity class.
// ENTITYFLAG_, ENTITYCREATION_, MPPROPTYPE_, MPPROPFLAG_, ENTITY_, NULL_ENTITY_MULTIPLAYER_ID,
// ENTITYGROUP_NONE
void BindEntityConstants(LuaModuleScope& module);
// SCRIPTCALL_, ENTITYBLOCKRENDERINGMASK_, ENTITYREPLICATION_ONLY_OWNER_RELEVANT
void BindEntityCallConstants(LuaModuleScope& module);
void BindOverrideTemplateFlagConstants(LuaModuleScope& module); // ENTITYOVERRIDETEMPLATEFLAG_
void BindEntityClass(LuaModuleScope& module);

// The entity manager, layers, sets and spatial queries.
void BindLineOfSightConstants(LuaModuleScope& module); // LOSRESULT_, LOSFLAG_
void BindLOSResultClass(LuaModuleScope& module);
void BindEntityManagerClass(LuaModuleScope& module);
void BindEntityLayerSystemClass(LuaModuleScope& module);
void BindEntitySetIteratorClass(LuaModuleScope& module);
void BindNearEntitiesGathererClass(LuaModuleScope& module);
void BindEntitiesVicinityMonitorClass(LuaModuleScope& module);

// Identifiers, weak pointers, blenders and animation records.
void BindSimpleGUIDClass(LuaModuleScope& module);
void BindLuaEntityPointerClass(LuaModuleScope& module);
void BindInterpolationConstants(LuaModuleScope& module); // INTERPOLATION_
void BindEntityBlenderClass(LuaModuleScope& module);
void BindAnimationSoundSyncObjectClass(LuaModuleScope& module);
void BindAnimationParamsClass(LuaModuleScope& module);
void BindAnimationFlagConstants(LuaModuleScope& module); // ANIMFLAG_
void BindProceduralTargetingAnimationClass(LuaModuleScope& module);
void BindLuaProcTgtAnimPointerClass(LuaModuleScope& module);

// Entity kinds.
void BindLightEntityClass(LuaModuleScope& module);
void BindMeshShaderPresetConstants(LuaModuleScope& module); // MESH_SHADER_PRESET_USE_CUSTOM_TEMPORARY
void BindMeshEntityClass(LuaModuleScope& module);
void BindFlagEntityClass(LuaModuleScope& module);
void BindGraphEntityClass(LuaModuleScope& module);
void BindTriggerEntityClass(LuaModuleScope& module);
void BindCompoundEntityClass(LuaModuleScope& module);
void BindParticleEntityClass(LuaModuleScope& module);
void BindSFXEntityClass(LuaModuleScope& module);
void BindAmbientSoundEntityClass(LuaModuleScope& module);
void BindSceneParamSetFlagConstants(LuaModuleScope& module); // ACTIVATESCENEPARAMSETFLAG_
void BindSceneParametersEntityClass(LuaModuleScope& module);
void BindInGameUIEntityClass(LuaModuleScope& module);
void BindColorEnvelopeEntityClass(LuaModuleScope& module);
void BindMeshAnimationGraphEntityClass(LuaModuleScope& module);

// A template identifier as scripts hold it: a view of the SimpleGUID a
// template stores, under the usertype "const" (a type without a class table
// or functions). Entity "GetTemplateGUID" pushes it and the identifier forms
// of EntityManager "CreateEntityInGame" take it. Never constructed: the two
// helpers convert, which the single-member standard layout allows.
struct LuaTemplateIdentifier
{
    SimpleGUID guid;
};
static_assert(std::is_standard_layout_v<LuaTemplateIdentifier>);

inline LuaTemplateIdentifier* AsLuaTemplateIdentifier(const SimpleGUID& guid)
{
    return reinterpret_cast<LuaTemplateIdentifier*>(const_cast<SimpleGUID*>(&guid));
}
inline const SimpleGUID& TemplateGUIDOf(const LuaTemplateIdentifier& identifier)
{
    return identifier.guid;
}
