/*
 * Checks which script class a component is tied to and when the hooks of that class run. The
 * fixture starts the script host anew for each test, the script hooks append to a global list as
 * components join and leave a host, and Hooks() reads that list back as text. Event subscriptions
 * are checked beside the hooks, since a component must hear its events whether or not a hook ran.
 */
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/RecordingComponent.h"
#include "game/script/GameScriptPackage.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The real script host, with two script component classes whose hooks
// append to the global list "hooks": the heater's default class, and
// "Stove", which a configuration may name instead. "Mute" has no hooks.
class ComponentScriptClass : public ::testing::Test
{
protected:
    // The classes must be registered before the script text runs, because "function
    // Stove:OnAddToHost()" indexes the global Stove and would fail on nil. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass("DravonHeaterComponent", "DravonComponent");
        g_luaWrapper.RegisterClass("Stove", "DravonComponent");
        g_luaWrapper.RegisterClass("Mute", "DravonComponent");
        ASSERT_TRUE(g_luaWrapper.ExecuteString(
            "hooks = {}\n"
            "function DravonHeaterComponent:OnAddToHost() hooks[#hooks + 1] = 'heater add' end\n"
            "function DravonHeaterComponent:OnRemoveFromHost() hooks[#hooks + 1] = 'heater remove' end\n"
            "function Stove:OnAddToHost() hooks[#hooks + 1] = 'stove add' end\n"
            "function Stove:OnRemoveFromHost() hooks[#hooks + 1] = 'stove remove' end\n"));
    }
    // Hosts are locals of the test bodies, so they are destroyed before the script host closes.
    void TearDown() override { g_luaWrapper.Close(); }

    static std::string Hooks()
    {
        if (!g_luaWrapper.ExecuteString("return table.concat(hooks, ', ')", 1))
            return "(no hooks)";
        // The text is copied before the pop, since Lua may collect a string that has left the
        // stack. The pop keeps the stack balanced between calls.
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return text;
    }

    // The caller keeps ownership and components get the bare pointer. The tests declare
    // configurations before the host, so they outlive it.
    std::unique_ptr<DravonComponentConfig> Config(const char* luaClassName)
    {
        auto config = std::make_unique<DravonComponentConfig>();
        config->SetLuaClassName(luaClassName);
        return config;
    }

    std::vector<std::string> m_calls;
};
} // namespace

TEST_F(ComponentScriptClass, TheConfigurationsClassNameWinsElseTheClassName)
{
    std::unique_ptr<DravonComponentConfig> empty = Config("");
    std::unique_ptr<DravonComponentConfig> named = Config("Stove");
    const struct
    {
        const char* className;
        DravonComponentConfig* config;
        const char* luaClass;
    } cases[] = {
        {"DravonHeaterComponent", nullptr, "DravonHeaterComponent"},
        {"DravonHeaterComponent", empty.get(), "DravonHeaterComponent"},
        {"DravonHeaterComponent", named.get(), "Stove"},
        // A class that answers the framework's name uses that as its class.
        {"DravonHPComponent", nullptr, "DravonComponent"},
        {"DravonHPComponent", named.get(), "Stove"},
        {nullptr, nullptr, "DravonComponent"},
    };
    for (const auto& entry : cases)
    {
        // The component is never added to a host, so its script class is known from construction
        // on.
        RecordingComponent component(m_calls, "c", {}, entry.className, entry.config);
        EXPECT_STREQ(component.GetLuaClassName(), entry.luaClass);
    }
}

TEST_F(ComponentScriptClass, OnlyScriptDrivenClassesHearTheirHooksAroundTheirSubscriptions)
{
    std::unique_ptr<DravonComponentConfig> stove = Config("Stove");
    DravonComponentHost host;
    host.AddComponent(new RecordingComponent(m_calls, "heater", {DRAVON_EVENT_GETHEAT}, "DravonHeaterComponent"));
    host.AddComponent(
        new RecordingComponent(m_calls, "stove", {DRAVON_EVENT_GETHEAT}, "DravonHeaterComponent", stove.get()));
    // Health uses no script, whatever its configuration names.
    host.AddComponent(new RecordingComponent(m_calls, "hp", {DRAVON_EVENT_GETHEAT}, "DravonHPComponent", stove.get()));
    // A third entry, "stove add", would appear here if the health component followed its
    // configuration.
    EXPECT_EQ(Hooks(), "heater add, stove add");
    // All three hear the event, the health component included, as subscribing does not depend on
    // the script.
    EXPECT_EQ(host.SendGameEvent(DRAVON_EVENT_GETHEAT, nullptr, true), 3);

    host.RemoveAllComponents();
    EXPECT_EQ(Hooks(), "heater add, stove add, heater remove, stove remove");
}

TEST_F(ComponentScriptClass, AMissingScriptClassOrHookIsLoggedAndSkipped)
{
    std::unique_ptr<DravonComponentConfig> nowhere = Config("Nowhere");
    std::unique_ptr<DravonComponentConfig> mute = Config("Mute");
    DravonComponentHost host;
    // Must exist before the components are added, because AddComponent itself logs the lines
    // checked below.
    LogCapture log;
    // "Nowhere" was never registered, while "Mute" is registered but defines no functions. The
    // first fails at the class and the second at the hook, each with its own message.
    host.AddComponent(new RecordingComponent(m_calls, "a", {DRAVON_EVENT_ADDFUEL}, "DravonHeaterComponent",
                                             nowhere.get()));
    host.AddComponent(
        new RecordingComponent(m_calls, "b", {DRAVON_EVENT_ADDFUEL}, "DravonHeaterComponent", mute.get()));
    EXPECT_TRUE(log.Contains("Unknown LUA class Nowhere in a call to OnAddToHost method")) << log.All();
    EXPECT_TRUE(log.Contains("Variable \"OnAddToHost\" is not function but nil in Mute class")) << log.All();

    // Both still subscribed, and still leave.
    EXPECT_EQ(host.SendGameEvent(DRAVON_EVENT_ADDFUEL, nullptr, true), 2);
    host.RemoveAllComponents();
    EXPECT_EQ(host.GetListenerCount(DRAVON_EVENT_ADDFUEL), 0);
    EXPECT_TRUE(log.Contains("Unknown LUA class Nowhere in a call to OnRemoveFromHost method")) << log.All();
    // Neither component fell back to the hooks of DravonHeaterComponent, the class name both
    // answer; otherwise "heater add" would be listed.
    EXPECT_EQ(Hooks(), "");
}
