#include "bindings/entities/EntityScriptScene.h"

#include "core/clock/GameTimer.h"
#include "scene/EntityBlender.h"
#include "scene/animation/AnimationCallbackObject.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/AnimationSoundSyncObject.h"
#include "scene/animation/ProceduralTargetingAnimation.h"
#include "script/binding/LuaConversions.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <memory>

// The record classes of the entity package through the real host: weak
// pointers, identifiers, blenders, animation parameters and sound sync
// objects, and the targeting animation. Each group has a case script
// (entities/records/<Group>Cases.lua). Scripts see no internals of these
// records, so the fixture lends the cases a few test-only functions that
// read them, and one that destroys entities the way the scene does.

namespace
{
class AnimationRecordsTest;
AnimationRecordsTest* s_fixture = nullptr;

class AnimationRecordsTest : public EntityScriptScene
{
protected:
    void SetUp() override
    {
        EntityScriptScene::SetUp();
        s_fixture = this;
        EntityTemplate* crate = MakeTemplate("Crate");
        Spawn(crate, "first", "first");
        Spawn(crate, "second", "second");

        lua_register(m_state, "SyncEvents", &SyncEvents);
        lua_register(m_state, "HoldsWeakLinks", &HoldsWeakLinks);
        lua_register(m_state, "BlenderState", &BlenderState);
        lua_register(m_state, "NewCallbackObject", &NewCallbackObject);
        lua_register(m_state, "DestroyCallbackObject", &DestroyCallbackObject);
        lua_register(m_state, "NewAim", &NewAim);
        lua_register(m_state, "DestroyAim", &DestroyAim);
        lua_register(m_state, "AimState", &AimState);
        lua_register(m_state, "GameplayTimer", &GameplayTimer);
    }

    void TearDown() override
    {
        // Script-owned records go first: they refer to the entities.
        lua_gc(m_state, LUA_GCCOLLECT, 0);
        m_aim.reset();
        m_callback.reset();
        s_fixture = nullptr;
        EntityScriptScene::TearDown();
    }

    // SyncEvents(sync) -> a list of {time, name, full, zero, channel}, the
    // time in 16.16 fixed point and the name nil when none is stored.
    static int SyncEvents(lua_State* state)
    {
        const auto* sync = luabind::RequireObject<const AnimationSoundSyncObject>(state, 1, true);
        lua_createtable(state, sync->GetEventCount(), 0);
        for (i32 i = 0; i < sync->GetEventCount(); ++i)
        {
            const AnimationSoundSyncObject::SoundEvent& event = sync->GetEvent(i);
            lua_createtable(state, 5, 0);
            lua_pushnumber(state, event.time);
            lua_rawseti(state, -2, 1);
            if (event.soundName.IsEmpty())
                lua_pushnil(state);
            else
                lua_pushstring(state, event.soundName.c_str());
            lua_rawseti(state, -2, 2);
            lua_pushnumber(state, event.fullVolumeRange);
            lua_rawseti(state, -2, 3);
            lua_pushnumber(state, event.zeroVolumeRange);
            lua_rawseti(state, -2, 4);
            lua_pushnumber(state, event.channel);
            lua_rawseti(state, -2, 5);
            lua_rawseti(state, -2, i + 1);
        }
        return 1;
    }

    // HoldsWeakLinks(params) -> whether SyncObject, CallbackObject still hold
    // a link (a reference not yet released, even to a destroyed object).
    static int HoldsWeakLinks(lua_State* state)
    {
        const auto* params = luabind::RequireObject<const AnimationParams>(state, 1, true);
        lua_pushboolean(state, params->SyncObject.HoldsLink());
        lua_pushboolean(state, params->CallbackObject.HoldsLink());
        return 2;
    }

    // BlenderState(blender) -> linked, factor, entity (nil when none), and
    // whether it is the newest of the active list.
    static int BlenderState(lua_State* state)
    {
        const auto* blender = luabind::RequireObject<const EntityBlender>(state, 1, true);
        lua_pushboolean(state, blender->IsLinked());
        lua_pushnumber(state, blender->GetFactor());
        s_fixture->m_host.PushObject(blender->GetEntity());
        lua_pushboolean(state, EntityBlender::GetNewest() == blender);
        return 4;
    }

    static int NewCallbackObject(lua_State* state)
    {
        s_fixture->m_callback = std::make_unique<AnimationCallbackObject>();
        PushLuaObject(state, s_fixture->m_callback.get(), "AnimationCallbackObject");
        return 1;
    }

    static int DestroyCallbackObject(lua_State*)
    {
        s_fixture->m_callback.reset();
        return 0;
    }

    // NewAim() -> a targeting animation that the fixture owns, as a mesh
    // would own it.
    static int NewAim(lua_State* state)
    {
        s_fixture->m_aim = std::make_unique<ProceduralTargetingAnimation>(AnimationParams());
        return luabind::Result<ProceduralTargetingAnimation*>::Push(state, s_fixture->m_aim.get(), 0);
    }

    static int DestroyAim(lua_State*)
    {
        s_fixture->m_aim.reset();
        return 0;
    }

    // AimState() -> finishing, fade weight, target entity (nil when none),
    // whether a custom timer is set, whether aiming is enabled.
    static int AimState(lua_State* state)
    {
        const ProceduralTargetingAnimation& aim = *s_fixture->m_aim;
        lua_pushboolean(state, aim.IsFinishing());
        lua_pushnumber(state, aim.GetFadeWeight());
        s_fixture->m_host.PushObject(aim.GetTargetEntity());
        lua_pushboolean(state, aim.GetCustomTimer() != nullptr);
        lua_pushboolean(state, aim.IsAimingEnabled());
        return 5;
    }

    static int GameplayTimer(lua_State* state)
    {
        return luabind::Result<GameTimer*>::Push(state, &s_fixture->m_game.GetGameplayTimer(), 0);
    }

    std::unique_ptr<AnimationCallbackObject> m_callback;
    std::unique_ptr<ProceduralTargetingAnimation> m_aim;
};
} // namespace

TEST_F(AnimationRecordsTest, WeakPointerCases)
{
    RunCases("entities/records/WeakPointerCases.lua");
}

TEST_F(AnimationRecordsTest, SimpleGUIDCases)
{
    RunCases("entities/records/SimpleGUIDCases.lua");
}

TEST_F(AnimationRecordsTest, EntityBlenderCases)
{
    RunCases("entities/records/EntityBlenderCases.lua");
}

TEST_F(AnimationRecordsTest, AnimationParamsCases)
{
    RunCases("entities/records/AnimationParamsCases.lua");
}

TEST_F(AnimationRecordsTest, TargetingAnimationCases)
{
    RunCases("entities/records/TargetingAnimationCases.lua");
}

// "Instance" hands scripts a copy made through the by-value result; a copy of
// a blender in the active list must join it (once, at the newest end) and
// leave it again when collected, without unlinking its original.
TEST_F(AnimationRecordsTest, CopyOfLinkedBlenderJoinsTheListAndLeavesItOnCollection)
{
    EntityBlender original(m_manager.FindEntityByName("first"));
    original.Blend(0.5f, 1.0f, INTERPOLATION_LINEAR);
    ASSERT_TRUE(original.IsLinked());

    luabind::Result<EntityBlender>::Push(m_state, original, 0);
    const auto* copy = luabind::RequireObject<const EntityBlender>(m_state, -1, true);
    EXPECT_TRUE(copy->IsLinked());
    EXPECT_EQ(EntityBlender::GetNewest(), copy);
    EXPECT_EQ(original.GetNext(), copy);
    EXPECT_EQ(copy->GetNext(), nullptr);
    EXPECT_EQ(copy->GetEntity(), original.GetEntity());
    EXPECT_FLOAT_EQ(copy->GetFactor(), original.GetFactor());

    lua_pop(m_state, 1);
    lua_gc(m_state, LUA_GCCOLLECT, 0);
    EXPECT_TRUE(original.IsLinked());
    EXPECT_EQ(EntityBlender::GetNewest(), &original);
    EXPECT_EQ(original.GetNext(), nullptr);
}
