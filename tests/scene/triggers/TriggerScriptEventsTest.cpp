/*
 * Checks that trigger events reach a Lua class named by the trigger template. The fixture opens
 * the script host, defines a "Door" class whose handlers append to a global table, and reads that
 * table back as one joined string. The host has to be open before the class is defined and stay
 * open until the scene has closed.
 */
#include "TriggerTestScene.h"

#include "script/LuaWrapper.h"

// Included with C linkage so that lua_pcall resolves to the C library's symbol.
extern "C"
{
#include <lua.h>
}

namespace triggertest
{
namespace
{
// Triggers without a gameplay delegate call their script class: "Door"
// records each event with the entering entity's tag.
class TriggerScriptEventsTest : public TriggerScene
{
protected:
    void SetUp() override
    {
        TriggerScene::SetUp();
        ASSERT_TRUE(g_luaWrapper.Init());
        // Door has to exist before the script below adds methods to it.
        g_luaWrapper.RegisterClass("Door", nullptr);
        g_luaWrapper.RegisterClass("Entity", nullptr);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(
            "calls = {}\n"
            "function Door:OnEnter(e) calls[#calls + 1] = 'enter ' .. tostring(e.tag) end\n"
            "function Door:OnExit(e) calls[#calls + 1] = 'exit ' .. tostring(e.tag) end\n"
            "function Door:OnCleared() calls[#calls + 1] = 'cleared' end\n"));
        DoorTemplate = MakeTriggerTemplate(kTriggerShapeSphere, kTriggerModePositionInside);
        ASSERT_TRUE(DoorTemplate->SetPropertyFromString("Lua class", "Door"));
    }
    void TearDown() override
    {
        // Triggers still holding entities report their exits while the scene
        // closes: close it while the host is open.
        GetTriggerCheckQueue().Disarm();
        Manager.Close();
        g_luaWrapper.Close();
        TriggerScene::TearDown();
    }

    std::string Calls()
    {
        EXPECT_TRUE(g_luaWrapper.ExecuteString("return table.concat(calls, ',')", 1));
        // Copied into a std::string before the pop, since Lua may free the text once it leaves the
        // stack.
        std::string calls = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return calls;
    }

    void Tag(Entity* entity, const char* tag)
    {
        // Leaves a setter function on the stack; the entity and tag pushed next become its two
        // arguments, and lua_pcall removes all three.
        ASSERT_TRUE(g_luaWrapper.ExecuteString("return function(e, t) e.tag = t end", 1));
        g_luaWrapper.PushObject(entity);
        g_luaWrapper.PushString(tag);
        ASSERT_EQ(lua_pcall(g_luaWrapper.GetState(), 2, 0, 0), 0);
    }

    TriggerTemplate* DoorTemplate = nullptr;
};

TEST_F(TriggerScriptEventsTest, EnterExitAndClearedReachTheScriptClass)
{
    // Created through the manager with no delegate attached here, so its events go to the script
    // class.
    Entity* trigger = Manager._CreateEntity(DoorTemplate, nullptr, Placed(Vector(0, 0, 0, 1), 4.0f), 0,
                                            SafePointer<Player>());
    ASSERT_NE(TriggerEntity::From(trigger), nullptr);
    Entity* actor = PlaceActor("A", Vector(1, 0, 0, 1));
    Tag(actor, "a");
    Process();
    MoveTo(*actor, Vector(40, 0, 0, 1));
    Process();
    // Goes back inside so that the clearing has an entity to forget; it must log "cleared" and not
    // a second exit.
    MoveTo(*actor, Vector(0, 0, 1, 1));
    Process();
    TriggerEntity::ClearAllTriggers();
    EXPECT_EQ(Calls(), "enter a,exit a,enter a,cleared");
}
} // namespace
} // namespace triggertest
