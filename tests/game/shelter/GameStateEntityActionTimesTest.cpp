// A capture has an item entity's actions keep their progress first, so the
// captured state carries it, through the real script host.
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityRecords.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGameStateEntityState.h"
#include "rendercore/RenderTaskStream.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Adds a method to the SawingAction class, which therefore has to be registered before this text
// is executed. It writes a fixed 0.4 to the owning item.
constexpr const char* kActionTimesScript = R"(
function SawingAction:RewriteTimeToItem() self:GetOwner():RewriteTimeToItem(0.4, 'SawingAction') end
)";

class GameStateEntityActionTimes : public ::testing::Test
{
protected:
    // The order matters: the host comes first, then the base action class, then SawingAction,
    // which names that base as its parent, and last the script that extends it.
    void SetUp() override
    {
        VCDravonItemAction::ForgetFailedHooks();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        g_luaWrapper.RegisterClass("SawingAction", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kActionTimesScript));
    }
    // The items go while the script host is still open, because their actions are tied to it.
    void TearDown() override
    {
        m_items.clear();
        RenderTaskStream::FlushTasks(true);
        DravonItemEntity::ClearQueuedContextMenus();
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
    }

    DravonItemEntity& NewItem()
    {
        m_items.push_back(std::make_unique<DravonItemEntity>());
        m_items.back()->InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
        return *m_items.back();
    }

    // Declared before the items, so it is destroyed after them.
    DravonItemEntityTemplate m_template;
    std::vector<std::unique_ptr<DravonItemEntity>> m_items;
};

TEST_F(GameStateEntityActionTimes, TheCapturedStateHoldsTheProgressTheActionsRewrote)
{
    DravonItemEntity& bench = NewItem();
    ASSERT_NE(bench.AddAction("SawingAction", Vector(0.0f, 0.0f, 0.0f, 0.0f)), nullptr);
    // No progress yet, so the entry found after the capture comes from the capture itself.
    ASSERT_EQ(bench.GetActionsProgress().Size(), 0);

    DravonGameStateEntityState state;
    state.Capture(&bench);
    ASSERT_EQ(bench.GetActionsProgress().Size(), 1) << "the capture had the action keep its progress";

    // This item gets no action of its own, so its 0.4 can only have come through the captured
    // state.
    DravonItemEntity& loaded = NewItem();
    ASSERT_TRUE(state.ApplyStateData(loaded));
    ASSERT_EQ(loaded.GetActionsProgress().Size(), 1);
    EXPECT_EQ(loaded.GetActionsProgress()[0].m_actionName, NameString("SawingAction"));
    EXPECT_FLOAT_EQ(loaded.GetActionsProgress()[0].m_progress, 0.4f);
}
} // namespace
