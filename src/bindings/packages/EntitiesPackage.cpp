#include "bindings/entities/EntityBindings.h"
#include "bindings/packages/LuaPackageOpeners.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

class AnimationCallbackObject;
class Player;
class UIElement;
class GameTimer;
struct BoundingBox4;
struct Matrix;
struct MPAnimValue;
struct OBBox4;
struct SoundParamWrapper;
struct Vector;
struct Vector3;

// The entity package: every scene object through Entity and its kinds, the
// entity manager with its queries, and the animation, weak-pointer,
// identifier and blender records, with their constants. Types used here but
// bound by other packages are declared first, so that rows can take and push
// them.
void OpenEntitiesPackage(LuaWrapper& host)
{
    LuaModuleScope module(host.GetState());
    module.DeclareType<Vector>("Vector");
    module.DeclareType<Vector3>("Vector3");
    module.DeclareType<LuaTemplateIdentifier>("const");
    module.DeclareType<OBBox4>("OBBox4");
    module.DeclareType<UIElement>("UIElement");
    module.DeclareType<GameTimer>("GameTimer");
    module.DeclareType<AnimationCallbackObject>("AnimationCallbackObject");
    module.DeclareType<MPAnimValue>("ReplicatedAnim");
    module.DeclareType<Matrix>("Matrix");
    module.DeclareType<SoundParamWrapper>("SoundParamWrapper");
    module.DeclareType<Player>("Player");
    module.DeclareType<BoundingBox4>("BoundingBox4");

    BindEntityConstants(module);
    BindLineOfSightConstants(module);

    BindLOSResultClass(module);
    BindSimpleGUIDClass(module);
    BindEntityManagerClass(module);
    BindEntityLayerSystemClass(module);
    BindLuaEntityPointerClass(module);
    BindEntitySetIteratorClass(module);
    BindNearEntitiesGathererClass(module);
    BindEntitiesVicinityMonitorClass(module);

    BindEntityCallConstants(module);
    BindInterpolationConstants(module);
    BindEntityBlenderClass(module);
    BindOverrideTemplateFlagConstants(module);

    BindEntityClass(module);
    BindLightEntityClass(module);
    BindAnimationSoundSyncObjectClass(module);
    BindAnimationParamsClass(module);
    BindAnimationFlagConstants(module);
    BindMeshShaderPresetConstants(module);

    BindMeshEntityClass(module);
    BindProceduralTargetingAnimationClass(module);
    BindLuaProcTgtAnimPointerClass(module);
    BindFlagEntityClass(module);
    BindGraphEntityClass(module);
    BindTriggerEntityClass(module);
    BindCompoundEntityClass(module);
    BindParticleEntityClass(module);
    BindSFXEntityClass(module);
    BindAmbientSoundEntityClass(module);
    BindSceneParamSetFlagConstants(module);
    BindSceneParametersEntityClass(module);
    BindInGameUIEntityClass(module);
    BindColorEnvelopeEntityClass(module);
    BindMeshAnimationGraphEntityClass(module);
    // Tree entities have no rows of their own, but scripts that walk an
    // entity's children meet them (a game entity's "~BTree" part): an
    // undeclared class would reach them as nil.
    host.RegisterClass("BehaviourTreeEntity", "Entity");
}
