#include "bindings/entities/EntityScriptScene.h"
#include "scene/spatial/AsciiWalkMap.h"

#include "core/clock/GameTimer.h"
#include "core/weak/SafePointerLink.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/walkmap/WalkMap.h"

#include <gtest/gtest.h>
#include <lua.hpp>

// The character-controller package through the real host, over the
// program's entity manager with an open 10 x 10 walk map (tile (x, y) centred
// on world (x, 0, y)) and the fixture game's timers driving the scene.
// Scripts see two entities: `walker` and `doomed`, which a case destroys.

namespace
{
// AdvanceFrame(seconds = 0.1): one frame on the game's four timers.
int AdvanceFrame(lua_State* state)
{
    Game* game = static_cast<Game*>(lua_touserdata(state, lua_upvalueindex(1)));
    const float seconds = static_cast<float>(luaL_optnumber(state, 1, 0.1));
    for (GameTimer* timer : {&game->GetGameTimer(), &game->GetGameplayTimer(), &game->GetSmoothGameTimer(),
                             &game->GetSmoothGameplayTimer()})
        timer->Tick(seconds);
    return 0;
}

class CharacterControllerPackageTest : public EntityScriptScene
{
protected:
    void SetUp() override
    {
        EntityScriptScene::SetUp();
        auto* map = new WalkMap();
        walkmaptest::LoadOpenWalkMap(*map, 10, 10);
        m_manager.SetWalkMap(map);
        EntityTemplate* walkerTemplate = MakeTemplate("Walker");
        m_walker = Spawn(walkerTemplate, "walker", "walker");
        Spawn(walkerTemplate, "doomed", "doomed");
        lua_pushlightuserdata(m_state, &m_game);
        lua_pushcclosure(m_state, &AdvanceFrame, 1);
        lua_setglobal(m_state, "AdvanceFrame");
    }

    // References on the walker's weak link: its own plus one per controller
    // (or other weak pointer) that holds it.
    i32 WalkerReferences() { return m_walker->GetLink()->References; }

    ScopedAnimationClocks m_clocks{AnimationClockSet{&m_game.GetGameTimer(), &m_game.GetGameplayTimer(),
                                                     &m_game.GetSmoothGameTimer(),
                                                     &m_game.GetSmoothGameplayTimer(), nullptr}};
    Entity* m_walker = nullptr;
};
} // namespace

TEST_F(CharacterControllerPackageTest, ControllerCases)
{
    RunCases("controller/ControllerCases.lua");
}

// A controller dies once: `delete` destroys it at once (its entity reference
// goes), and the collection that later finds the dropped userdata does not
// destroy it again.
TEST_F(CharacterControllerPackageTest, DeleteAndCollectionDestroyOnce)
{
    const i32 unreferenced = WalkerReferences();
    const i32 linksBefore = GetLiveSafePointerLinkCount();

    Run("deleted = VerySimpleCharacterController:Instance(walker) deleted:InitPathfinder()");
    EXPECT_EQ(WalkerReferences(), unreferenced + 1);
    Run("deleted:delete()");
    EXPECT_EQ(WalkerReferences(), unreferenced);
    Run("deleted = nil collectgarbage('collect') collectgarbage('collect')");
    EXPECT_EQ(WalkerReferences(), unreferenced);

    Run("dropped = VerySimpleCharacterController:Instance(walker)");
    EXPECT_EQ(WalkerReferences(), unreferenced + 1);
    Run("dropped = nil collectgarbage('collect') collectgarbage('collect')");
    EXPECT_EQ(WalkerReferences(), unreferenced);
    EXPECT_EQ(GetLiveSafePointerLinkCount(), linksBefore);
}

// A view read from a controller that scripts then drop keeps the controller
// alive (the view must not read freed memory); once the view goes too, the
// controller is destroyed.
TEST_F(CharacterControllerPackageTest, AViewKeepsADroppedControllerAlive)
{
    const i32 unreferenced = WalkerReferences();

    Run("kept = VerySimpleCharacterController:Instance(walker, 0.5):GetPosition()\n"
        "collectgarbage('collect') collectgarbage('collect')");
    EXPECT_EQ(WalkerReferences(), unreferenced + 1);
    EXPECT_DOUBLE_EQ(Number("return kept.y"), 0.5);

    // The view, then the controller it held: each goes in a later collection.
    Run("kept = nil for i = 1, 10 do collectgarbage('collect') end");
    EXPECT_EQ(WalkerReferences(), unreferenced);
}
