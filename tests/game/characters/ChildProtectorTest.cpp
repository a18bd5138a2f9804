// The protector's side of the relation and the toy that sets up its play
// action: the protector's three events, and the play component's script
// calls on the toy's first "ChildPlay" action through the real script host.
#include "game/characters/DravonChildPlayComponent.h"
#include "game/characters/DravonChildProtectorComponent.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptPackage.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(ChildProtector, AnswersItsMultiplierAndKeepsTheChildItIsGiven)
{
    DravonChildProtectorComponentConfig config;
    config.m_childInteractionPointsMultiplier = 1.75f;
    DravonComponentHost adult;
    auto* protector = static_cast<DravonChildProtectorComponent*>(config.CreateComponent(0));
    adult.AddComponent(protector);

    // Starts at 1.0, a value the config does not hold, so reading 1.75 afterwards shows that the
    // component wrote through the payload pointer.
    float multiplier = 1.0f;
    adult.SendGameEvent(DRAVON_EVENT_GETCHILDPROTECTORDATA, &multiplier, false);
    EXPECT_EQ(multiplier, 1.75f);

    SimpleGUID child;
    child.Generate();
    // Starts as a copy of a generated GUID, not a null one, so the null result below has to be
    // written by the component. With a default GUID the check would pass even if nobody answered.
    SimpleGUID asked = child;
    adult.SendGameEvent(DRAVON_EVENT_GETCHILD, &asked, false);
    EXPECT_TRUE(asked.IsNull()) << "no child yet: the null GUID";
    adult.SendGameEvent(DRAVON_EVENT_SETCHILD, &child, false);
    // The field is read directly here, so storing the child is checked apart from the query that
    // follows.
    EXPECT_EQ(protector->m_currentChildGUID, child);
    adult.SendGameEvent(DRAVON_EVENT_GETCHILD, &asked, false);
    EXPECT_EQ(asked, child);
    // A payload-less event is ignored.
    adult.SendGameEvent(DRAVON_EVENT_GETCHILD, nullptr, false);
}

namespace
{
// Run after ToyAction is registered, because the method definitions index that global. Each call
// becomes one string of the method name and its arguments; select('#', ...) counts nil arguments
// too, and the extra parentheses keep only one value per step.
constexpr const char* kToyScript = R"(
calls = {}
local function record(...)
  local parts = {}
  for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  calls[#calls + 1] = table.concat(parts, ' ')
end
function ToyAction:SetAnimations(tag, item, duration, idle) record('SetAnimations', tag, item, duration, idle) end
function ToyAction:SetOnlyOncePerDay(value) record('SetOnlyOncePerDay', value) end
function ToyAction:SetEnableAfterNightWithChild(value) record('SetEnableAfterNightWithChild', value) end
)";

class ChildPlayToy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VCDravonItemAction::ForgetFailedHooks();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        // The base class is registered first because the next call names it as the parent.
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        g_luaWrapper.RegisterClass("ToyAction", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kToyScript));
        m_config.m_childAnimationTag.Set("Rocking");
        m_config.m_itemAnimationName.Set("HorseRock");
        m_config.m_idleItemAnimationName.Set("HorseIdle");
        // 2.5 has an exact binary form, so Lua prints it as "2.5" and the expected text can be
        // compared literally.
        m_config.m_duration = 2.5f;
        m_config.m_visibleIcon = true;
        m_config.m_onlyOncePerDay = true;
        m_toy = std::make_unique<DravonItemEntity>();
    }
    void TearDown() override
    {
        // The toy goes while the Lua state is still open, since its actions come from a script
        // class. Left to the fixture's destructor, it would be destroyed only after Close.
        m_toy.reset();
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
    }

    VCDravonItemAction* AddAction(const char* tag)
    {
        VCDravonItemAction* action = m_toy->AddAction("ToyAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        if (action != nullptr && tag != nullptr)
            action->AddTag(NameString(tag));
        return action;
    }
    // A failed chunk gives "(no calls)" while an empty table gives "", so a test expecting ""
    // cannot pass on a script error. The text is copied before the pop, after which Lua may
    // collect the string.
    static std::string Calls()
    {
        if (!g_luaWrapper.ExecuteString("return table.concat(calls, ', ')", 1))
            return "(no calls)";
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return text;
    }

    DravonChildPlayComponentConfig m_config;
    std::unique_ptr<DravonItemEntity> m_toy;
};
} // namespace

TEST_F(ChildPlayToy, TheFirstChildPlayActionHearsItsFourSettingsInOrder)
{
    // The untagged-for-play "Sit" action comes first, so taking simply the first action would fail
    // the test.
    VCDravonItemAction* other = AddAction("Sit");
    VCDravonItemAction* play = AddAction("ChildPlay");
    VCDravonItemAction* second = AddAction("ChildPlay");
    ASSERT_NE(play, nullptr);
    // Attached after the actions exist: no event is sent afterwards, so attaching alone has to
    // find the action and configure it.
    m_toy->AddComponent(m_config.CreateComponent(0));
    EXPECT_EQ(Calls(), "SetAnimations Rocking HorseRock 2.5 HorseIdle, SetOnlyOncePerDay true, "
                       "SetEnableAfterNightWithChild false");
    // The fourth setting is this C++ flag, which the recorded script calls do not show.
    EXPECT_TRUE(play->m_visibleInContextMenu);
    EXPECT_FALSE(second->m_visibleInContextMenu) << "only the first tagged action";
    EXPECT_FALSE(other->m_visibleInContextMenu);
}

TEST_F(ChildPlayToy, AToyWithoutAChildPlayActionIsLeftAlone)
{
    AddAction("Sit");
    m_toy->AddComponent(m_config.CreateComponent(0));
    EXPECT_EQ(Calls(), "");
    // A host that is no item entity has no actions at all.
    DravonComponentHost bare;
    bare.AddComponent(m_config.CreateComponent(0));
    EXPECT_EQ(Calls(), "");
}
