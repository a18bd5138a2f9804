#include "bindings/LuaConstantTable.h"
#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/RecordArguments.h"
#include "scene/animation/AnimationCallbackObject.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/AnimationSoundSyncObject.h"
#include "scene/entities/Entity.h"
#include "script/ScriptIntegers.h"
#include "script/binding/LuaBinder.h"

#include <new>

namespace
{
LuaOwned<AnimationSoundSyncObject> NewSyncObject(LuaNilOr<Entity> source)
{
    return {new (std::nothrow) AnimationSoundSyncObject(source.object)};
}

AnimationParams NewParams()
{
    return AnimationParams();
}

// Id is signed in the record (-1: the animation's index) but scripts read
// and write it as an unsigned 32-bit number, as they do Flags: -1 written
// reads back as 4294967295, and that value written stores -1 again.
int GetId(lua_State* state)
{
    const AnimationParams* self = luabind::RequireObject<const AnimationParams>(state, 1, true);
    lua_pushnumber(state, static_cast<lua_Number>(static_cast<u32>(self->Id)));
    return 1;
}

int SetId(lua_State* state)
{
    AnimationParams* self = luabind::RequireObject<AnimationParams>(state, 1, false);
    self->Id = static_cast<i32>(ScriptNumberToInteger<u32>(static_cast<double>(lua_tonumber(state, 2))));
    return 0;
}

template <typename T, auto Member>
void WeakVariable(LuaClassBinding<AnimationParams>& params, const char* name)
{
    RegisterLuaMemberAccess(params.GetState(), name, &WeakMemberGet<AnimationParams, T, Member>,
                            &WeakMemberSet<AnimationParams, T, Member>);
}
} // namespace

void BindAnimationSoundSyncObjectClass(LuaModuleScope& module)
{
    LuaClassBinding<AnimationSoundSyncObject> sync(module, "AnimationSoundSyncObject", nullptr,
                                                   &luabind::CollectByDelete<AnimationSoundSyncObject>);
    sync.Static<&NewSyncObject>("Instance");
    // The progress is clamped to [0, 1]; a nil or empty name stores none.
    sync.Method<&AnimationSoundSyncObject::AddSoundEvent>("AddSoundEvent");
    sync.Method<&AnimationSoundSyncObject::Clear>("Clear");
}

// Rows the record has but scripts do not reach (AnimationIndex, CoexistMask,
// StartProgress, SyncMask, WeightMultiplier, the follow-up queue) are left
// out: the start requests of the mesh entity fill them.
void BindAnimationParamsClass(LuaModuleScope& module)
{
    // The collector is the destructor: it releases both weak references and
    // the follow-up queue.
    LuaClassBinding<AnimationParams> params(module, "AnimationParams", nullptr,
                                            &luabind::CollectByDelete<AnimationParams>);
    params.Static<&NewParams>("Instance");
    params.Method<&AnimationParams::LoadDefaults>("LoadDefaults");
    params.Variable<&AnimationParams::Flags>("Flags");
    RegisterLuaMemberAccess(params.GetState(), "Id", &GetId, &SetId);
    params.Variable<&AnimationParams::AttackTime>("AttackTime");
    params.Variable<&AnimationParams::AutoFinishTime>("AutoFinishTime");
    params.Variable<&AnimationParams::OverrideProgress>("OverrideProgress");
    params.Variable<&AnimationParams::SpeedMultiplier>("SpeedMultiplier");
    params.Variable<&AnimationParams::StartTimeOffset>("StartTimeOffset");
    params.Variable<&AnimationParams::TargetingModeIndex>("TargetingModeIndex");
    WeakVariable<AnimationSoundSyncObject, &AnimationParams::SyncObject>(params, "SyncObject");
    WeakVariable<AnimationCallbackObject, &AnimationParams::CallbackObject>(params, "CallbackObject");
}

void BindAnimationFlagConstants(LuaModuleScope& module)
{
    static constexpr LuaConstant kFlags[] = {
        {"ANIMFLAG_GAMETIME", ANIMFLAG_GAMETIME},
        {"ANIMFLAG_LOOP", ANIMFLAG_LOOP},
        {"ANIMFLAG_AUTOFINISH", ANIMFLAG_AUTOFINISH},
        {"ANIMFLAG_IGNORESAME", ANIMFLAG_IGNORESAME},
        {"ANIMFLAG_GAMEPLAYTIME", ANIMFLAG_GAMEPLAYTIME},
        {"ANIMFLAG_SYSTEMTIME", ANIMFLAG_SYSTEMTIME},
        {"ANIMFLAG_SMOOTHGAMEPLAYTIME", ANIMFLAG_SMOOTHGAMEPLAYTIME},
        {"ANIMFLAG_SMOOTHGAMETIME", ANIMFLAG_SMOOTHGAMETIME},
        {"ANIMFLAG_PROCCALLBACKS", ANIMFLAG_PROCCALLBACKS},
        {"ANIMFLAG_POSITIONDRIVE", ANIMFLAG_POSITIONDRIVE},
        {"ANIMFLAG_ROTATIONDRIVE", ANIMFLAG_ROTATIONDRIVE},
        {"ANIMFLAG_BACKWARDS", ANIMFLAG_BACKWARDS},
        {"ANIMFLAG_SOUNDS", ANIMFLAG_SOUNDS},
        {"ANIMFLAG_SOUNDS2D", ANIMFLAG_SOUNDS2D},
        {"ANIMFLAG_STARTAFTERATTACK", ANIMFLAG_STARTAFTERATTACK},
    };
    RegisterConstants(module, kFlags);
}
